#include "ui/gamelog.h"

#include <QDateTime>

#include "game/game.h"

TGameLog::TGameLog(TShow Show, QString FileName) : FShow(std::move(Show)), FFileName(std::move(FileName)) {
  FGame.Started = QDateTime::currentMSecsSinceEpoch();
}

TGameLog::~TGameLog() = default;

void TGameLog::Open() {
  FRecorder = std::make_unique<TRecorder>(FFileName);
  if (!FRecorder->Open()) ReportOpen();
  ShowPendingReport();
}

void TGameLog::ReportOpen() {
  if (!FReported && FShow)
    FShow(FRecorder->Archive().Error() + QStringLiteral(" ") + KeptGamesNote(FRecorder->PendingFile()));
  FReported = true;
}

void TGameLog::ReportKept() {
  const TKeep kept = FRecorder->Kept();
  if (kept == TKeep::None) return;
  bool& reported = kept == TKeep::InFile ? FReported : FMemoryReported;
  if (!reported && FShow)
    FShow(KeptGameText(FRecorder->LastFault(), FFileName, FRecorder->PendingFile(), kept == TKeep::InFile));
  reported = true;
}

void TGameLog::ShowPendingReport() {
  const QString text = FRecorder->TakePendingReport();
  if (!text.isEmpty() && FShow) FShow(text);
}

void TGameLog::Started() {
  FGame = TArchivedGame();
  FGame.Started = QDateTime::currentMSecsSinceEpoch();
  FKey.clear();  // a kept earlier game waits under its own key
  FTakeBacksAtEnd = -1;
}

void TGameLog::Write(const TGame& Game, TResult Result) {
  if (!FRecorder) return;
  FGame.Ended = QDateTime::currentMSecsSinceEpoch();
  FGame.Level = uint8_t(Game.GameLevel());  // the level the game was played at
  FGame.ComputerFirst = Game.ComputerFirst;
  FGame.Mode = Game.Handler() == THandler::TwoPlayers ? TMode::TwoPlayers : TMode::AgainstComputer;
  FGame.Moves = Game.MovesPlayed();
  FGame.TakeBacks = Game.TakeBacks();
  FGame.Result = Result;
  if (!FRecorder->Record(FGame, FKey)) ReportKept();
  ShowPendingReport();
}

void TGameLog::Ended(const TGame& Game, uint8_t Winner) {
  const TMode mode = Game.Handler() == THandler::TwoPlayers ? TMode::TwoPlayers : TMode::AgainstComputer;
  Write(Game, ResultOf(mode, Game.ComputerFirst, Winner));
  FTakeBacksAtEnd = Game.TakeBacks();
}

bool TGameLog::Left(const TGame& Game) {
  if (!Game.HumanHasMoved()) return false;
  if (FTakeBacksAtEnd >= 0 && FTakeBacksAtEnd == Game.TakeBacks()) return false;  // stored as it ended
  Write(Game, TResult::Left);
  FTakeBacksAtEnd = Game.TakeBacks();
  return true;
}

void TGameLog::Close(const TGame& Game) {
  if (!FRecorder) return;
  FRecorder->Archive().SetBusyTimeout(TRecorder::ExitWait);
  // Left writes what waits before the game; otherwise it is written here.
  if (!Left(Game) && !FRecorder->Flush()) ReportKept();
  ShowPendingReport();
  if (FRecorder->InMemory() > 0 && FShow)
    FShow(LostGamesText(FRecorder->InMemory(), FFileName, FRecorder->PendingFile()));
}

bool TGameLog::Load(std::vector<TArchivedGame>& Games) {
  Games.clear();
  if (!FRecorder) return false;
  if (!FRecorder->Ready()) {
    ReportOpen();
    return false;
  }
  // Kept games first, so the statistics show them; a failure leaves them kept.
  FRecorder->Flush();
  ShowPendingReport();
  if (FRecorder->Archive().Load(Games)) return true;
  if (!FReported && FShow) FShow(FRecorder->Archive().Error());
  FReported = true;
  return false;
}
