// The archive's records without a database: one archived game, the
// player's tallies and the moving average of the player's score.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

enum class TResult : uint8_t {
  Left = 0,         // "Новая" or "Выход" before the end
  PlayerWon = 1,    // against the computer
  ComputerWon = 2,  // against the computer
  Draw = 3,         // a full board without a line
  FirstWon = 4,     // two players: the one who opened
  SecondWon = 5,    // two players: the other one
};
constexpr uint8_t LastResult = 5;

// Network: against a person at another screen; ComputerFirst then says the opponent opened.
enum class TMode : uint8_t { AgainstComputer = 0, TwoPlayers = 1, Network = 2 };

struct TArchivedGame {
  int64_t Id = 0;       // 0 until the archive has stored it
  int64_t Started = 0;  // milliseconds since 1970-01-01 UTC
  int64_t Ended = 0;
  uint8_t Level = 0;    // the computer's level: 0 the learning player
  uint8_t ComputerFirst = 0;
  TMode Mode = TMode::AgainstComputer;
  std::vector<uint8_t> Moves;  // cells in the order they were played
  uint32_t TakeBacks = 0;
  TResult Result = TResult::Left;
  std::string Opponent;  // a network game's opponent as it named itself; empty otherwise
};

// The result of a game that ended with Winner (the mark 1 or 2, 0 a draw).
TResult ResultOf(TMode Mode, uint8_t ComputerFirst, uint8_t Winner);

// "21 42 0": cells separated by single spaces.
std::string MovesToText(const std::vector<uint8_t>& Moves);
// False (Moves cleared) when the text is not such a list of cells 0..63.
bool MovesFromText(const std::string& Text, std::vector<uint8_t>& Moves);

struct TTally {
  uint32_t Won = 0, Drawn = 0, Lost = 0, Left = 0;
  uint32_t Games() const { return Won + Drawn + Lost + Left; }
};

// The player's games against the computer, counted in total, by who opened
// (index ComputerFirst) and by level.
struct TSummary {
  TTally Total;
  std::array<TTally, 2> ByOpener{};
  std::map<uint8_t, TTally> ByLevel;
};
TSummary Summarize(const std::vector<TArchivedGame>& Games);

// A level the person has beaten: they won BeatenWins of their last
// BeatenWindow finished games against it (fewer finished games count as
// they are). Games between two people and games left unfinished do not
// count.
constexpr int BeatenWins = 3;
constexpr int BeatenWindow = 5;
// The levels beaten in Games, oldest first.
std::set<uint8_t> BeatenLevels(const std::vector<TArchivedGame>& Games);

struct TScorePoint {
  int Game;        // 1-based number of the finished game
  double Average;  // the player's mean score over the last Window games (win 1, draw 1/2, loss 0)
};
// One point per finished game against the computer; left games have no score.
std::vector<TScorePoint> MovingAverage(const std::vector<TArchivedGame>& Games, int Window);
