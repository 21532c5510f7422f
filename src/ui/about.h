// The about box and the help texts of the menu "Помощь".
#pragma once

#include <QDialog>
#include <QString>

class QFrame;
class QLabel;
class QPushButton;

class TAboutBox : public QDialog {
  Q_OBJECT
public:
  explicit TAboutBox(QWidget* parent = nullptr);

  QFrame* Frame;
  QLabel* ProgramIcon;
  QLabel* ProductName;
  QLabel* Version;
  QLabel* Credits;  // the strategy dictionary of "Мастер" and its source
  QLabel* Licence;
  QPushButton* OKButton;

protected:
  void showEvent(QShowEvent* event) override;  // centres the box on the screen
};

// Registers the program's picture (":/zorvel.png"), which lives in this library.
void InitResources();

// The help file of a menu tag: "readme1.txt".."readme3.txt" for 1..3, else empty.
QString HelpFileName(int Tag);

// Asks the desktop to open the help file of the tag, from the working
// directory, with its default viewer. Never blocks. When the desktop has no
// viewer for it, the text shows in a read-only window of our own (a child of
// Parent). Other tags do nothing.
void OpenHelp(int Tag, QWidget* Parent = nullptr);
