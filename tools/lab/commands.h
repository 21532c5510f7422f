// The sub-commands of zorvel-lab; each returns the process's exit status:
// 0 done, 1 a failure (file, child engine, signature), 2 input refused.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct TMoveOptions {
  std::string Board;
  std::string KnowBase;
  std::optional<uint64_t> Seed;
  bool Explain = false;
};

struct TPlayOptions {
  std::string KnowBase;
  std::optional<uint64_t> Seed;
};

struct TSelfplayOptions {
  unsigned Games = 0;
  std::optional<uint64_t> Seed;
  std::string KnowBase;
  std::string Csv;
};

struct TMatchOptions {
  unsigned Games = 0;
  std::string Opponent;
  std::optional<uint64_t> Seed;
  std::string KnowBase;
  int TimeoutMs = 60000;
};

struct TBenchOptions {
  unsigned Games = 0;  // 0: the default set
  std::string Check;   // a file holding the expected signature
};

int RunMove(const TMoveOptions& options);
int RunPlay(const TPlayOptions& options);
int RunSelfplay(const TSelfplayOptions& options);
int RunMatch(const TMatchOptions& options);
int RunBench(const TBenchOptions& options);

// The games of the default bench run.
constexpr unsigned BenchDefaultGames = 200;
