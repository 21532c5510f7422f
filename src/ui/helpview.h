// A help text in a read-only window of the program's own: it always opens,
// whatever the desktop has for .txt files. A button hands the file to the
// desktop's editor for those who want it there.
#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class THelpView : public QDialog {
  Q_OBJECT
public:
  // The largest help text shown, in bytes; the shipped ones are a few kB.
  static constexpr long long MaxSize = 1 << 20;

  // Shows the UTF-8 text of the file, or says why it cannot: only a plain
  // file of at most MaxSize bytes is read, so a pipe, a device, a folder or a
  // link to nothing gets a message naming the file and nothing blocks.
  explicit THelpView(const QString& FileName, QWidget* parent = nullptr);

  // Hands the file to the desktop's program for it after the same check; what
  // goes wrong is said in the window.
  void OpenInEditor();

  QString FileName;
  QPlainTextEdit* Text;
  QLabel* Note;  // what became of "Открыть в редакторе"; hidden until then
  QPushButton* EditorButton;
  QPushButton* CloseButton;
};

// Opens a help window on the file (deleted when closed) and returns it.
THelpView* ShowHelpText(const QString& FileName, QWidget* parent = nullptr);
