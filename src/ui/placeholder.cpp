// The window side grows here.
