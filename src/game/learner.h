// The learning level ("Обучаемый"): the cascade of tactics, recall from the
// knowledge base and random choice, and the learning from won games.
#pragma once

#include <optional>
#include <string>

#include "game/player.h"
#include "learning/knowbase.h"
#include "model/random.h"
#include "model/tactics.h"

// One turn of the cascade, worked out on a copy of the board: the move, the
// stage that chose it and its Learn flag, the side's "lost" flag after the
// turn, the diagnostic texts the turn set (note: "c-t" for a forced win, "rN"
// for a random draw, "Error" ...; detail: the count of losing cells) and the
// cells it found losing. Draws from random exactly as the turn in the game does.
struct TCascadeTurn {
  uint8_t Cell = NoCell;
  TStage Stage = TStage::None;
  uint8_t Learn = 0;
  uint8_t Lost = 0;
  std::optional<std::string> Note, Detail;
  TLosingCells Losing;
};
// mark: the cascade's side; lost: 1 once every empty cell was found losing
// for it earlier in the game (its moves are then not learnt).
TCascadeTurn CascadeTurn(const TKnowBase& base, const TPosition& position, uint8_t mark, uint8_t lost,
                         TRandom& random);

class TLearner : public TPlayer {
public:
  // record: the game's, whose entries the learning flags and learns from;
  // note and detail: where the turns leave their diagnostic texts; random:
  // the game's generator, which the turns draw from.
  TLearner(TKnowBase& base, TGameRecord& record, std::string& note, std::string& detail, TRandom& random)
      : FBase(base), FRecord(record), FNote(note), FDetail(detail), FRandom(random) {}

  // 1 once every empty cell was found losing for the computer: the moves it
  // makes from then on are not learnt.
  uint8_t ComputerLost = 0;

  void NewGame(uint8_t mark) override;
  TPlayerMove Move(const TPosition& position, uint8_t mark) override;
  // Classifies the other side's move for learning.
  void OpponentMoved(const TGameRecord& record, uint8_t n, const TPosition& board) override;
  // Learns the winner's flagged moves; nothing at a draw.
  void GameEnded(const TGameRecord& record, const TPosition& board, uint8_t winner) override;

  // Decides whether move n of the game's record is learnt if its side wins
  // (History[n].Learn, Node).
  void ClassifyMove(uint8_t n, const TPosition& board);
  // Stores the flagged moves of the winner (the side of the last move) in the knowledge base.
  void LearnFromGame();

  // The cells the last turn found losing (stage 6), as it left them.
  const TLosingCells& LastLosingCells() const { return FLosing; }

private:
  TKnowBase& FBase;
  TGameRecord& FRecord;
  std::string& FNote;
  std::string& FDetail;
  TRandom& FRandom;
  TLosingCells FLosing;
};
