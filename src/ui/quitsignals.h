// SIGTERM, SIGINT and SIGHUP, and the end of the desktop session, close the
// main window as its menu item "Выход" does, so what was learnt is saved.
#pragma once

#include <functional>

class QWidget;

// Installs the handlers for the life of the program. The first request
// starts the close; every later one, of any kind, is ignored: Ctrl-C
// pressed twice or a terminal that hangs up twice (the shell passes its
// SIGHUP on, the kernel sends its own) must not cut the save short. The
// program ends when the close, and with it the save, is done. Unseen runs
// first, before any open box is put away: the window then asks nothing more.
void CloseOnQuitRequests(QWidget* Window, std::function<void()> Unseen = {});
