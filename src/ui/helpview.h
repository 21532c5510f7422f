// A help text in a read-only window of the program's own, for a desktop
// that has no program for .txt files.
#pragma once

#include <QDialog>

class QPlainTextEdit;

class THelpView : public QDialog {
  Q_OBJECT
public:
  // Shows the UTF-8 text of the file, or says that the file is missing.
  explicit THelpView(const QString& FileName, QWidget* parent = nullptr);
  QPlainTextEdit* Text;
};

// Opens a help window on the file (deleted when closed) and returns it.
THelpView* ShowHelpText(const QString& FileName, QWidget* parent = nullptr);
