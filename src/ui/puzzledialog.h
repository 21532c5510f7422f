// "Игра" -> "Задачи...": forced-win puzzles. The player chooses a grade of
// the shipped set (puzzles.txt in the working folder) or "Из ваших партий"
// (the wins the player missed, from the stored reviews), and plays the
// attacking side on a board in the game's colours; the program answers
// every three with the defender's block. A move that lets the win go ends
// the attempt, and the solution can be stepped through. Every attempt is
// kept in the archive.
#pragma once

#include <QDialog>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "archive/archive.h"
#include "engine/puzzles.h"
#include "view/boardview.h"

class QComboBox;
class QLabel;
class QPushButton;
class TBoardImage;
class TCubeWidget;

// One puzzle as the window offers it: from the shipped file (with its line
// and the hash of the line's text) or from one of the player's games.
struct TPuzzleEntry {
  engine::TPuzzle Puzzle;
  TPuzzleSource Source = TPuzzleSource::Shipped;
  int Line = 0;
  std::string Key;
  int64_t GameId = 0;
  int Ply = -1;
  uint64_t Nodes = engine::PuzzleNodes;  // the bound of the defender's answers
};

// The puzzles of a file's text that pass engine::ReadSoundPuzzle, with their
// lines; the others are skipped and counted.
struct TPuzzleText {
  std::vector<TPuzzleEntry> Entries;
  int Lines = 0;  // lines that are neither blank nor comments
  // The first lines skipped, with why (the check's words), at most three.
  std::vector<std::pair<int, std::string>> Skipped;
  int SkippedCount = 0;
};
TPuzzleText ReadPuzzleEntries(const QByteArray& Text);

// A puzzle's task in words: "Выигрыш в 3 хода: 2 тройки, затем двойная угроза."
QString GoalText(int Grade);

// The shipped set as the window offers it, read once: puzzles.txt in the
// working folder, or the copy built into the program when that file holds
// no puzzle line at all.
struct TShippedPuzzles {
  std::vector<TPuzzleEntry> Entries;
  QString Note;  // in Russian, naming the file: why puzzles are missing, skipped or taken from the built-in copy
};
TShippedPuzzles ReadShippedPuzzles(const QString& FileName = QStringLiteral("puzzles.txt"));

// The wins the player missed, from the stored reviews of these games: in
// games against the computer only the player's moves count, and only games
// whose moves replay legally, with puzzles that pass engine::CheckPuzzleSound.
std::vector<TPuzzleEntry> OwnPuzzles(const std::vector<TArchivedGame>& Games,
                                     const std::map<int64_t, TStoredReview>& Reviews);

class TPuzzleDialog : public QDialog {
  Q_OBJECT
public:
  static constexpr int TopGrade = 6;  // "6 и выше"

  // Look gives the board's scale and colours. Shipped is the shipped set
  // (read from puzzles.txt in the working folder when not given); Archive
  // (when open) gives the own puzzles and keeps the attempts. Cube shows the
  // puzzle on the cube (turned by the mouse) instead of the layers.
  TPuzzleDialog(const TBoardView& Look, TArchive* Archive, QWidget* parent = nullptr, bool Cube = false,
                std::shared_ptr<const TShippedPuzzles> Shipped = nullptr);

  QLabel* NoteLabel;  // why the shipped set is missing
  QComboBox* SourceBox;
  QPushButton* NextButton;
  TBoardImage* Board;  // the layers; hidden, but still drawn, when the cube shows the puzzle
  TCubeWidget* CubeView = nullptr;
  QLabel* StatusLabel;
  QPushButton* SolutionButton;
  QPushButton* RetryButton;  // shown after a move that lets the win go

  TBoardView View;
  const TPuzzleEntry* Current() const { return FCurrent; }
  // The puzzles a choice of SourceBox offers.
  std::vector<const TPuzzleEntry*> Choice(int Index) const;
  bool Over() const { return FOver; }
  // The cells outlined in the hint colour: the line just won, the solution's next move or its double threat.
  uint64_t Outlined() const { return FOutlined; }
  // Plays the attacker's move (what a click on the cell does).
  void PlayMove(uint8_t Cell);
  // The next puzzle of the chosen source.
  void NextPuzzle();
  // One more move of the solution, from the puzzle's position.
  void StepSolution();
  // The same puzzle again from its position ("Ещё раз").
  void Retry();
  // The opponent's last answer on the board, NoCell before the first.
  uint8_t LastReply() const;

  // Closing remembers the puzzle shown (zorvel.ini), where the list opens next time.
  void done(int Result) override;
  // The keyboard cursor one step along x, y or between layers (from the
  // middle when there is none), as the arrows and Page Up/Down move it.
  void MoveCursor(int DX, int DY, int DZ);

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
  TArchive* FArchive;
  std::shared_ptr<const TShippedPuzzles> FShipped;
  std::vector<TPuzzleEntry> FOwn;
  std::vector<TPuzzleAttempt> FAttempts;
  const TPuzzleEntry* FCurrent = nullptr;
  std::vector<uint8_t> FMoves;  // on the board now
  bool FOver = false;
  int FSolutionStep = 0;  // solution moves shown
  uint64_t FOutlined = 0;

  void Show(const TPuzzleEntry* Entry);
  // Opens the puzzle the player was last on, with its choice; false when it is gone.
  bool ReopenLast();
  void MarkReply();
  void DrawPosition(const std::vector<uint8_t>& Moves);
  void Outline(uint64_t Cells);
  void Repaint();
  void Finish(bool Solved);
  QString SideName() const;
};

// The puzzles on the player's board size (no larger than the screen
// allows), on the cube when Cube; ShowPuzzles runs it as a modal dialog.
std::unique_ptr<TPuzzleDialog> OpenPuzzles(QWidget* Parent, const TBoardView& Look, TArchive* Archive,
                                           bool Cube = false);
void ShowPuzzles(QWidget* Parent, const TBoardView& Look, TArchive* Archive, bool Cube = false);
