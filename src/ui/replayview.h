// The replay board of the statistics dialog: an archived game on a board
// drawn by the board view, with buttons to the start, back, forward and to
// the end, and the winning line blinking at the end.
#pragma once

#include <QWidget>

#include "archive/archivedgame.h"
#include "game/replay.h"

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
  void GoTo(int Step);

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
  void Update();
};
