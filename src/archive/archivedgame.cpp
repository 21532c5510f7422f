/*
 * Turns finished games into results, text and statistics, with no database involved. ResultOf
 * decides who won, and MovesToText and MovesFromText are a strict pair that carries the moves
 * through storage. The three statistics each walk the games once in the order given, so their
 * callers must pass them oldest first wherever recency matters.
 */
#include "archive/archivedgame.h"

#include <algorithm>
#include <charconv>
#include <deque>

// A Winner other than 1 or 2 is a draw. Network games take the computer's path, so ComputerWon
// then means the opponent won: with ComputerFirst 1 and Winner 1 the result is ComputerWon.
TResult ResultOf(TMode Mode, uint8_t ComputerFirst, uint8_t Winner) {
  if (Winner != 1 && Winner != 2) return TResult::Draw;
  if (Mode == TMode::TwoPlayers) return Winner == 1 ? TResult::FirstWon : TResult::SecondWon;
  const uint8_t computerMark = ComputerFirst == 1 ? 1 : 2;
  return Winner == computerMark ? TResult::ComputerWon : TResult::PlayerWon;
}

std::string MovesToText(const std::vector<uint8_t>& Moves) {
  std::string text;
  for (uint8_t cell : Moves) {
    if (!text.empty()) text += ' ';
    text += std::to_string(cell);
  }
  return text;
}

bool MovesFromText(const std::string& Text, std::vector<uint8_t>& Moves) {
  Moves.clear();
  const char* p = Text.data();
  const char* end = p + Text.size();
  while (p < end) {
    if (!Moves.empty()) {
      // A separator is required before every cell but the first, so a leading, doubled or trailing
      // space makes the number parse fail.
      if (*p != ' ') break;
      ++p;
    }
    unsigned cell = 0;
    const auto [next, error] = std::from_chars(p, end, cell);
    if (error != std::errc() || cell > 63 || Moves.size() >= 64) {
      Moves.clear();
      return false;
    }
    Moves.push_back(uint8_t(cell));
    p = next;
  }
  // Text left over after a break, as in "21x", refuses the whole list, not just its tail.
  if (p != end) Moves.clear();
  return p == end;
}

namespace {

void Count(TTally& tally, TResult result) {
  switch (result) {
    case TResult::PlayerWon: ++tally.Won; break;
    case TResult::ComputerWon: ++tally.Lost; break;
    case TResult::Draw: ++tally.Drawn; break;
    case TResult::Left: ++tally.Left; break;
    default: break;
  }
}

}  // namespace

TSummary Summarize(const std::vector<TArchivedGame>& Games) {
  TSummary summary;
  for (const TArchivedGame& game : Games) {
    if (game.Mode != TMode::AgainstComputer) continue;
    Count(summary.Total, game.Result);
    Count(summary.ByOpener[game.ComputerFirst == 1 ? 1 : 0], game.Result);
    Count(summary.ByLevel[game.Level], game.Result);
  }
  return summary;
}

// For W L W W L L the sixth game pushes out the first win, leaving two wins of five: not beaten.
std::set<uint8_t> BeatenLevels(const std::vector<TArchivedGame>& Games) {
  std::map<uint8_t, std::deque<bool>> recent;  // by level: won or not, the newest last
  for (const TArchivedGame& game : Games) {
    if (game.Mode != TMode::AgainstComputer) continue;
    if (game.Result != TResult::PlayerWon && game.Result != TResult::ComputerWon && game.Result != TResult::Draw)
      continue;
    std::deque<bool>& last = recent[game.Level];
    last.push_back(game.Result == TResult::PlayerWon);
    if (int(last.size()) > BeatenWindow) last.pop_front();
  }
  std::set<uint8_t> beaten;
  for (const auto& [level, last] : recent)
    if (std::count(last.begin(), last.end(), true) >= BeatenWins) beaten.insert(level);
  return beaten;
}

std::vector<TScorePoint> MovingAverage(const std::vector<TArchivedGame>& Games, int Window) {
  if (Window < 1) Window = 1;
  std::vector<double> scores;
  std::vector<TScorePoint> points;
  double sum = 0;
  for (const TArchivedGame& game : Games) {
    if (game.Mode != TMode::AgainstComputer) continue;
    double score;
    switch (game.Result) {
      case TResult::PlayerWon: score = 1; break;
      case TResult::Draw: score = 0.5; break;
      case TResult::ComputerWon: score = 0; break;
      default: continue;
    }
    scores.push_back(score);
    sum += score;
    // With Window 2 and scores 1, 0, 0.5 the third step subtracts scores[0], leaving 0.5 / 2 =
    // 0.25. Halves are exact in a double, so the running sum does not drift.
    if (int(scores.size()) > Window) sum -= scores[scores.size() - 1 - size_t(Window)];
    const int n = std::min<int>(Window, int(scores.size()));
    points.push_back({int(scores.size()), sum / n});
  }
  return points;
}
