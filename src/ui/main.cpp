#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Зорвель"));
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Зорвель"));
  window.show();
  return app.exec();
}
