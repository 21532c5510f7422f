#include "game/game.h"

#include <stdexcept>

#include "learning/recall.h"
#include "model/random.h"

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

TGame::TGame(IGameEvents& events)
    : FEvents(events), FLearner(KnowBase, DiagnosticNote, DiagnosticDetail), FMaster(Master, MasterBudget) {}

void TGame::LoadKnowBase(const std::string& fileName) {
  KnowBase.LoadFromFile(fileName);
  if (!CheckKnowBase(KnowBase, DiagnosticDetail)) DiagnosticNote = "truba";
}

engine::TLoadResult TGame::LoadDictionary(const std::string& fileName) { return LoadMasterDictionary(Master, fileName); }

uint8_t TGame::HintCell() const {
  if (FMoveInProgress) return NoCell;
  return FMaster.Hint(FBoard.Position());
}

TPlayer& TGame::Computer() {
  if (FGameLevel == TLevel::Master) return FMaster;
  return FLearner;
}

TPlayer& TGame::Seat(uint8_t mark) {
  if (FHandler == THandler::AgainstComputer && mark == ComputerMark()) return Computer();
  return FPerson;
}

void TGame::NewGame() {
  if (FMoveInProgress) return;
  FGameLevel = Level == TLevel::Master && Master.Ready() ? TLevel::Master : TLevel::Learning;
  switch (StartMode) {
    case TStartMode::Person: ComputerFirst = 0; break;
    case TStartMode::Computer: ComputerFirst = 1; break;
    case TStartMode::Random: ComputerFirst = uint8_t(Random(2)); break;
    case TStartMode::Alternately: ComputerFirst = uint8_t(ComputerFirst ^ 1); break;
    case TStartMode::TwoPlayers: ComputerFirst = 0; break;
    default: break;
  }
  // "Мастер" draws its variation when a game at its level begins (and only
  // then, so that the learning level's draws stay as they were).
  if (FGameLevel == TLevel::Master)
    FMaster.NewGame(ComputerMark());
  else
    FMaster.Leave();
  if (StartMode <= TStartMode::Alternately) FHandler = THandler::AgainstComputer;
  if (StartMode == TStartMode::TwoPlayers) FHandler = THandler::TwoPlayers;
  FLearner.NewGame(ComputerMark());
  FBoard.Clear();
  MoveNo = 0;
  FTakeBacks = 0;
  FEvents.BoardReset(FBoard.Position(), true);
  if (ComputerFirst == 1) ComputerTurn();
}

TRefusal TGame::Check(uint8_t cell) const {
  if (FMoveInProgress) return TRefusal::Busy;
  if (FBoard.Over()) return TRefusal::GameOver;
  if (cell > 63) return TRefusal::NoCell;
  if (FBoard.Position().CellAt(cell) != 0) return TRefusal::Occupied;
  if (FHandler == THandler::AgainstComputer && FBoard.Position().SideToMove() == ComputerMark())
    return TRefusal::NotYourTurn;
  return TRefusal::None;
}

TMoveOutcome TGame::Play(uint8_t cell) {
  TMoveOutcome outcome;
  outcome.Refused = Check(cell);
  if (outcome.Refused == TRefusal::None) {
    // Input that the window delivers while this move is in progress (its
    // pending events run in the middle of it) must not touch the game.
    TFlagGuard busy(FMoveInProgress);
    FBoard.Play(cell);
    FEvents.MarkPlayed(FBoard.Position(), cell, true);
    if (OpenEntry(PositionAfterLast())) {
      History[MoveNo].Move = cell;
      if (FBoard.End() != TGameEnd::Win) {
        const uint8_t next = FBoard.Position().SideToMove();
        TPlayer& player = Seat(next);
        player.OpponentMoved(*this, MoveNo, FBoard.Position());
        const uint8_t before = MoveNo;
        if (MoveNo < 64) TurnOf(player, next);
        if (MoveNo > before) outcome.Reply = History[MoveNo].Move;
      }
      if (FBoard.Over()) EndGame();
    }
  }
  outcome.End = FBoard.End();
  outcome.Winner = FBoard.Winner();
  outcome.Line = outcome.Winner ? FBoard.WinningCells() : 0;
  return outcome;
}

void TGame::EndGame() {
  const uint8_t winner = FBoard.Winner();
  Seat(1).GameEnded(*this, FBoard.Position(), winner);
  if (&Seat(2) != &Seat(1)) Seat(2).GameEnded(*this, FBoard.Position(), winner);
  FEvents.GameEnded(FBoard.Position(), winner, winner ? FBoard.WinningCells() : 0);
}

std::vector<uint8_t> TGame::MovesPlayed() const {
  std::vector<uint8_t> moves;
  for (int i = 1; i <= MoveNo; ++i) moves.push_back(History[i].Move);
  return moves;
}

void TGame::TakeBack() {
  if (FMoveInProgress) return;
  if (MoveNo < 2) return;
  uint8_t k = 1;
  if (FBoard.Position().GameOver) k = ComputerFirst == MoveNo % 2 ? 1 : 0;
  FBoard.SetUp(History[MoveNo - k].Before, NoCell);
  MoveNo = uint8_t(MoveNo - k - 1);
  ++FTakeBacks;
  FEvents.BoardReset(FBoard.Position(), false);
}

void TGame::ComputerTurn() { TurnOf(Computer(), ComputerMark()); }

void TGame::TurnOf(TPlayer& player, uint8_t mark) {
  if (player.Waits()) return;
  FLastStage = TStage::None;
  // Only for a running game with an empty cell; the controller never asks otherwise.
  if (FBoard.Over() || MoveNo >= 64) return;
  const TPosition before = FBoard.Position();
  const TPlayerMove move = player.Move(before, mark);
  if (!FBoard.Play(move.Cell)) return;
  OpenEntry(before);
  History[MoveNo].Move = move.Cell;
  History[MoveNo].Learn = move.Learn;
  FLastStage = move.Stage;
  FEvents.MarkPlayed(FBoard.Position(), move.Cell, false);
}

bool TGame::Enter(uint8_t cell, bool learnAtWin) {
  if (FBoard.Over() || cell > 63 || FBoard.Position().CellAt(cell) != 0) return false;
  if (!OpenEntry(PositionAfterLast())) return false;
  History[MoveNo].Move = cell;
  FBoard.Play(cell);
  if (FBoard.End() != TGameEnd::Win)
    ClassifyMove(MoveNo);
  else if (learnAtWin)
    LearnFromGame();
  return true;
}

bool TGame::Undo() {
  if (MoveNo == 0) return false;
  FBoard.SetUp(History[MoveNo].Before, NoCell);
  --MoveNo;
  FEvents.BoardReset(FBoard.Position(), false);
  return true;
}

void TGame::ReplayMoves(const std::vector<uint8_t>& moves) {
  for (uint8_t c : moves) {
    OpenEntry(PositionAfterLast());
    History[MoveNo].Move = c;
    FBoard.Play(c);
  }
}

void TGame::SetUpMoves(const std::vector<uint8_t>& moves) {
  MoveNo = 0;
  FLearner.ComputerLost = 0;
  TPosition p;
  for (uint8_t m : moves) {
    if (!OpenEntry(p)) throw std::invalid_argument("more than 64 moves");
    History[MoveNo].Move = m;
    if (!p.Play(m)) throw std::invalid_argument("move " + std::to_string(m) + " cannot be played");
  }
  FBoard.SetUp(p, moves.empty() ? NoCell : moves.back());
}
