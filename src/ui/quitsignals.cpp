#include "ui/quitsignals.h"

#include <QApplication>
#include <QPointer>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QWidget>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The handler's end of the pipe into the event loop. The handler stays in
// place for the life of the program: the default action, put back after the
// first signal, would let a second one kill the program in the middle of the
// save. A full pipe drops the byte, which changes nothing: one is enough.
int SignalWriteFd = -1;

bool CloseStarted = false;
std::function<void()> BeforeClose;

void OnQuitSignal(int signal) {
  const int saved = errno;
  const char byte = char(signal);
  (void)!::write(SignalWriteFd, &byte, 1);
  errno = saved;
}

// Dialogs open over the window (colour dialog, a message box) are put away
// first: the window would otherwise wait behind them. A close already under
// way (through the menu, waiting at a box) goes on without asking more.
void CloseAsThroughExit(QWidget* window) {
  if (CloseStarted || !window->isVisible()) return;
  CloseStarted = true;
  if (BeforeClose) BeforeClose();
  for (int guard = 0; guard < 16; ++guard) {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == window) break;
    modal->hide();
  }
  window->close();
}

}  // namespace

void CloseOnQuitRequests(QWidget* Window, std::function<void()> Unseen) {
  BeforeClose = std::move(Unseen);
  int fds[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) return;
  ::fcntl(fds[1], F_SETFL, O_NONBLOCK);  // a full pipe drops the byte, never blocks the handler
  SignalWriteFd = fds[1];
  auto* notifier = new QSocketNotifier(fds[0], QSocketNotifier::Read, Window);
  QPointer<QWidget> window(Window);
  QObject::connect(notifier, &QSocketNotifier::activated, Window, [window, fd = fds[0]] {
    char bytes[16];
    (void)!::read(fd, bytes, sizeof bytes);
    if (window) CloseAsThroughExit(window);
  });
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(signal, &action, nullptr);

  // The session manager asks before the session ends: the window closes then,
  // while the program may still write its files.
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    QObject::connect(app, &QGuiApplication::commitDataRequest, Window, [window](QSessionManager&) {
      if (window) CloseAsThroughExit(window);
    });
}
