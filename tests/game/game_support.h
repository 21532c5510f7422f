// Shared set-up for the game tests: a fake window that shows the game's
// events on a board view and records them, image points of cells, and a
// record built move by move.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "game/game.h"
#include "support/fixtures.h"
#include "view/boardview.h"

class TFakeWindow : public IGameEvents {
public:
  TFakeWindow() : FCanvas(376, 616) {}
  TCanvas& Canvas() { return FCanvas; }
  // The window's edge: the events drawn as the main window draws them, a
  // blink timer that starts at a win and stops when the board is set anew,
  // and one run of pending events after every entered move.
  void BoardReset(const TPosition& board, bool fresh) override {
    ++Stops;
    TimerOn = false;
    if (fresh) BlinkPhase = 0;
    Board.Position = board;
    Board.Hinted = NoCell;
    Board.DrawBoard(FCanvas);
  }
  void MarkPlayed(const TPosition& board, uint8_t cell, bool entered) override {
    Board.Position = board;
    Board.ShowMove(cell, FCanvas);
    if (!entered) return;
    ++Pending;
    if (OnPending) OnPending();
  }
  void GameEnded(const TPosition& board, uint8_t winner, uint64_t cells) override {
    Board.Position = board;
    if (winner) {
      WinCells = WinCellsOf(cells);
      ++Starts;
      TimerOn = true;
    }
    Ended.push_back(winner);
  }
  // A press on the board image, hit-tested as the window does.
  void MouseDown(TGame& game, int X, int Y) { game.Play(Board.CellAtPoint(X, Y)); }
  // A tick of the blink timer.
  void BlinkStep(const TGame& game) {
    if (!game.MoveInProgress()) Board.BlinkCells(WinCells, BlinkPhase, FCanvas);
  }

  TBoardView Board;
  TWinCells WinCells{};
  uint8_t BlinkPhase = 0;
  int Pending = 0, Starts = 0, Stops = 0;
  std::vector<int> Ended;  // the winners the logic announced, 0 for a draw
  bool TimerOn = false;
  std::function<void()> OnPending;  // input the window delivers while a move is in progress

private:
  TCanvas FCanvas;
};

// A point of the board image in the middle of the cell's hit area.
inline void PointOf(uint8_t cell, int scale, int& X, int& Y) {
  TCellOrigin o = CellOrigin(cell, scale);
  X = o.X0 + 9 * scale;
  Y = o.Y0 - 4 * scale;
}

// A move of the person at the cell.
inline void Click(TGame& game, uint8_t cell) { game.Play(cell); }

// Appends moves to the record and the board directly, as if they had been
// played, without asking the computer for anything.
inline void Replay(TGame& game, std::initializer_list<int> moves) {
  for (int c : moves) game.ReplayMoves({uint8_t(c)});
}
inline void Replay(TGame& game, const std::vector<uint8_t>& moves) { game.ReplayMoves(moves); }

// Marks of each kind on a position.
struct TMarkCounts {
  int Ones = 0, Twos = 0, Others = 0;
};
inline TMarkCounts CountMarks(const TPosition& p) {
  TMarkCounts n;
  for (uint8_t c = 0; c < 64; ++c) {
    uint8_t v = p.CellAt(c);
    if (v == 1) ++n.Ones;
    if (v == 2) ++n.Twos;
    if (v == 3) ++n.Others;
  }
  return n;
}

// A full board without a completed line.
constexpr const char* DrawnBoard = "XXOOXXOXOXXOXOXOXOXOOOXXOXOXOXOOOXOXOXOOXXXOXOXXXXXOOOXOXOOXXOOO";

// The cells of the drawn board by mark, mark 1 first.
inline std::vector<uint8_t> DrawnMoves(bool lastIsMarkTwo) {
  const TPosition full = PositionFromText(DrawnBoard);
  std::vector<uint8_t> ones, twos, moves;
  for (uint8_t c = 0; c < 64; ++c) (full.CellAt(c) == 1 ? ones : twos).push_back(c);
  for (int i = 0; i < 32; ++i) moves.insert(moves.end(), {ones[size_t(i)], twos[size_t(i)]});
  if (!lastIsMarkTwo) std::swap(moves[62], moves[63]);  // never a line: the board is drawn either way
  return moves;
}
