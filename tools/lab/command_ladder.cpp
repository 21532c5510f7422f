// `ladder`: the levels of the game against each other, each side opening
// half the games, and the Markdown table the README shows.
#include "commands.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "common.h"
#include "game/levels.h"

namespace {

struct TPair {
  TLevel Upper, Lower;  // the computer's level and its opponent's
  std::optional<TMatchResult> Result;
};

std::string Percent(unsigned part, unsigned whole) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f %%", whole ? 100.0 * part / whole : 0.0);
  return text;
}

std::string Named(TLevel level) {
  const TLevelInfo& info = LevelInfo(level);
  return std::string(info.Name) + " (" + std::string(info.LabName) + ")";
}

}  // namespace

int RunLadder(const TLadderOptions& options) {
  const auto& ladder = Ladder();
  std::vector<TPair> pairs;
  for (std::size_t upper = 1; upper < ladder.size(); ++upper)
    for (std::size_t lower = options.All ? 0 : upper - 1; lower < upper; ++lower)
      pairs.push_back({ladder[upper].Level, ladder[lower].Level, std::nullopt});
  const uint64_t seed = options.Seed.value_or(1);
  TMasterSettings master = options.Master;
  // "Мастер" plays by work, not time, so the table is the same on every machine.
  if (master.Nodes == 0) master.Nodes = 100000;

  std::atomic<std::size_t> next{0};
  std::exception_ptr failure;
  std::mutex failureLock;
  auto work = [&] {
    try {
    for (std::size_t i; (i = next++) < pairs.size();) {
      TMatchOptions match;
      match.Level = std::string(LevelInfo(pairs[i].Upper).LabName);
      match.Opponent = std::string(LevelInfo(pairs[i].Lower).LabName);
      match.Games = options.Games;
      match.Seed = seed;
      match.Master = master;
      // The learning level starts from an empty knowledge base and learns
      // through the match, as a new player's does.
      pairs[i].Result = PlayMatch(match, false);
    }
    } catch (...) {
      const std::lock_guard<std::mutex> lock(failureLock);
      failure = std::current_exception();
      next = pairs.size();
    }
  };
  const unsigned jobs = std::min<unsigned>(options.Jobs ? options.Jobs : std::max(1u, std::thread::hardware_concurrency()),
                                           unsigned(pairs.size()));
  const auto start = TClock::now();
  std::vector<std::thread> threads;
  for (unsigned j = 1; j < jobs; ++j) threads.emplace_back(work);
  work();
  for (std::thread& t : threads) t.join();
  if (failure) std::rethrow_exception(failure);

  std::printf("| Level | Against | Games | Wins | Draws | Losses | Wins opening | Wins answering | Win share |\n");
  std::printf("|---|---|---:|---:|---:|---:|---:|---:|---:|\n");
  for (const TPair& pair : pairs) {
    if (!pair.Result) return 1;
    const TMatchResult& r = *pair.Result;
    const TMatchRow t = r.Total();
    std::printf("| %s | %s | %u | %u | %u | %u | %u of %u | %u of %u | %s |\n", Named(pair.Upper).c_str(),
                Named(pair.Lower).c_str(), t.Games, t.Wins, t.Draws, t.Losses, r.Rows[0].Wins, r.Rows[0].Games,
                r.Rows[1].Wins, r.Rows[1].Games, Percent(t.Wins, t.Games).c_str());
  }
  std::printf("\n%u games a pair, seed %llu, Мастер %llu positions a move; %.0f s\n", options.Games,
              static_cast<unsigned long long>(seed), static_cast<unsigned long long>(master.Nodes),
              SecondsSince(start));
  return 0;
}
