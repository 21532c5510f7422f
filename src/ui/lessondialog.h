// "Игра" -> "Уроки...": short lessons on a real board. A list of the lessons
// (a mark on those done) beside the chosen one: its sentence above the
// board, the board in the game's colours as layers or as the cube (as the
// main window shows it), and the verdict below. A wrong move is explained
// and the position stays; a lesson done is kept in the archive
// (games.sqlite), and "Дальше" goes on to the next. On the cube the line of
// the lesson is outlined and the cube turns once round to show it. Nothing
// of a lesson reaches the game, knowbase.dat or the archive's games.
#pragma once

#include <QDialog>
#include <map>
#include <memory>
#include <string>

#include "engine/lessons.h"
#include "view/boardview.h"

class QLabel;
class QListWidget;
class QPushButton;
class QTimer;
class TArchive;
class TBoardImage;
class TCubeWidget;

class TLessonDialog : public QDialog {
  Q_OBJECT
public:
  // Look gives the board's size and colours; Archive (when open) keeps the
  // lessons done; Cube shows the lessons on the cube instead of the layers.
  TLessonDialog(const TBoardView& Look, TArchive* Archive, QWidget* parent = nullptr, bool Cube = false);

  QListWidget* List;
  QLabel* TaskLabel;
  TBoardImage* Board;  // the layers; hidden, but still drawn, when the cube shows the lesson
  TCubeWidget* CubeView = nullptr;
  QLabel* VerdictLabel;
  QPushButton* RestartButton;
  QPushButton* NextButton;
  QTimer* TurnTimer;  // turns the cube once round after a line is shown
  TBoardView View;

  int Current() const { return FIndex; }
  const engine::TLessonRun& Run() const { return *FRun; }
  bool IsDone(const std::string& Id) const { return FDone.count(Id) > 0; }
  // The cells outlined: the line found or stopped, the threes made.
  uint64_t Outlined() const { return FOutlined; }

  // Opens lesson Index of engine::Lessons() from its position.
  void ShowLesson(int Index);
  // The player's move on Cell (what a click or Enter on it does).
  void PlayCell(uint8_t Cell);
  // The next lesson, after the last the first.
  void NextLesson();

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
  TArchive* FArchive;
  std::map<std::string, int64_t> FDone;
  int FIndex = -1;
  std::unique_ptr<engine::TLessonRun> FRun;
  uint64_t FOutlined = 0;
  int FTurnSteps = 0;

  void DrawRun();
  void SetVerdict(const QString& Words);
  void ShowLine(uint64_t Cells);
  void MarkDone();
  void MoveCursor(int DX, int DY, int DZ);
};

// The lessons on the player's board size (no larger than the screen allows),
// on the cube when Cube, as a modal dialog.
void ShowLessons(QWidget* Parent, const TBoardView& Look, TArchive* Archive, bool Cube = false);
