// The sub-commands of zorvel-lab; each returns the process's exit status:
// 0 done, 1 a failure (file, child engine, signature), 2 input refused.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "master.h"

// Who "the computer" is: the game's cascade ("learning", the default) or
// "Мастер" ("master"), with the settings it plays by.
struct TLevelOptions {
  std::string Level = "learning";
  TMasterSettings Master;
  bool IsMaster() const { return Level == "master"; }
};

struct TMoveOptions : TLevelOptions {
  std::string Board;
  std::string KnowBase;
  std::optional<uint64_t> Seed;
  bool Explain = false;
};

struct TPlayOptions : TLevelOptions {
  std::string KnowBase;
  std::optional<uint64_t> Seed;
};

struct TSelfplayOptions : TLevelOptions {
  unsigned Games = 0;
  std::optional<uint64_t> Seed;
  std::string KnowBase;
  std::string Csv;
};

struct TMatchOptions : TLevelOptions {
  unsigned Games = 0;
  std::string Opponent;
  std::optional<uint64_t> Seed;
  std::string KnowBase;
  int TimeoutMs = 60000;
  std::string GamesOut;  // --level master: each game's moves and result
};

struct TBenchOptions : TLevelOptions {
  unsigned Games = 0;  // 0: the default set
  std::string Check;   // a file holding the expected signature
};

// A match's figures, from the computer's side: by who opened (0: the
// computer), and by half of the run.
struct TMatchRow {
  unsigned Games = 0, Wins = 0, Draws = 0, Losses = 0;
  void Add(char result, char side);  // result 'X', 'O' or 'D'; side the computer's mark
  void Add(const TMatchRow& row);
};
struct TMatchResult {
  uint64_t Seed = 0;
  bool Master = false;  // the computer was "Мастер"
  TMatchRow Rows[2], Halves[2][2];
  unsigned Moves = 0;   // the games' moves, but for "Мастер"'s matches
  double Seconds = 0;
  TTurnTimes Times;     // the turns of the game's computer (of "Мастер" at its level)
  TMasterTurns MasterTurns;
  // An opponent command's answers to `go` (or the moves of mcts:N) as the
  // first and the second player.
  TTurnTimes OpponentTimes[2];
  const char* OpponentTimed = "answers to go";
  TMatchRow Total() const {
    TMatchRow t = Rows[0];
    t.Add(Rows[1]);
    return t;
  }
};
// The games of `match`, the progress line shown when asked for; none when
// the knowledge base could not be used (the reason is on stderr). Throws
// TUsageError for a pair it cannot play.
std::optional<TMatchResult> PlayMatch(const TMatchOptions& options, bool showProgress);

// `ladder`: each level against the one below it, by the options' games, seed
// and "Мастер" settings, jobs pairs at once; the table in Markdown.
struct TLadderOptions {
  unsigned Games = 200;
  std::optional<uint64_t> Seed;
  unsigned Jobs = 0;  // 0: one a core
  bool All = false;   // every pair of levels, not only the neighbours
  TMasterSettings Master;
};
int RunLadder(const TLadderOptions& options);

int RunMove(const TMoveOptions& options);
int RunPlay(const TPlayOptions& options);
int RunSelfplay(const TSelfplayOptions& options);
int RunMatch(const TMatchOptions& options);
int RunBench(const TBenchOptions& options);

struct TProveOptions {
  TMasterSettings Master;
  int MaxMoves = 0;
  std::vector<int> Openings;
  int Map = 0;
  unsigned Jobs = 0;  // 0: one a core
  unsigned ShowGaps = 20;
};
int RunProve(const TProveOptions& options);

// `net host` and `net join`: a network game between two lab players.
struct TNetOptions {
  std::string Address = "127.0.0.1";  // host: where to listen; guest: the host's address
  uint16_t Port = 47164;              // host: 0 takes any free port (printed)
  std::string Code;                   // host: empty draws one (printed)
  std::string Name = "zorvel-lab";
  std::string Player = "greedy";      // random, greedy, search:N, master, learning, or a command
  TMasterSettings Master;
  std::optional<uint64_t> Seed;
  unsigned Games = 1;                 // host: games to play
  std::string First = "alternate";    // host: who opens: host, guest or alternate
  unsigned DropAfter = 0;             // guest: cut the line once, after this many moves (tests)
  int TimeoutS = 600;
};
int RunNetHost(const TNetOptions& options);
int RunNetJoin(const TNetOptions& options);

// The games of the default bench run.
constexpr unsigned BenchDefaultGames = 200;
