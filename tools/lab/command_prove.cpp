// `prove`: the walk that shows "Мастер" wins every game it opens.
#include "commands.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>

#include "boardtext.h"
#include "common.h"
#include "engine.h"
#include "engine/prove.h"
#include "games.h"
#include "learning/fileerror.h"
#include "opponents.h"
#include "progress.h"
#include "protocol.h"
#include "session.h"

// Returns 1 if the walk found a gap. Positions left open at the bound are no failure: they return
// 0, with a weaker closing line.
int RunProve(const TProveOptions& options) {
  engine::TDictionary dictionary;
  const std::string path = options.Master.Dictionary.empty() ? DefaultDictionary() : options.Master.Dictionary;
  // The file is checked before it is loaded, and either failure throws with the loader's own text,
  // so the walk never starts on a dictionary that was refused.
  if (const engine::TLoadResult checked = CheckDictionaryFile(path); !checked.Ok) throw std::runtime_error(checked.Error);
  if (const engine::TLoadResult loaded = dictionary.Load(path); !loaded.Ok) throw std::runtime_error(loaded.Error);
  engine::TProveOptions walk;
  walk.MaxMoves = options.MaxMoves;
  walk.Openings = options.Openings;
  walk.Map = options.Map;
  walk.Jobs = options.Jobs;
  // The carriage return rewrites one line, and stderr keeps the count out of the results on
  // stdout.
  walk.Progress = [](uint64_t positions) {
    std::fprintf(stderr, "\r%llu positions", static_cast<unsigned long long>(positions));
  };
  unsigned shown = 0;
  // shown goes up for each gap, printed or not: with ShowGaps = 2 the third is silent but still
  // among r.Gaps.
  walk.Gap = [&](const engine::TProveGap& gap) {
    if (shown++ < options.ShowGaps)
      std::printf("gap: %s  %s\n", engine::BoardText(gap.Position).c_str(), gap.Why.c_str());
    std::fflush(stdout);
  };
  const engine::TProveResult r = engine::Prove(dictionary, walk);
  // Ends the progress line so that the results start on a new one; below 65536 positions no
  // newline is written.
  if (r.Positions >= 0x10000) std::fprintf(stderr, "\n");
  std::printf("openings: %d classes of the second player's first reply", r.Openings);
  if (!options.Openings.empty()) {
    std::printf(", walked:");
    for (int k : options.Openings) std::printf(" %d", k);
  }
  std::printf("\npositions walked: %llu (classes under the 192 maps)\n", static_cast<unsigned long long>(r.Positions));
  std::printf("replies answered by a completed line: %llu\n", static_cast<unsigned long long>(r.Won));
  std::printf("moves by the forced-win search: %llu\n", static_cast<unsigned long long>(r.ForcedMoves));
  // A bound of 0 means none was set, so there is nothing to report as left open.
  if (options.MaxMoves)
    std::printf("left open at the bound of %d moves: %llu\n", options.MaxMoves, static_cast<unsigned long long>(r.Open));
  std::printf("map: %d  threads: %u\n", options.Map, r.Jobs);
  std::printf("time: %.2f s\n", r.Time.count());
  if (!r.Gaps.empty()) {
    std::printf("strategy gaps: %zu\n", r.Gaps.size());
    return 1;
  }
  // Reached only without gaps; the proof is claimed just when no position was left open.
  std::printf(r.Open ? "no gap up to the bound\n" : "proved: every line ends in a first-player win\n");
  return 0;
}
