// The players of a game behind one interface: the person at the window, the
// learning cascade and "Мастер" (and, in time, a peer across a network or a
// weaker level), and the lab's opponents. The controller (TGame, or a lab
// loop) asks the side to move for its move and tells both sides what
// happened; a player whose moves come from outside answers none, and its move
// enters later as a cell through TGame::Play.
#pragma once

#include <cstdint>

#include "game/record.h"
#include "model/position.h"

// The stage of the computer's cascade that chose its last move (stage 6,
// the losing cells, never chooses one). For tools and benchmarks only.
enum class TStage : uint8_t {
  None,  // no computer move yet, or the turn placed nothing
  Win = 1,
  Block = 2,
  DoubleThreat = 3,
  ForcedWin = 4,
  BlockDoubleThreat = 5,
  Recall = 7,
  PlaneDefence = 8,
  Random = 9,
  Master = 10,  // not the cascade: "Мастер" chose the move
  Build = 11,   // a weak level built on the lines it sees
  Search = 12,  // "Знаток" searched
};
const char* StageName(TStage stage);

// A player's move: the cell (NoCell: none), the stage that chose it and the
// Learn flag its record entry gets.
struct TPlayerMove {
  uint8_t Cell = NoCell;
  TStage Stage = TStage::None;
  uint8_t Learn = 0;
};

class TPlayer {
public:
  virtual ~TPlayer() = default;
  // A game begins; the player has mark (1 opens).
  virtual void NewGame(uint8_t mark) { (void)mark; }
  // True for a player whose moves come from outside, through TGame::Play:
  // the controller then waits instead of asking.
  virtual bool Waits() const { return false; }
  // Its move on position, where its mark is to move, or NoCell for none.
  virtual TPlayerMove Move(const TPosition& position, uint8_t mark) = 0;
  // The other side's move, entry n of the record, is on board. A move that
  // completed a line may go untold: GameEnded follows it.
  virtual void OpponentMoved(const TGameRecord& record, uint8_t n, const TPosition& board) {
    (void)record, (void)n, (void)board;
  }
  // The game has ended on board: winner is the mark of the completed line, 0 for a draw.
  virtual void GameEnded(const TGameRecord& record, const TPosition& board, uint8_t winner) {
    (void)record, (void)board, (void)winner;
  }
};

// The person at the window: mouse, keys and cube all end in a cell given to TGame::Play.
class TPerson : public TPlayer {
public:
  bool Waits() const override { return true; }
  TPlayerMove Move(const TPosition&, uint8_t) override { return {}; }
};
