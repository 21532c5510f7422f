#include "game/game.h"

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "learning/fileerror.h"
#include "learning/recall.h"
#include "learning/safefile.h"
#include "model/random.h"
#include "model/tactics.h"

namespace {

// Clears a flag when the scope ends, also when learning throws.
class TFlagGuard {
public:
  explicit TFlagGuard(bool& flag) : FFlag(flag) { FFlag = true; }
  ~TFlagGuard() { FFlag = false; }
  TFlagGuard(const TFlagGuard&) = delete;
  TFlagGuard& operator=(const TFlagGuard&) = delete;

private:
  bool& FFlag;
};

}  // namespace

TNullWindow::TNullWindow() : FCanvas(BoardImageWidth, BoardImageHeight) {}

const char* StageName(TStage stage) {
  switch (stage) {
    case TStage::None: return "none";
    case TStage::Win: return "win";
    case TStage::Block: return "block";
    case TStage::DoubleThreat: return "double-threat";
    case TStage::ForcedWin: return "forced-win";
    case TStage::BlockDoubleThreat: return "block-double-threat";
    case TStage::Recall: return "recall";
    case TStage::PlaneDefence: return "plane-defence";
    case TStage::Random: return "random";
    case TStage::Master: return "master";
  }
  return "none";
}

TGame::TGame(IGameWindow& window) : FWindow(window) {}

void TGame::LoadKnowBase(const std::string& fileName) {
  KnowBase.LoadFromFile(fileName);
  if (!CheckKnowBase(KnowBase, DiagnosticDetail)) DiagnosticNote = "truba";
}

engine::TLoadResult CheckDictionaryFile(const std::string& fileName) {
  // The dictionary reader takes whatever the name opens: a pipe would hold
  // the caller for ever and a huge file would fill the memory, so only a
  // plain file of a dictionary's size reaches it.
  constexpr off_t MaxDictionarySize = 1 << 20;
  const std::string name = "Словарь стратегии «" + fileName + "»";
  try {
    struct stat info;
    ::close(OpenPlainFile(fileName, info));
    if (info.st_size > MaxDictionarySize)
      return {false, name + ": файл изменён (" + std::to_string(info.st_size) + " байт)", 0};
  } catch (const TFileError& error) {
    return {false, name + ": " + error.what(), 0};
  }
  return {true, "", 0};
}

engine::TLoadResult LoadMasterDictionary(engine::TMaster& master, const std::string& fileName) {
  const engine::TLoadResult checked = CheckDictionaryFile(fileName);
  return checked.Ok ? master.LoadDictionary(fileName) : checked;
}

engine::TLoadResult TGame::LoadDictionary(const std::string& fileName) { return LoadMasterDictionary(Master, fileName); }

uint8_t MasterChoice(const engine::TMaster& master, const TPosition& position, std::chrono::milliseconds budget,
                     uint64_t nodes, engine::TVariation variation, engine::TLossMemory* memory) {
  return nodes ? master.BestMoveByNodes(position, nodes, variation, memory)
               : master.BestMove(position, budget, variation, memory);
}

uint8_t TGame::MasterMove() const {
  if (!Master.Ready()) return NoCell;
  return MasterChoice(Master, Board.Position, MasterBudget, MasterNodes, FMasterVariation);
}

void TGame::ShowHint() {
  if (FMoveInProgress) return;
  Board.ShowHint(MasterMove(), FWindow.Canvas());
}

void TGame::NewGame() {
  if (FMoveInProgress) return;
  FWindow.StopBlinkTimer();
  BlinkPhase = 0;
  FGameLevel = Level == TLevel::Master && Master.Ready() ? TLevel::Master : TLevel::Learning;
  switch (StartMode) {
    case 0: ComputerFirst = 0; break;
    case 1: ComputerFirst = 1; break;
    case 2: ComputerFirst = uint8_t(Random(2)); break;
    case 3: ComputerFirst = uint8_t(ComputerFirst ^ 1); break;
    case 4: ComputerFirst = 0; break;
    default: break;
  }
  FMasterVariation = FGameLevel == TLevel::Master ? engine::DrawVariation() : engine::TVariation{};
  FMasterMemory.Begin();
  if (StartMode <= 3) FHandler = THandler::AgainstComputer;
  if (StartMode == 4) FHandler = THandler::TwoPlayers;
  Board.Position.Clear();
  Board.Hinted = NoCell;
  Board.DrawBoard(FWindow.Canvas());
  MoveNo = 0;
  ComputerLost = 0;
  TakeBacks = 0;
  if (ComputerFirst == 1) ComputerTurn();
}

void TGame::MouseDown(int X, int Y) {
  if (FHandler == THandler::TwoPlayers)
    ClickTwoPlayers(X, Y);
  else
    ClickAgainstComputer(X, Y);
}

// Steps 1 to 4 of a human move in either mode: play the click, let the window
// show it, then open the move's entry from the record.
bool TGame::OpenHumanEntry(int X, int Y) {
  if (!Board.ClickCell(X, Y, FWindow.Canvas())) return false;
  FWindow.ProcessPendingEvents();
  if (!OpenEntry(PositionAfterLast())) return false;
  History[MoveNo].Move = Board.CellAtPoint(X, Y);
  return true;
}

void TGame::EndWonGame(bool learn) {
  Board.Position.GameOver = 1;
  // A game "Мастер" answered: it remembers how the lines of its choices
  // ended; one it opened and won shows the player a line to replay.
  if (FGameLevel == TLevel::Master && FHandler == THandler::AgainstComputer)
    FMasterMemory.Played(MovesPlayed(), ComputerFirst == 0, Board.Position.MoveCount % 2 == 1);
  if (learn) LearnFromGame();
  Board.CollectWinCells(WinCells);
  FWindow.StartBlinkTimer();
  // The side that made the last move completed the line.
  FWindow.GameEnded(Board.Position.MoveCount % 2 == 1 ? 1 : 2);
}

// A full board without a line is a draw that the board does not announce;
// only the window hears of it.
void TGame::EndIfBoardFull() {
  if (Board.Position.GameOver || Board.Position.MoveCount != 64) return;
  if (FGameLevel == TLevel::Master && FHandler == THandler::AgainstComputer)
    FMasterMemory.Played(MovesPlayed(), ComputerFirst == 0, false);
  FWindow.GameEnded(0);
}

std::vector<uint8_t> TGame::MovesPlayed() const {
  std::vector<uint8_t> moves;
  for (int i = 1; i <= MoveNo; ++i) moves.push_back(History[i].Move);
  return moves;
}

void TGame::ClickAgainstComputer(int X, int Y) {
  // Input that the window delivers while this move is in progress (its
  // pending events run in the middle of it) must not touch the game.
  if (FMoveInProgress) return;
  TFlagGuard busy(FMoveInProgress);
  if (!OpenHumanEntry(X, Y)) return;
  if (Board.Position.OnCompletedLine(History[MoveNo].Move)) {
    EndWonGame(Learns());
    return;
  }
  if (Learns()) ClassifyMove(MoveNo);
  if (MoveNo < 64) ComputerTurn();
  if (Board.Position.GameOver)
    EndWonGame(Learns());
  else
    EndIfBoardFull();
}

void TGame::ClickTwoPlayers(int X, int Y) {
  if (FMoveInProgress) return;
  TFlagGuard busy(FMoveInProgress);
  if (!OpenHumanEntry(X, Y)) return;
  if (Board.Position.OnCompletedLine(History[MoveNo].Move))
    EndWonGame(false);
  else
    EndIfBoardFull();
}

void TGame::TakeBack() {
  if (FMoveInProgress) return;
  if (MoveNo < 2) return;
  uint8_t k = 1;
  if (Board.Position.GameOver) k = ComputerFirst == MoveNo % 2 ? 1 : 0;
  Board.Position.GameOver = 0;
  FWindow.StopBlinkTimer();
  Board.Position.Assign(History[MoveNo - k].Before);
  MoveNo = uint8_t(MoveNo - k - 1);
  ++TakeBacks;
  Board.Hinted = NoCell;
  Board.DrawBoard(FWindow.Canvas());
}

void TGame::BlinkStep() {
  if (FMoveInProgress) return;
  Board.BlinkCells(WinCells, BlinkPhase, FWindow.Canvas());
}

void TGame::ComputerTurn() {
  TPosition& position = Board.Position;
  FLastStage = TStage::None;
  // Only for a running game with an empty cell; the controller never asks otherwise.
  if (position.GameOver || position.MoveCount >= 64) return;
  if (FGameLevel == TLevel::Master) return MasterTurn();
  if (!OpenEntry(position)) return;
  THistoryEntry& entry = History[MoveNo];
  const uint8_t m = ComputerFirst == 1 ? 1 : 2;
  const uint8_t o = uint8_t(3 - m);
  TCanvas& canvas = FWindow.Canvas();
  auto play = [&](uint8_t cell, TStage stage) {
    Board.PlayCell(cell, canvas);
    entry.Move = cell;
    FLastStage = stage;
  };

  for (uint8_t c = 0; c < 64; ++c)
    if (position.MoveCompletesLine(c, m)) {
      play(c, TStage::Win);
      position.GameOver = 1;
      return;
    }
  for (uint8_t c = 0; c < 64; ++c)
    if (position.MoveCompletesLine(c, o)) return play(c, TStage::Block);
  for (uint8_t c = 0; c < 64; ++c)
    if (position.CellAt(c) == 0 && position.IsDoubleThreat(c, m)) return play(c, TStage::DoubleThreat);
  for (uint8_t c = 0; c < 64; ++c)
    if (position.CellAt(c) == 0 && ForcedWin(position, c, m)) {
      DiagnosticNote = std::to_string(c) + "-" + std::to_string(position.ThreatCell(c, m));
      return play(c, TStage::ForcedWin);
    }
  for (uint8_t c = 0; c < 64; ++c)
    if (position.CellAt(c) == 0 && position.IsDoubleThreat(c, o)) return play(c, TStage::BlockDoubleThreat);

  FindLosingCells(position, m);
  DiagnosticDetail = std::to_string(LosingCount);
  if (64 - position.MoveCount == LosingCount) {
    ComputerLost = 1;
    LosingCells.fill(0);
  }

  const uint8_t recalled = RecallMove();
  entry.Move = recalled;
  if (recalled != NoCell) {
    if (Board.PlayCell(recalled, canvas)) {
      FLastStage = TStage::Recall;
      return;
    }
    // Recall offers only playable moves, so this cannot happen; should it,
    // the turn still goes on to place a mark rather than leave none.
    DiagnosticNote = "Error";
    entry.Move = NoCell;
  }

  const uint8_t defence = PlaneDefence(position, m);
  if (defence != NoCell) {
    play(defence, TStage::PlaneDefence);
    entry.Learn = ComputerLost ? 0 : 1;
    return;
  }

  for (int attempt = 1; attempt <= 4; ++attempt) {
    const int range = std::max(0, 64 - int(position.MoveCount) - int(LosingCount));
    const uint8_t r = uint8_t(Random(uint32_t(range)) + 1);
    std::string text = std::to_string(r);
    text.insert(text.begin(), 'r');
    DiagnosticNote = std::move(text);
    uint8_t counter = 0;
    uint8_t candidate = NoCell;
    for (uint8_t c = 0; c < 64; ++c)
      if (position.CellAt(c) == 0 && LosingCells[c] == 0 && ++counter == r) {
        candidate = c;
        break;
      }
    if (candidate == NoCell) continue;
    if (TPosition::IsWeakCell(candidate) && attempt < 4) continue;
    play(candidate, TStage::Random);
    entry.Learn = ComputerLost ? 0 : 1;
    return;
  }
}

// "Мастер" neither reads nor flags anything for the knowledge base: its
// entries keep Learn 0, and its games are not analysed.
void TGame::MasterTurn() {
  const uint8_t cell =
      Master.Ready() ? MasterChoice(Master, Board.Position, MasterBudget, MasterNodes, FMasterVariation, &FMasterMemory)
                     : NoCell;
  if (cell == NoCell || !OpenEntry(Board.Position)) return;
  if (!Board.PlayCell(cell, FWindow.Canvas())) {
    --MoveNo;  // the entry stays unused, as if the turn had not begun
    return;
  }
  History[MoveNo].Move = cell;
  FLastStage = TStage::Master;
  if (Board.Position.OnCompletedLine(cell)) Board.Position.GameOver = 1;
}

void TGame::ClassifyMove(uint8_t n) {
  if (n == 0 || n > MoveNo) return;
  THistoryEntry& entry = History[n];
  entry.Node = nullptr;
  entry.Learn = 0;
  const uint8_t c = entry.Move;
  if (c >= 64) return;
  const uint8_t mark = Board.Position.CellAt(c);
  if (mark != 1 && mark != 2) return;
  const uint8_t o = uint8_t(3 - mark);
  const TPosition& before = entry.Before;
  TPosition work = before;
  if (before.MoveCompletesLine(c, o) || before.IsDoubleThreat(c, mark) || ForcedWin(work, c, mark) ||
      before.IsDoubleThreat(c, o))
    return;
  uint8_t stored = NoCell, A = 0, B = 0, C = 0;
  TKnowNode* node = nullptr;
  if (!KnowBase.Find(before, stored, A, B, C, node)) {
    entry.Learn = ComputerLost ? 0 : 1;
    return;
  }
  if (stored == c || ComputerLost) return;
  entry.Learn = 1;
  entry.Node = node;
}

void TGame::LearnFromGame() {
  for (int n = MoveNo % 2 == 1 ? 1 : 2; n < MoveNo; n += 2) {
    THistoryEntry& entry = History[n];
    if (entry.Learn != 1) continue;
    TPosition work;
    work.Assign(entry.Before);
    if (work.Play(entry.Move))
      KnowBase.Remember(entry.Node, entry.Before, entry.Move);
    else
      DiagnosticNote = "Error " + std::to_string(n);
    entry.Learn = 0;
  }
}

uint8_t TGame::RecallMove() {
  if (MoveNo == 0) return NoCell;
  return ::RecallMove(KnowBase, History[MoveNo].Before);
}
