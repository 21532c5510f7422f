// The about box and the help texts of the menu "Помощь".
#pragma once

#include <QDialog>
#include <QString>

class QFrame;
class QLabel;
class QPushButton;
class THelpView;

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

// The help file of a menu tag in a language: "readme1.txt".."readme3.txt"
// for 1..3 in Russian, "readme1.en.txt" and so on in another; else empty.
QString HelpFileName(int Tag, const QString& Language = QStringLiteral("ru"));

// Shows the help file of the tag, from the working directory, in the
// program's language (the Russian one where that is missing), in a read-only
// window of the program's own (a child of Parent), which also offers it to
// the desktop's editor. Never blocks. Other tags do nothing (nullptr).
THelpView* OpenHelp(int Tag, QWidget* Parent = nullptr);
