#include "engine/prove.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <bit>
#include <cstring>
#include <unordered_set>

#include "model/lines.h"
#include "engine/strategy.h"

namespace engine {

std::string BoardText(TPlanes position) {
  std::string text(64, '.');
  for (int c = 0; c < 64; ++c) {
    if (position.X >> c & 1) text[c] = 'X';
    if (position.O >> c & 1) text[c] = 'O';
  }
  return text;
}

namespace {

// The positions seen, in shards with a lock each, so that threads seldom wait
// for one another.
class TSeen {
public:
  bool Insert(const TPlanes& p) {
    TShard& shard = Shards[TPlanesHash()(p) % ShardCount];
    std::lock_guard lock(shard.Lock);
    return shard.Set.insert(p).second;
  }

private:
  static constexpr std::size_t ShardCount = 64;
  struct TShard {
    std::mutex Lock;
    std::unordered_set<TPlanes, TPlanesHash> Set;
  };
  std::array<TShard, ShardCount> Shards;
};

// The counts of one thread, added up at the end.
struct TCounts {
  uint64_t Positions = 0, Won = 0, Open = 0, ForcedMoves = 0;
};

}  // namespace

TProveResult Prove(const TDictionary& dictionary, const TProveOptions& options) {
  const auto start = std::chrono::steady_clock::now();
  TProveResult result;
  TSeen seen;
  std::mutex reportLock;  // the gaps and the callbacks

  auto gap = [&](TPlanes p, const char* why) {
    std::lock_guard lock(reportLock);
    result.Gaps.push_back({p, why});
    if (options.Gap) options.Gap(result.Gaps.back());
  };
  // The first player's answer to p, and every reply of the second player to
  // it that the first player cannot finish at once; false on a gap.
  auto expand = [&](TPlanes p, TCounts& counts, std::vector<TPlanes>& replies) {
    replies.clear();
    const char* rule = "";
    const uint8_t move = MappedStrategyMove(dictionary, p, options.Map, &rule);
    if (move == NoCell) {
      gap(p, "no rule gives a move");
      return false;
    }
    ++counts.Positions;
    if (std::strcmp(rule, "forced") == 0) ++counts.ForcedMoves;
    const uint64_t x = p.X | CellBit(move);
    if (CompletingCells(p.X, p.O) & CellBit(move)) {
      ++counts.Won;
      return true;
    }
    const uint64_t empty = ~(x | p.O);
    if (!empty) {
      gap({x, p.O}, "the board is full: a draw");
      return false;
    }
    const uint64_t losing = CompletingCells(p.O, x);
    for (uint64_t r = empty; r; r &= r - 1) {
      const uint64_t o = p.O | (r & -r);
      if (losing & r & -r) {
        gap({x, o}, "the second player completes a line");
        return false;
      }
      if (CompletingCells(x, o)) {
        ++counts.Won;  // the first player finishes a line next
        continue;
      }
      replies.push_back({x, o});
    }
    return true;
  };
  auto finish = [&](const std::vector<TCounts>& all) {
    for (const TCounts& c : all) {
      result.Positions += c.Positions;
      result.Won += c.Won;
      result.Open += c.Open;
      result.ForcedMoves += c.ForcedMoves;
    }
    result.Time = std::chrono::steady_clock::now() - start;
    return result;
  };

  // The second player's first replies, one of each class, in a fixed order.
  std::vector<TCounts> counts(1);
  std::vector<TPlanes> replies;
  if (!expand({}, counts[0], replies)) return finish(counts);
  std::vector<TPlanes> openings;
  for (const TPlanes& r : replies) openings.push_back(Canonical(r).Planes);
  std::sort(openings.begin(), openings.end(), [](const TPlanes& a, const TPlanes& b) { return b < a; });
  openings.erase(std::unique(openings.begin(), openings.end()), openings.end());
  result.Openings = int(openings.size());

  // One stack of positions to walk for all threads: a thread takes the top,
  // expands it without any lock and puts the new classes back on top, so the
  // walk stays depth-first and the stack small. The walk is over when the
  // stack is empty and no thread is still expanding.
  std::vector<TPlanes> stack;
  for (int k = int(openings.size()); k >= 1; --k)
    if (options.Openings.empty() || std::count(options.Openings.begin(), options.Openings.end(), k))
      if (seen.Insert(openings[k - 1])) stack.push_back(openings[k - 1]);
  std::mutex stackLock;
  std::condition_variable changed;
  unsigned busy = 0;
  std::atomic<uint64_t> walked{0};

  const unsigned jobs = options.Jobs ? options.Jobs : std::max(1u, std::thread::hardware_concurrency());
  result.Jobs = jobs;
  counts.resize(jobs + 1);
  auto work = [&](TCounts& mine) {
    std::vector<TPlanes> next, fresh;
    for (;;) {
      TPlanes p;
      {
        std::unique_lock lock(stackLock);
        changed.wait(lock, [&] { return !stack.empty() || busy == 0; });
        if (stack.empty()) return;
        p = stack.back();
        stack.pop_back();
        ++busy;
      }
      fresh.clear();
      if (options.MaxMoves && std::popcount(p.X) >= options.MaxMoves) {
        ++mine.Open;
      } else if (expand(p, mine, next)) {
        for (const TPlanes& r : next) {
          const TPlanes c = Canonical(r).Planes;
          if (seen.Insert(c)) fresh.push_back(c);
        }
        const uint64_t n = walked.fetch_add(1) + 1;
        if (options.Progress && (n & 0xFFFF) == 0) {
          std::lock_guard lock(reportLock);
          options.Progress(n);
        }
      }
      {
        std::lock_guard lock(stackLock);
        stack.insert(stack.end(), fresh.begin(), fresh.end());
        --busy;
      }
      changed.notify_all();
    }
  };
  std::vector<std::thread> threads;
  for (unsigned j = 1; j < jobs; ++j) threads.emplace_back(work, std::ref(counts[j]));
  work(counts[jobs]);
  for (std::thread& t : threads) t.join();
  return finish(counts);
}

}  // namespace engine
