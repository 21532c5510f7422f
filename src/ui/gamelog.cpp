#include "ui/gamelog.h"

#include <QDateTime>

#include "game/game.h"

TGameLog::TGameLog(TShow Show, QString FileName) : FShow(std::move(Show)), FFileName(std::move(FileName)) {
  FGame.Started = QDateTime::currentMSecsSinceEpoch();
}

TGameLog::~TGameLog() = default;

void TGameLog::Open() {
  FArchive = std::make_unique<TArchive>(FFileName);
  if (!FArchive->Open()) Report();
}

void TGameLog::Report() {
  if (!FArchive) return;
  if (!FReported && FShow) FShow(FArchive->Error());
  FReported = true;
  // Another copy of the program may let go of the file later; any other
  // fault stays for the run, so the archive is put aside.
  if (FArchive->Fault() != TArchiveFault::Locked) FArchive.reset();
}

void TGameLog::Started() {
  FGame = TArchivedGame();
  FGame.Started = QDateTime::currentMSecsSinceEpoch();
  FTakeBacksAtEnd = -1;
}

void TGameLog::Write(const TGame& Game, TResult Result) {
  if (!FArchive) return;
  if (!FArchive->IsOpen() && !FArchive->Open()) return Report();
  FGame.Ended = QDateTime::currentMSecsSinceEpoch();
  FGame.Level = uint8_t(Game.GameLevel());  // the level the game was played at
  FGame.ComputerFirst = Game.ComputerFirst;
  FGame.Mode = Game.Handler() == THandler::TwoPlayers ? TMode::TwoPlayers : TMode::AgainstComputer;
  FGame.Moves = Game.MovesPlayed();
  FGame.TakeBacks = Game.TakeBacks;
  FGame.Result = Result;
  if (!FArchive->Record(FGame)) Report();
}

void TGameLog::Ended(const TGame& Game, uint8_t Winner) {
  const TMode mode = Game.Handler() == THandler::TwoPlayers ? TMode::TwoPlayers : TMode::AgainstComputer;
  Write(Game, ResultOf(mode, Game.ComputerFirst, Winner));
  FTakeBacksAtEnd = Game.TakeBacks;
}

void TGameLog::Left(const TGame& Game) {
  if (!Game.HumanHasMoved()) return;
  if (FTakeBacksAtEnd >= 0 && FTakeBacksAtEnd == Game.TakeBacks) return;  // stored as it ended
  Write(Game, TResult::Left);
  FTakeBacksAtEnd = Game.TakeBacks;
}

bool TGameLog::Load(std::vector<TArchivedGame>& Games) {
  Games.clear();
  if (!FArchive) return false;
  if (!FArchive->IsOpen() && !FArchive->Open()) {
    Report();
    return false;
  }
  if (FArchive->Load(Games)) return true;
  Report();
  return false;
}
