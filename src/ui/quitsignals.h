// SIGTERM, SIGINT and SIGHUP, and the end of the desktop session, close the
// main window as its menu item "Выход" does, so what was learnt is saved.
#pragma once

class QWidget;

// Installs the handlers for the life of the program. A second signal of the
// same kind, while the first is still being served, ends the program at once.
void CloseOnQuitRequests(QWidget* Window);
