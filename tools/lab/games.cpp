#include "games.h"

#include <stdexcept>
#include <string>

#include "boardtext.h"

char WinnerOrDraw(const TPosition& board) {
  const char winner = Winner(board);
  return winner ? winner : 'D';
}

char SelfplayGame(TLabEngine& engine, bool controllerOpens, std::vector<TStage>* stages) {
  engine.NewGame(controllerOpens);
  TGame& game = engine.Game();
  if (stages && controllerOpens) stages->push_back(game.LastStage());
  uint8_t otherLost = 0;
  while (!engine.Over()) {
    TStage stage = TStage::None;
    const uint8_t cell = engine.TrialMove(otherLost, &stage);
    const uint8_t before = game.MoveNo;
    if (cell == NoCell || !engine.Play(cell))
      throw std::logic_error("the cascade found no playable move at move " + std::to_string(before + 1));
    if (stages) stages->push_back(stage);
    if (!engine.Over() && game.MoveNo != before + 2)
      throw std::logic_error("the computer's turn placed no mark at move " + std::to_string(before + 2));
    if (stages && game.MoveNo == before + 2) stages->push_back(game.LastStage());
  }
  return WinnerOrDraw(engine.Board());
}

char MatchGame(TLabEngine& engine, TOpponent& opponent, bool computerOpens) {
  TGame& game = engine.Game();
  opponent.NewGame();
  engine.NewGame(computerOpens);
  if (computerOpens) opponent.ComputerMoved(game.History[1].Move);
  while (!engine.Over()) {
    const uint8_t cell = opponent.ChooseMove(engine.Board());
    const uint8_t before = game.MoveNo;
    if (!Playable(engine.Board(), cell) || !engine.Play(cell))
      throw TChildError("the opponent's move " + std::to_string(cell) + " cannot be played");
    if (game.MoveNo == before + 2)
      opponent.ComputerMoved(game.History[game.MoveNo].Move);
    else if (!engine.Over())
      throw std::logic_error("the computer's turn placed no mark");
  }
  return WinnerOrDraw(engine.Board());
}
