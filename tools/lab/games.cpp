/*
 * Each loop pass here enters one move for the outside player, and the controller answers it at
 * once, so the record normally grows by two. NewGame must come before the loop, because it may
 * already place the computer's opening move. A record that grew by only one is accepted just when
 * the game is over, since the entered move then ended it and no reply was due.
 */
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
  // The opening move was already made inside NewGame, so its stage is taken here or the list would
  // start one move late.
  if (stages && controllerOpens) stages->push_back(game.LastStage());
  uint8_t otherLost = 0;
  while (!engine.Over()) {
    TStage stage = TStage::None;
    const uint8_t cell = engine.TrialMove(otherLost, &stage);
    const uint8_t before = game.Record().MoveNo;
    if (cell == NoCell || !engine.Play(cell))
      throw std::logic_error("the cascade found no playable move at move " + std::to_string(before + 1));
    if (stages) stages->push_back(stage);
    // With 4 moves before, the entered move is 5 and the reply 6; stopping at 5 in an unfinished
    // game is an error.
    if (!engine.Over() && game.Record().MoveNo != before + 2)
      throw std::logic_error("the computer's turn placed no mark at move " + std::to_string(before + 2));
    if (stages && game.Record().MoveNo == before + 2) stages->push_back(game.LastStage());
  }
  return WinnerOrDraw(engine.Board());
}

char MatchGame(TLabEngine& engine, TPlayer& opponent, bool computerOpens) {
  const TGameRecord& record = engine.Game().Record();
  opponent.NewGame(computerOpens ? 2 : 1);
  engine.NewGame(computerOpens);
  if (computerOpens) opponent.OpponentMoved(record, 1, engine.Board());
  while (!engine.Over()) {
    const uint8_t cell = opponent.Move(engine.Board(), engine.Board().SideToMove()).Cell;
    const uint8_t before = record.MoveNo;
    if (!Playable(engine.Board(), cell) || !engine.Play(cell))
      throw TChildError("the opponent's move " + std::to_string(cell) + " cannot be played");
    if (record.MoveNo == before + 2)
      opponent.OpponentMoved(record, record.MoveNo, engine.Board());
    else if (!engine.Over())
      throw std::logic_error("the computer's turn placed no mark");
  }
  opponent.GameEnded(record, engine.Board(), engine.Game().Board().Winner());
  return WinnerOrDraw(engine.Board());
}
