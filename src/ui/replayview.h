// The replay board of the statistics dialog: an archived game on a board
// drawn by the board view, with buttons to the start, back, forward and to
// the end, and the winning line blinking at the end.
#pragma once

#include <QWidget>

#include "archive/archivedgame.h"
#include "view/replay.h"

class QLabel;
class QPushButton;
class QTimer;
class TBoardImage;
class TCubeWidget;

class TReplayView : public QWidget {
  Q_OBJECT
public:
  // Look gives the scale and the colours of the main window's board; Cube
  // shows the game on the cube (turned by the mouse) instead of the layers.
  explicit TReplayView(const TBoardView& Look, QWidget* parent = nullptr, bool Cube = false);

  void Show(const TArchivedGame& Game);
  // Any list of moves in place of a game (a review's chain of threes).
  void ShowMoves(const std::vector<uint8_t>& Moves);
  void GoTo(int Step);
  // Outlines Cells (a set of cell bits) in the hint colour, 0 for none; the
  // outline goes with the next step.
  void Outline(uint64_t Cells);
  // Outlines one cell in the cursor colour (NoCell: none) until another is
  // pointed at: the cell a text beside the board names.
  void Point(uint8_t Cell);

  TReplay Replay;
  TBoardImage* Board;  // the layers; hidden, but still drawn, when the cube shows the game
  TCubeWidget* CubeView = nullptr;
  QPushButton* ToStartButton;
  QPushButton* BackButton;
  QPushButton* ForwardButton;
  QPushButton* ToEndButton;
  QLabel* StepLabel;
  QTimer* BlinkTimer;

protected:
  void keyPressEvent(QKeyEvent* event) override;

private:
  uint64_t FOutlined = 0;
  TPlanes FSpoken{};  // the marks a screen reader last heard of
  void Update();
  void AnnounceChangedCells();
  void ClearOutline();
};
