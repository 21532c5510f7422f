// "Игра" -> "Задачи...": forced-win puzzles. The player chooses a grade of
// the shipped set (puzzles.txt in the working folder) or "Из ваших партий"
// (the wins the player missed, from the stored reviews), and plays the
// attacking side on a board in the game's colours; the program answers
// every three with the defender's block. A move that lets the win go ends
// the attempt, and the solution can be stepped through. Every attempt is
// kept in the archive.
#pragma once

#include <QDialog>
#include <string>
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

// The puzzles of a file's text with their lines; false (why set, in
// Russian) when a line is not a puzzle.
bool ReadPuzzleEntries(const QByteArray& Text, std::vector<TPuzzleEntry>& Entries, QString& Why);
// The wins the player missed, from the stored reviews of these games: in
// games against the computer only the player's moves count.
std::vector<TPuzzleEntry> OwnPuzzles(const std::vector<TArchivedGame>& Games,
                                     const std::map<int64_t, TStoredReview>& Reviews);

class TPuzzleDialog : public QDialog {
  Q_OBJECT
public:
  static constexpr int TopGrade = 6;  // "6 и выше"

  // Look gives the board's scale and colours. The shipped set is read from
  // puzzles.txt in the working folder; Archive (when open) gives the own
  // puzzles and keeps the attempts. Cube shows the puzzle on the cube
  // (turned by the mouse) instead of the layers.
  TPuzzleDialog(const TBoardView& Look, TArchive* Archive, QWidget* parent = nullptr, bool Cube = false);

  QLabel* NoteLabel;  // why the shipped set is missing
  QComboBox* SourceBox;
  QPushButton* NextButton;
  TBoardImage* Board;  // the layers; hidden, but still drawn, when the cube shows the puzzle
  TCubeWidget* CubeView = nullptr;
  QLabel* StatusLabel;
  QPushButton* SolutionButton;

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

private:
  TArchive* FArchive;
  std::vector<TPuzzleEntry> FShipped;
  std::vector<TPuzzleEntry> FOwn;
  std::vector<TPuzzleAttempt> FAttempts;
  const TPuzzleEntry* FCurrent = nullptr;
  std::vector<uint8_t> FMoves;  // on the board now
  bool FOver = false;
  int FSolutionStep = 0;  // solution moves shown
  uint64_t FOutlined = 0;

  void Show(const TPuzzleEntry* Entry);
  void DrawPosition(const std::vector<uint8_t>& Moves);
  void Outline(uint64_t Cells);
  void Repaint();
  void Finish(bool Solved);
  QString SideName() const;
};

// Opens the puzzles on the player's board size (no larger than the screen
// allows), on the cube when Cube.
void ShowPuzzles(QWidget* Parent, const TBoardView& Look, TArchive* Archive, bool Cube = false);
