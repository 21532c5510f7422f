/*
 * Keeps two views of a game in step: the board, which decides how it ends, and the record, whose
 * entry n holds move n and the position before it. A person's move enters through Play, which
 * raises the in-progress flag, updates both views, tells the listener and lets the player in the
 * other seat answer through TurnOf. TakeBack only lowers MoveNo, so Redo can replay the entries
 * left above it until the redo steps are cleared. Level, opener and handler are settled when a
 * game starts, and the seats are worked out from them at each turn.
 */
#include "game/game.h"

#include <stdexcept>

#include "learning/recall.h"

namespace {

// Clears a flag when the scope ends, also when learning throws.
class TFlagGuard {
public:
  // Guards on one flag must not be nested: the inner one would clear it while the outer scope
  // still runs. Play and Redo therefore do nothing when the flag is already set.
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
    case TStage::Build: return "build";
    case TStage::Search: return "search";
  }
  return "none";
}

// The learner and the master player are built from other members, which must stay declared before
// them in the class: members are initialised in declaration order, whatever the order here.
TGame::TGame(IGameEvents& events)
    : FEvents(events),
      FLearner(FKnowBase, FRecord, FNote, FDetail, FRandom),
      FMaster(FMasterEngine, FMasterBudget, FRandom) {}

void TGame::LoadKnowBase(const std::string& fileName) {
  FKnowBase.LoadFromFile(fileName);
  CheckKnowBase();
}

void TGame::CheckKnowBase() {
  // Without the :: the member of the same name would hide the free function and the call would not
  // compile.
  if (!::CheckKnowBase(FKnowBase, FDetail)) FNote = "truba";
}

engine::TLoadResult TGame::LoadDictionary(const std::string& fileName) {
  return LoadMasterDictionary(FMasterEngine, fileName);
}

uint8_t TGame::HintCell() const {
  if (FMoveInProgress) return NoCell;
  return FMaster.Hint(FBoard.Position());
}

TPlayer& TGame::Computer() {
  // The level of the running game decides, not the setting, so SetLevel during a game swaps no
  // player.
  switch (FGameLevel) {
    case TLevel::Master: return FMaster;
    case TLevel::Novice: return FNovice;
    case TLevel::Amateur: return FAmateur;
    case TLevel::Expert: return FExpert;
    case TLevel::Learning: break;
  }
  return FLearner;
}

TPlayer& TGame::Seat(uint8_t mark) {
  if (FHandler == THandler::AgainstComputer && mark == ComputerMark()) return Computer();
  // The handler is tested as well because FRemote keeps its pointer after a remote game has given
  // way to another.
  if (FHandler == THandler::Remote && mark == ComputerMark() && FRemote) return *FRemote;
  return FPerson;
}

void TGame::NewGame() {
  if (FMoveInProgress) return;
  FGameLevel = FLevel == TLevel::Master && !MasterReady() ? TLevel::Learning : FLevel;
  // A reference into the record: ComputerMark() reads the same field, so the opener must be
  // settled before any player below is told its mark.
  uint8_t& first = FRecord.ComputerFirst;
  switch (FStartMode) {
    case TStartMode::Person: first = 0; break;
    case TStartMode::Computer: first = 1; break;
    case TStartMode::Random: first = uint8_t(FRandom.Below(2)); break;
    // Turns round what the last game left in the record, so the field must survive between games.
    case TStartMode::Alternately: first = uint8_t(first ^ 1); break;
    case TStartMode::TwoPlayers: first = 0; break;
    default: break;
  }
  // "Мастер" draws its variation when a game at its level begins (and only
  // then, so that the learning level's draws stay as they were).
  if (FGameLevel == TLevel::Master)
    FMaster.NewGame(ComputerMark());
  else
    FMaster.Leave();
  // Relies on the numbering of TStartMode: modes 0 to 3 are the ones with the computer as a side.
  if (FStartMode <= TStartMode::Alternately) FHandler = THandler::AgainstComputer;
  if (FStartMode == TStartMode::TwoPlayers) FHandler = THandler::TwoPlayers;
  FLearner.NewGame(ComputerMark());
  // The other levels draw nothing here but "Знаток", its variation.
  if (FGameLevel != TLevel::Learning && FGameLevel != TLevel::Master) Computer().NewGame(ComputerMark());
  FBoard.Clear();
  FRecord.MoveNo = 0;
  FTakeBacks = 0;
  FRedoSteps.clear();
  FEvents.BoardReset(FBoard.Position(), true);
  if (first == 1) ComputerTurn();
}

void TGame::NewRemoteGame(TPlayer& remote, uint8_t remoteMark) {
  if (FMoveInProgress) return;
  FHandler = THandler::Remote;
  FRemote = &remote;
  FGameLevel = TLevel::Learning;
  // ComputerMark() now yields the remote side's mark, so Seat finds that player by the same test
  // as the computer.
  FRecord.ComputerFirst = remoteMark == 1 ? 1 : 0;
  FMaster.Leave();
  FBoard.Clear();
  FRecord.MoveNo = 0;
  FTakeBacks = 0;
  FRedoSteps.clear();
  remote.NewGame(remoteMark);
  FEvents.BoardReset(FBoard.Position(), true);
}

TRefusal TGame::Check(uint8_t cell) const {
  if (FMoveInProgress) return TRefusal::Busy;
  if (FBoard.Over()) return TRefusal::GameOver;
  // Must precede the CellAt test, which may then count on a cell from 0 to 63.
  if (cell > 63) return TRefusal::NoCell;
  if (FBoard.Position().CellAt(cell) != 0) return TRefusal::Occupied;
  if (FHandler == THandler::AgainstComputer && FBoard.Position().SideToMove() == ComputerMark())
    return TRefusal::NotYourTurn;
  return TRefusal::None;
}

TMoveOutcome TGame::Play(uint8_t cell) {
  TMoveOutcome outcome;
  // How the game stands, its line worked out once.
  auto stand = [&] {
    outcome.End = FBoard.End();
    outcome.Winner = FBoard.Winner();
    outcome.Line = outcome.Winner ? FBoard.WinningCells() : 0;
  };
  outcome.Refused = Check(cell);
  if (outcome.Refused == TRefusal::None) {
    // Input that the window delivers while this move is in progress (its
    // pending events run in the middle of it) must not touch the game.
    TFlagGuard busy(FMoveInProgress);
    FRedoSteps.clear();
    FBoard.Play(cell);
    FEvents.MarkPlayed(FBoard.Position(), cell, true);
    if (FRecord.OpenEntry(FRecord.PositionAfterLast())) {
      FRecord.History[FRecord.MoveNo].Move = cell;
      // A full board without a line still passes, so the other player hears of the last move
      // though no turn follows.
      if (FBoard.End() != TGameEnd::Win) {
        const uint8_t next = FBoard.Position().SideToMove();
        TPlayer& player = Seat(next);
        player.OpponentMoved(FRecord, FRecord.MoveNo, FBoard.Position());
        const uint8_t before = FRecord.MoveNo;
        if (FRecord.MoveNo < 64) TurnOf(player, next);
        // TurnOf may add nothing, as when the player waits; only a grown MoveNo proves a reply.
        // With 3 before and 4 after, the reply is History[4].Move.
        if (FRecord.MoveNo > before) outcome.Reply = FRecord.History[FRecord.MoveNo].Move;
      }
      stand();
      // The flag is still set here, so a listener that calls NewGame from GameEnded is ignored.
      if (FBoard.Over()) EndGame(outcome.Line);
      return outcome;
    }
  }
  stand();
  return outcome;
}

void TGame::EndGame(uint64_t line) {
  const uint8_t winner = FBoard.Winner();
  Seat(1).GameEnded(FRecord, FBoard.Position(), winner);
  // Two people on one board share one player object, which must hear of the end only once.
  if (&Seat(2) != &Seat(1)) Seat(2).GameEnded(FRecord, FBoard.Position(), winner);
  FEvents.GameEnded(FBoard.Position(), winner, line);
}

bool TGame::HumanHasMoved() const {
  // If the computer opened, its first move does not count: MoveNo 1 gives false, 2 gives true.
  return FTakeBacks > 0 || FRecord.MoveNo > (FHandler == THandler::AgainstComputer ? FRecord.ComputerFirst : 0);
}

std::vector<uint8_t> TGame::MovesPlayed() const {
  std::vector<uint8_t> moves;
  for (int i = 1; i <= FRecord.MoveNo; ++i) moves.push_back(FRecord.History[i].Move);
  return moves;
}

void TGame::TakeBack() {
  if (FMoveInProgress || !CanTakeBack()) return;
  const uint8_t moveNo = FRecord.MoveNo;
  uint8_t k = 1;
  // Odd moves are the opener's. If the computer opened and the person won with move 8, 1 differs
  // from 8 % 2, so k is 0 and only move 8 goes; had the computer won with move 9, k would be 1 and
  // moves 8 and 9 would go.
  if (FBoard.Position().GameOver) k = FRecord.ComputerFirst == moveNo % 2 ? 1 : 0;
  FBoard.SetUp(FRecord.History[moveNo - k].Before, NoCell);
  FRecord.MoveNo = uint8_t(moveNo - k - 1);
  FRedoSteps.push_back(uint8_t(k + 1));
  ++FTakeBacks;
  FEvents.BoardReset(FBoard.Position(), false);
}

void TGame::Redo() {
  if (FMoveInProgress || !CanRedo()) return;
  TFlagGuard busy(FMoveInProgress);
  const uint8_t steps = FRedoSteps.back();
  FRedoSteps.pop_back();
  // The entries above MoveNo are the moves taken back, untouched since:
  // their Learn flags and nodes go down with them as they were decided.
  for (uint8_t i = 0; i < steps; ++i) {
    const uint8_t cell = FRecord.History[FRecord.MoveNo + 1].Move;
    FBoard.Play(cell);
    // Steps MoveNo directly instead of calling OpenEntry, since the entry is already filled in.
    ++FRecord.MoveNo;
    FEvents.MarkPlayed(FBoard.Position(), cell, false);
  }
  // The players heard of this end when the game first reached it: the
  // learning learnt then, and "Мастер" remembered the game once.
  const uint8_t winner = FBoard.Winner();
  if (FBoard.Over()) FEvents.GameEnded(FBoard.Position(), winner, winner ? FBoard.WinningCells() : 0);
}

void TGame::ComputerTurn() { TurnOf(Computer(), ComputerMark()); }

void TGame::TurnOf(TPlayer& player, uint8_t mark) {
  if (player.Waits()) return;
  FLastStage = TStage::None;
  // Only for a running game with an empty cell; the controller never asks otherwise.
  if (FBoard.Over() || FRecord.MoveNo >= 64) return;
  // Copied because playing the move changes the board, while the record needs the position it was
  // made from.
  const TPosition before = FBoard.Position();
  const TPlayerMove move = player.Move(before, mark);
  // The board comes first: a refused move leaves the record untouched and the stage at None.
  if (!FBoard.Play(move.Cell)) return;
  FRecord.OpenEntry(before);
  FRecord.History[FRecord.MoveNo].Move = move.Cell;
  FRecord.History[FRecord.MoveNo].Learn = move.Learn;
  FLastStage = move.Stage;
  FEvents.MarkPlayed(FBoard.Position(), move.Cell, false);
}

bool TGame::Enter(uint8_t cell, bool learnAtWin) {
  if (FBoard.Over() || cell > 63 || FBoard.Position().CellAt(cell) != 0) return false;
  // Tried before anything else changes, so a full record leaves game and redo steps as they were.
  if (!FRecord.OpenEntry(FRecord.PositionAfterLast())) return false;
  FRedoSteps.clear();
  FRecord.History[FRecord.MoveNo].Move = cell;
  FBoard.Play(cell);
  if (FBoard.End() != TGameEnd::Win)
    ClassifyMove(FRecord.MoveNo);
  else if (learnAtWin)
    LearnFromGame();
  return true;
}

bool TGame::Undo() {
  if (FRecord.MoveNo == 0) return false;
  FRedoSteps.clear();
  // Takes back exactly one move, unlike TakeBack, and leaves nothing to redo.
  FBoard.SetUp(FRecord.History[FRecord.MoveNo].Before, NoCell);
  --FRecord.MoveNo;
  FEvents.BoardReset(FBoard.Position(), false);
  return true;
}

// The moves are not checked here: the caller must pass ones that can be played from the current
// position.
void TGame::ReplayMoves(const std::vector<uint8_t>& moves) {
  FRedoSteps.clear();
  for (uint8_t c : moves) {
    FRecord.OpenEntry(FRecord.PositionAfterLast());
    FRecord.History[FRecord.MoveNo].Move = c;
    FBoard.Play(c);
  }
}

void TGame::SetUpMoves(const std::vector<uint8_t>& moves) {
  FRecord.MoveNo = 0;
  FRedoSteps.clear();
  FLearner.ComputerLost = 0;
  TPosition p;
  for (uint8_t m : moves) {
    // The entry takes p as it stands before the move, so it must be opened before p.Play.
    if (!FRecord.OpenEntry(p)) throw std::invalid_argument("more than 64 moves");
    FRecord.History[FRecord.MoveNo].Move = m;
    if (!p.Play(m)) throw std::invalid_argument("move " + std::to_string(m) + " cannot be played");
  }
  // The board is set once, after the whole list is accepted; back() must not be called on an empty
  // list.
  FBoard.SetUp(p, moves.empty() ? NoCell : moves.back());
}

void TGame::SetUpBoard(const TPosition& position, uint8_t lastMove) {
  FRecord.MoveNo = 0;
  FRedoSteps.clear();
  FBoard.SetUp(position, lastMove);
}
