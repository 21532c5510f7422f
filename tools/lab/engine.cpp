#include "engine.h"

#include <optional>

void TLabEngine::NewGame(bool computerOpens) {
  FGame.SetStartMode(computerOpens ? TStartMode::Computer : TStartMode::Person);
  if (computerOpens) {
    TTurnTimer timer(FTimes);
    FGame.NewGame();
  } else {
    FGame.NewGame();
  }
}

bool TLabEngine::Play(uint8_t cell) {
  if (cell >= 64 || Board().CellAt(cell) != 0 || Over()) return false;
  const bool reply = !Board().MoveCompletesLine(cell, Board().SideToMove()) && FGame.Record().MoveNo + 1 < 64;
  std::optional<TTurnTimer> timer;  // the move's own work is small beside the turn
  if (reply) timer.emplace(FTimes);
  return FGame.Play(cell).Played();
}

void TLabEngine::SetUpPosition(const TPosition& position) {
  std::vector<uint8_t> xs, os, moves;
  for (uint8_t c = 0; c < 64; ++c) {
    if (position.CellAt(c) == 1) xs.push_back(c);
    if (position.CellAt(c) == 2) os.push_back(c);
  }
  for (std::size_t i = 0; i < xs.size() || i < os.size(); ++i) {
    if (i < xs.size()) moves.push_back(xs[i]);
    if (i < os.size()) moves.push_back(os[i]);
  }
  SetUpMoves(moves);
}

uint8_t TLabEngine::ComputerMove() {
  TGame& g = FGame;
  if (Over()) return NoCell;
  const TGameRecord& record = g.Record();
  const uint8_t before = record.MoveNo;
  g.SetComputerFirst(Board().SideToMove() == 1 ? 1 : 0);
  {
    TTurnTimer timer(FTimes);
    g.ComputerTurn();
  }
  if (record.MoveNo == before) return NoCell;
  return record.History[record.MoveNo].Move;
}

uint8_t TLabEngine::TrialMove(uint8_t& hopeless, TStage* stage) {
  if (Over()) return NoCell;
  TCascadeTurn turn;
  {
    TTurnTimer timer(FTimes);
    turn = CascadeTurn(FGame.KnowBase(), Board(), Board().SideToMove(), hopeless, FGame.Random());
  }
  if (stage) *stage = turn.Stage;
  hopeless = turn.Lost;
  return turn.Cell;
}
