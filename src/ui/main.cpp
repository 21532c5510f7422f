#include <QApplication>

#include "ui/igra.h"
#include "ui/quitsignals.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Зорвель"));
  QApplication::setDesktopFileName(QStringLiteral("io.github.zorvel.Zorvel"));
  // The main window creates the colour dialog and the about box after its own start-up.
  TForm1 Form1;
  CloseOnQuitRequests(&Form1);
  Form1.show();
  return app.exec();
}
