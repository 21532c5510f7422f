/*
 * Finds and loads the dictionary of one player, asks that player for moves and plays it either as
 * a TPlayer in another loop or in MasterGame's own loop. Two more opponents stand beside it: a
 * fixed-depth alpha-beta search over 64-bit cell masks and one that asks the game's cascade. A
 * game draws its variation once at the start and keeps it to the end. Where a loss memory is used,
 * it must be begun before the first move and given the moves after the last.
 */
#include "master.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <bit>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "boardtext.h"
#include "common.h"
#include "model/symmetry.h"
#include "game/game.h"
#include "games.h"

namespace {

constexpr const char* DictionaryName = "qubic.dictionary.txt";

}  // namespace

std::string DefaultDictionary() {
  namespace fs = std::filesystem;
  // With an error code the file calls report failure instead of throwing, so an unreadable place
  // is just passed over.
  std::error_code ec;
  if (const char* root = std::getenv("ZORVEL_SOURCE_DIR")) {
    const fs::path p = fs::path(root) / "data" / DictionaryName;
    if (fs::exists(p, ec)) return p.string();
  }
  // This link exists on Linux; where it cannot be read, both searches around the binary are
  // skipped.
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const fs::path installed = exe.parent_path().parent_path() / "share" / "zorvel" / DictionaryName;
    if (fs::exists(installed, ec)) return installed.string();
    // The walk climbs from the binary's directory and stops at the root, which has no relative
    // path. For /a/b/tool it tries /a/b/data and then /a/data.
    for (fs::path dir = exe.parent_path(); dir.has_relative_path(); dir = dir.parent_path()) {
      const fs::path p = dir / "data" / DictionaryName;
      if (fs::exists(p, ec)) return p.string();
    }
  }
  // The last choice is returned untested, so a missing dictionary shows up as a load error with a
  // path in hand.
  return (fs::path("data") / DictionaryName).string();
}

void AddMasterOptions(CLI::App* cmd, TMasterSettings& settings) {
  cmd->add_option("--dict", settings.Dictionary,
                  "Мастер's strategy dictionary (default: data/qubic.dictionary.txt under $ZORVEL_SOURCE_DIR, else "
                  "share/zorvel/ beside the installed binary, else the nearest data/ above the binary)");
  cmd->add_option("--budget", settings.BudgetMs, "milliseconds Мастер may think per move (default 200, as in the game)")
      ->check(CLI::Range(1, 600000));
  cmd->add_option("--nodes", settings.Nodes, "instead of time: positions Мастер searches per move (repeatable play)")
      ->check(CLI::Range(uint64_t(1000), uint64_t(1) << 40));
  cmd->add_option("--map", settings.Map,
                  "play every game through this one of the 192 board maps (0 the identity; default: drawn "
                  "at each game's start)")
      ->check(CLI::Range(0, 191));
}

std::unique_ptr<engine::TMaster> LoadMaster(const TMasterSettings& settings) {
  auto master = std::make_unique<engine::TMaster>();
  const std::string path = settings.Dictionary.empty() ? DefaultDictionary() : settings.Dictionary;
  const engine::TLoadResult result = LoadMasterDictionary(*master, path);
  if (!result.Ok) throw std::runtime_error(result.Error);
  return master;
}

engine::TVariation MasterVariation(const TMasterSettings& settings, TRandom& random) {
  // The draw is made even when the map is fixed, so the variation's other values still come from
  // the generator.
  engine::TVariation variation = engine::DrawVariation(random);
  if (settings.Map) variation.Map = *settings.Map;
  return variation;
}

engine::TMasterMove MasterMove(const engine::TMaster& master, const TMasterSettings& settings,
                               const TPosition& position, engine::TVariation variation, engine::TLossMemory* memory) {
  return MasterChoice(master, position, std::chrono::milliseconds(settings.BudgetMs), settings.Nodes, variation,
                      memory);
}

void PrintMasterTurns(const TMasterTurns& turns) {
  PrintTurnTimes(turns.Times);
  if (turns.Depths.empty()) return;
  std::vector<int> depths = turns.Depths;
  std::sort(depths.begin(), depths.end());
  // The index is rounded down: of four sorted depths the median is the one at index 1. The list
  // must not be empty, which the early return ensures.
  const auto at = [&](double q) { return depths[std::size_t(q * double(depths.size() - 1))]; };
  std::printf("alpha-beta depth: median %d, min %d, max %d (%zu searched moves)\n", at(0.5), depths.front(),
              depths.back(), depths.size());
}

TMasterOpponent::TMasterOpponent(const TMasterSettings& settings, uint64_t seed)
    : Settings(settings), Master(LoadMaster(settings)), Rng(seed) {}

void TMasterOpponent::NewGame(uint8_t mark) {
  Memory.Begin();
  Second = mark == 2;
  Variation.Map = Settings.Map ? *Settings.Map : int(Rng.Below(MapCount));
  Variation.Seed = Rng.Next();
}

TPlayerMove TMasterOpponent::Move(const TPosition& position, uint8_t mark) {
  (void)mark;
  return {MasterMove(*Master, Settings, position, Variation, Settings.Forget ? nullptr : &Memory).Cell};
}

void TMasterOpponent::GameEnded(const TGameRecord& record, const TPosition& board, uint8_t winner) {
  (void)board;
  std::vector<uint8_t> moves;
  for (int i = 1; i <= record.MoveNo; ++i) moves.push_back(record.History[i].Move);
  // The winner is compared with 1, the mark of the side that opens; together with Second this
  // tells a game lost as the second player.
  Memory.Played(moves, Second, winner == 1);
}

namespace {

constexpr int Win = 1000000;
constexpr int Weight[5] = {0, 1, 8, 64, 0};

// The cells on seven lines (corners and the inner cube) first.
const std::array<uint8_t, 64>& CellOrder() {
  // The list is built on the first call and reused. Trying strong cells early tends to raise alpha
  // sooner, so more branches are cut.
  static const std::array<uint8_t, 64> order = [] {
    std::array<uint8_t, 64> o{};
    int n = 0;
    for (bool weak : {false, true})
      for (uint8_t c = 0; c < 64; ++c)
        if (TPosition::IsWeakCell(c) == weak) o[n++] = c;
    return o;
  }();
  return order;
}

// Scores are from the view of the side to move, whose marks are own. Each level swaps the two
// masks, negates the result and mirrors the window.
int Negamax(uint64_t own, uint64_t other, int depth, int alpha, int beta) {
  uint64_t moves = ~(own | other);
  if (!moves) return 0;
  // The remaining depth is added so that a nearer win scores more: 1000003 with three plies left,
  // 1000001 with one. This test stands before the depth test, so even a one-ply search sees the
  // reply that would win at once.
  if (CompletingCells(own, other)) return Win + depth;
  if (depth == 0) return OpenLineScore(own, other, Weight);
  // Below depth 2 every move but the block loses to the line it leaves open,
  // so looking only at the block changes no score.
  if (const uint64_t blocks = CompletingCells(other, own); blocks && depth >= 2) moves = blocks;
  // Lower than any loss, which is at worst minus Win minus the depth, so the first move tried
  // always replaces it.
  int best = -Win - 100;
  for (uint8_t cell : CellOrder()) {
    if (!(moves >> cell & 1)) continue;
    const int s = -Negamax(other, own | CellBit(cell), depth - 1, -beta, -alpha);
    best = std::max(best, s);
    alpha = std::max(alpha, s);
    if (alpha >= beta) break;
  }
  return best;
}

}  // namespace

TPlayerMove TSearchOpponent::Move(const TPosition& position, uint8_t mark) {
  const uint64_t own = position.CellsWith(mark), other = position.CellsWith(uint8_t(3 - mark));
  const uint64_t wins = CompletingCells(own, other);
  std::vector<uint8_t> best;
  int bestScore = -Win - 200;
  // Clearing the lowest set bit on each pass visits the empty cells in index order.
  for (uint64_t c = position.CellsWith(0); c; c &= c - 1) {
    const uint8_t cell = uint8_t(std::countr_zero(c));
    // Scores equal to the best so far must still be told apart from worse
    // ones, so the window stays open one point below the best.
    const int s = wins & CellBit(cell) ? Win + Depth
                                       : -Negamax(other, own | CellBit(cell), Depth - 1, -Win - 200, -(bestScore - 1));
    // With a best of 10 the search runs with alpha 9: another 10 comes back exact, while a worse
    // move returns 9 or less and cannot pass for a tie.
    if (s > bestScore) {
      bestScore = s;
      best.clear();
    }
    if (s == bestScore) best.push_back(cell);
  }
  // Ties are broken at random; the list is empty only on a full board, which gives NoCell.
  return {best.empty() ? NoCell : best[Rng.Below(uint32_t(best.size()))]};
}

TPlayerMove TCascadeOpponent::Move(const TPosition& position, uint8_t mark) {
  TGame& game = Engine.Game();
  // The engine lends only its knowledge base and generator; the board judged is the one passed in.
  return {CascadeTurn(game.KnowBase(), position, mark, 0, game.Random()).Cell};
}

char MasterGame(const engine::TMaster& master, const TMasterSettings& settings, TRandom& random, TPlayer& opponent,
                bool masterOpens, TMasterTurns& turns, engine::TLossMemory* memory,
                std::vector<uint8_t>* played) {
  TPosition board;
  TGameRecord record;
  if (memory) memory->Begin();
  const engine::TVariation variation = MasterVariation(settings, random);
  opponent.NewGame(masterOpens ? 2 : 1);
  auto over = [&board] { return Winner(board) != 0 || board.MoveCount >= 64; };
  bool masterToMove = masterOpens;
  while (!over()) {
    uint8_t cell;
    if (masterToMove) {
      engine::TMasterMove move;
      {
        // The timer stores its time when this inner block ends, so the checks and the opponent's
        // thinking are not counted.
        TTurnTimer timer(turns.Times);
        // The memory is consulted only when this player is second, yet Played is told of both
        // kinds of game.
        move = MasterMove(master, settings, board, variation, masterOpens ? nullptr : memory);
      }
      cell = move.Cell;
      if (move.Stats.AlphaBeta) turns.Depths.push_back(move.Stats.Depth);
      if (!Playable(board, cell)) throw std::logic_error("Мастер found no playable move");
    } else {
      cell = opponent.Move(board, board.SideToMove()).Cell;
      if (!Playable(board, cell)) throw TChildError("the opponent's move " + std::to_string(cell) + " cannot be played");
    }
    // The entry is opened before the move is played, because it takes the board as it stood
    // before.
    record.OpenEntry(board);
    record.History[record.MoveNo].Move = cell;
    board.Play(cell);
    if (masterToMove) opponent.OpponentMoved(record, record.MoveNo, board);
    masterToMove = !masterToMove;
  }
  const char result = WinnerOrDraw(board);
  opponent.GameEnded(record, board, result == 'X' ? 1 : result == 'O' ? 2 : 0);
  std::vector<uint8_t> moves;
  for (int i = 1; i <= record.MoveNo; ++i) moves.push_back(record.History[i].Move);
  if (memory) memory->Played(moves, !masterOpens, result == 'X');
  // Moving the list out comes last, as the memory still reads it above.
  if (played) *played = std::move(moves);
  return result;
}
