#include <QApplication>

#include "ui/mainwindow.h"
#include "ui/quitsignals.h"
#include "ui/translations.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Зорвель"));
  QApplication::setDesktopFileName(QStringLiteral("io.github.zorvel.Zorvel"));
  InstallQtTranslations(app);
  // The main window creates the colour dialog and the about box after its own start-up.
  TMainWindow window;
  CloseOnQuitRequests(&window);
  window.show();
  return app.exec();
}
