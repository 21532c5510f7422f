// Shared set-up for the game tests: a fake window that records what the
// logic asks of it, image points of cells, and a record built move by move.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "game/game.h"
#include "view/boardview.h"

class TFakeWindow : public IGameWindow {
public:
  TFakeWindow() : FCanvas(376, 616) {}
  TCanvas& Canvas() override { return FCanvas; }
  void ProcessPendingEvents() override {
    ++Pending;
    if (OnPending) OnPending();
  }
  void StartBlinkTimer() override {
    ++Starts;
    TimerOn = true;
  }
  void StopBlinkTimer() override {
    ++Stops;
    TimerOn = false;
  }

  void GameEnded(uint8_t Winner) override { Ended.push_back(Winner); }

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

// A press on the cell, through whichever handler the game attached.
inline void Click(TGame& game, uint8_t cell) {
  int X, Y;
  PointOf(cell, game.Board.Scale, X, Y);
  game.MouseDown(X, Y);
}

// Appends moves to the record and the board directly, as if they had been
// played, without asking the computer for anything.
inline void Replay(TGame& game, std::initializer_list<int> moves) {
  for (int c : moves) {
    game.OpenEntry(game.PositionAfterLast());
    game.History[game.MoveNo].Move = uint8_t(c);
    game.Board.Position.Play(uint8_t(c));
  }
}
inline void Replay(TGame& game, const std::vector<uint8_t>& moves) {
  for (uint8_t c : moves) Replay(game, {c});
}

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
