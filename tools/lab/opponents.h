// Opponents for `match`, `train` and `puzzles`: uniform random, greedy, or an
// engine in a child process speaking the `play` protocol. Each is a player of
// the game (TPlayer): asked for its move on a position, told the other side's
// moves and the game's end.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "child.h"
#include "engine.h"
#include "game/ladderplayers.h"
#include "mcts.h"
#include "game/player.h"
#include "model/position.h"

// The opponents' own generator (splitmix64), apart from the game's, so that
// an opponent's draws never shift the computer's.
class TLabRandom {
public:
  explicit TLabRandom(uint64_t seed) : State(seed) {}
  uint64_t Next();
  uint32_t Below(uint32_t n);  // uniform in 0..n-1; 0 when n is 0

private:
  uint64_t State;
};

class TRandomOpponent : public TPlayer {
public:
  explicit TRandomOpponent(uint64_t seed) : Rng(seed) {}
  TPlayerMove Move(const TPosition& position, uint8_t mark) override;

protected:
  uint8_t RandomEmptyCell(const TPosition& position);
  TLabRandom Rng;
};

// Wins if it can, else blocks, else plays at random (lowest cell on ties).
class TGreedyOpponent : public TRandomOpponent {
public:
  using TRandomOpponent::TRandomOpponent;
  TPlayerMove Move(const TPosition& position, uint8_t mark) override;
};

// A plain Monte-Carlo tree search (TMctsSearch) of thousands thousand
// playouts a move, each move's search seeded from the opponent's generator.
class TMctsOpponent : public TRandomOpponent {
public:
  TMctsOpponent(uint32_t thousands, uint64_t seed) : TRandomOpponent(seed), Playouts(thousands * 1000) {}
  TPlayerMove Move(const TPosition& position, uint8_t mark) override;
  // How long each move took, as the first player (mark 1) or the second (mark 2).
  const TTurnTimes& Times(uint8_t mark) const { return FTimes[mark == 2]; }

private:
  uint32_t Playouts;
  TMctsSearch Search;
  TTurnTimes FTimes[2];
};

class TEngineOpponent : public TPlayer {
public:
  TEngineOpponent(const std::string& command, int timeoutMs);
  ~TEngineOpponent() override;
  void NewGame(uint8_t mark) override;
  void OpponentMoved(const TGameRecord& record, uint8_t n, const TPosition& board) override;
  TPlayerMove Move(const TPosition& position, uint8_t mark) override;
  // How long each `go` took, from the line sent to the answer read, as the
  // first player (mark 1) or the second (mark 2).
  const TTurnTimes& Times(uint8_t mark) const { return FTimes[mark == 2]; }

private:
  std::string Ask(const std::string& line);  // one line out, one line back
  void Expect(const std::string& line, const std::string& answer);
  TChildProcess Child;
  int TimeoutMs;
  TTurnTimes FTimes[2];
};

// A level of the ladder that needs no more than a generator ("Новичок",
// "Любитель", "Знаток"), drawing from one of its own.
class TLadderOpponent : public TPlayer {
public:
  TLadderOpponent(TLevel level, uint64_t seed) : Random(seed), Player(MakeLadderPlayer(level, Random)) {}
  void NewGame(uint8_t mark) override { Player->NewGame(mark); }
  TPlayerMove Move(const TPosition& position, uint8_t mark) override { return Player->Move(position, mark); }
  void GameEnded(const TGameRecord& record, const TPosition& board, uint8_t winner) override {
    Player->GameEnded(record, board, winner);
  }

private:
  TRandom Random;
  std::unique_ptr<TPlayer> Player;
};

struct TMasterSettings;
// random, greedy, master ("Мастер" by the given settings), novice, amateur,
// expert (the levels of the game), search:N (a plain alpha-beta N plies deep,
// N 1..8), mcts:N (a plain Monte-Carlo tree search, N thousand playouts a
// move, N 1..10000), or any other text as a command line.
std::unique_ptr<TPlayer> MakeOpponent(const std::string& spec, uint64_t seed, int timeoutMs,
                                        const TMasterSettings* master = nullptr);

// Cells no game allows on position: occupied or out of range.
inline bool Playable(const TPosition& position, uint8_t cell) {
  return cell < 64 && position.CellAt(cell) == 0;
}
