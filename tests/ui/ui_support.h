// Helpers of the window tests: a fresh working directory seeded like the
// launcher seeds the user's, a collector of error messages, and dialogs driven
// from timers with a watchdog so that no test can hang on a modal window.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <memory>

#include <sys/stat.h>

#include "ui/boardimage.h"
#include "ui/cubewidget.h"
#include "ui/mainwindow.h"
#include "view/boardview.h"
#include "view/canvas.h"

// The working directory of one test; the old one comes back afterwards.
class TWorkDir {
public:
  // Seeds setup.dat, knowbase.dat, the help texts and the dictionary from data/.
  explicit TWorkDir(bool seed = true) : Old(QDir::currentPath()) {
    if (seed)
      for (const char* name :
           {"setup.dat", "knowbase.dat", "readme1.txt", "readme2.txt", "readme3.txt", "readme1.en.txt", "readme2.en.txt",
            "readme3.en.txt", "qubic.dictionary.txt"})
        QFile::copy(QStringLiteral(ZORVEL_DATA_DIR "/") + name, Dir.filePath(name));
    QDir::setCurrent(Dir.path());
  }
  ~TWorkDir() { QDir::setCurrent(Old); }
  TWorkDir(const TWorkDir&) = delete;
  TWorkDir& operator=(const TWorkDir&) = delete;

  QString Path(const QString& name) const { return Dir.filePath(name); }
  void Write(const QString& name, const QByteArray& bytes) const {
    QFile file(Path(name));
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
  }
  QByteArray Read(const QString& name) const {
    QFile file(Path(name));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
  }
  void Remove(const QString& name) const { QFile::remove(Path(name)); }
  // A data file as a table row names it: "missing" leaves none, "pipe" puts a
  // FIFO in its place, anything else is its content. False when the FIFO
  // cannot be made.
  bool Place(const QString& name, const QByteArray& content) const {
    Remove(name);
    if (content == "pipe") return ::mkfifo(Path(name).toLocal8Bit().constData(), 0666) == 0;
    if (content != "missing") Write(name, content);
    return true;
  }

private:
  QString Old;
  QTemporaryDir Dir;
};

// Collects the texts a window would have shown in message boxes.
struct TMessages {
  QStringList Texts;
  std::function<void(const QString&)> Hook() {
    return [this](const QString& text) { Texts << text; };
  }
};

// A fresh working directory, the messages, and the main window started in it.
struct TWindowFixture {
  std::unique_ptr<TWorkDir> Work;
  TMessages Messages;

  void Begin() {
    Work = std::make_unique<TWorkDir>();
    Messages = {};
  }
  void End() { Work.reset(); }
  std::unique_ptr<TMainWindow> Start() {
    auto form = std::make_unique<TMainWindow>(Messages.Hook());
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get())) qWarning("window not exposed");
    return form;
  }
};

// Runs `action` once the modal dialog is up; the watchdog hides it (ending
// its loop) if the action failed to close it, and reports that.
class TDialogDriver {
public:
  TDialogDriver(QDialog* dialog, std::function<void()> action) {
    Start.setSingleShot(true);
    QObject::connect(&Start, &QTimer::timeout, dialog, [dialog, action = std::move(action)] {
      QTRY_VERIFY_WITH_TIMEOUT(dialog->isVisible(), 5000);
      action();
    });
    Start.start(0);
    Watchdog.setSingleShot(true);
    QObject::connect(&Watchdog, &QTimer::timeout, dialog, [this, dialog] {
      if (dialog->isVisible()) {
        Hung = true;
        dialog->hide();
      }
    });
    Watchdog.start(10000);
  }
  bool Hung = false;

private:
  QTimer Start;
  QTimer Watchdog;
};

// Opens the dialog a menu item brings up and runs the check on it once it is
// up; the dialog is closed afterwards whatever the check found, and a
// watchdog closes any modal window left, so no failure can hang the test.
// False when no such dialog came up.
template <typename TDialog>
bool WithDialog(TMainWindow& form, const char* item, const std::function<void(TDialog*)>& check) {
  bool seen = false;
  QTimer::singleShot(0, &form, [&] {
    if (auto* dialog = form.findChild<TDialog*>()) {
      seen = true;
      check(dialog);
      dialog->reject();
    }
  });
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [] {
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  });
  watchdog.start(20000);
  form.Item(item)->trigger();
  return seen;
}

// Stands in for the desktop's opener of files: keeps the addresses asked for.
class TUrlRecorder : public QObject {
  Q_OBJECT
public:
  QList<QUrl> Urls;
public slots:
  void Open(const QUrl& url) { Urls << url; }
};

// How many pixels of a rectangle (X1..X2-1, Y1..Y2-1) have a colour.
inline int CountPixels(const TCanvas& canvas, int X1, int Y1, int X2, int Y2, uint32_t colour) {
  int n = 0;
  for (int y = Y1; y < Y2; ++y)
    for (int x = X1; x < X2; ++x) n += canvas.Pixel(x, y) == colour;
  return n;
}

// A click on the cell where a study window (puzzles, lessons) shows it: the
// layers, or the cube (at its standard angle every mark's centre is in sight).
template <typename TDialog>
void ClickStudyCell(TDialog* dialog, uint8_t cell) {
  if (dialog->CubeView) {
    QCOMPARE(dialog->CubeView->CellAt(dialog->CubeView->CellCentre(cell)), cell);
    QTest::mouseClick(dialog->CubeView, Qt::LeftButton, {}, dialog->CubeView->CellCentre(cell).toPoint());
    return;
  }
  const TCellOrigin p = CellHitPoint(cell, dialog->View.Scale);
  QTest::mouseClick(dialog->Board, Qt::LeftButton, {}, QPoint(p.X0, p.Y0));
}
