/*
 * Records the game on the board in the archive and tells the player when that fails. Open creates
 * the recorder; until then Write, Close and Load return at once. Ended and Left both go through
 * Write, which fills FGame and hands it over with FKey, and Started resets both for the next game.
 * Faults reach the player through FShow, with FReported and FMemoryReported holding back repeats.
 */
#include "ui/gamelog.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QProgressDialog>

#include "game/game.h"

TGameLog::TGameLog(TShow Show, QString FileName) : FShow(std::move(Show)), FFileName(std::move(FileName)) {
  // Gives the first game a start time even if it is recorded before Started has been called.
  FGame.Started = QDateTime::currentMSecsSinceEpoch();
}

TGameLog::~TGameLog() = default;

void TGameLog::Open() {
  FRecorder = std::make_unique<TRecorder>(FFileName);
  // Set before Open, because writing the games kept by an earlier run already reports its progress
  // through this callback.
  FRecorder->SetProgress([this](size_t Done, size_t Total) { ShowProgress(Done, Total); });
  // ShowProgress measures its half second from here. Without a restart before each writing, the
  // time since an earlier one would count and the window would flash up at once.
  FWriting.start();
  const bool open = FRecorder->Open();
  // Takes the progress window away before a message can come up.
  FProgress.reset();
  if (!open) ReportOpen();
  ShowPendingReport();
  ReadProgress();
}

void TGameLog::ReadProgress() {
  // A failed reading keeps what was known: it is no reason to take a mark away.
  std::set<uint8_t> beaten;
  if (FRecorder && FRecorder->Archive().IsOpen() && FRecorder->Archive().LoadBeatenLevels(beaten)) FBeaten = beaten;
}

void TGameLog::ShowProgress(size_t Done, size_t Total) {
  // Calls in the first 500 ms show nothing, so a short writing passes without a window; a call at
  // 700 ms creates it.
  if (FUnseen || FWriting.elapsed() < 500) return;
  if (!FProgress) {
    FProgress = std::make_unique<QProgressDialog>();
    FProgress->setWindowTitle(TGameLog::tr("Зорвель"));
    FProgress->setCancelButton(nullptr);
    // The half second has been waited for already; the dialog's own delay would come on top of it.
    FProgress->setMinimumDuration(0);
    FProgress->setRange(0, int(Total));
    FProgress->show();
  }
  FProgress->setLabelText(TGameLog::tr("Записываю отложенные партии: %1 из %2").arg(Done).arg(Total));
  FProgress->setValue(int(Done));
  // Lets the window paint while the writing holds the event loop, yet keeps clicks and keys out,
  // so the player cannot start anything in the middle of it.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Uses the recorder unchecked, so it may be called only after Open has created it.
QString TGameLog::Reason() const { return ArchiveReason(FRecorder->LastFault(), FRecorder->LastDetail()); }

void TGameLog::ReportOpen() {
  const TArchive& archive = FRecorder->Archive();
  if (!FReported && FShow) {
    // A locked or full archive is tried again at every game: play goes on
    // with it, not without it.
    const bool retried = archive.Fault() == TArchiveFault::Locked || archive.Fault() == TArchiveFault::Full;
    const QString said = retried ? TGameLog::tr("Архив партий %1 недоступен: %2.")
                                       .arg(FileAndFolder(FFileName), ArchiveReason(archive.Fault(), archive.Detail()))
                                 : archive.Error();
    FShow(said + QStringLiteral(" ") + KeptGamesNote(FRecorder->PendingFile(), FRecorder->PendingFault()));
  }
  FReported = true;
}

void TGameLog::ReportKept() {
  const TKeep kept = FRecorder->Kept();
  if (kept == TKeep::None) return;
  // A game kept in the file shares its flag with the archive's own message, while one held only in
  // memory has a separate flag. So a player who has already heard that the archive is locked is
  // still told once that a game may be lost.
  bool& reported = kept == TKeep::InFile ? FReported : FMemoryReported;
  if (!reported && FShow)
    FShow(KeptGameText(Reason(), FFileName, FRecorder->PendingFile(), kept == TKeep::InFile, FRecorder->PendingFault()));
  reported = true;
}

void TGameLog::ShowPendingReport() {
  for (const QString& text : {FRecorder->Archive().TakeSchemaReport(), FRecorder->TakePendingReport()})
    if (!text.isEmpty() && FShow) FShow(text);
}

void TGameLog::Started() {
  FGame = TArchivedGame();
  FGame.Started = QDateTime::currentMSecsSinceEpoch();
  FKey.clear();  // a kept earlier game waits under its own key
  FTakeBacksAtEnd = -1;
}

TMode TGameLog::ModeOf(const TGame& Game) {
  switch (Game.Handler()) {
    case THandler::TwoPlayers: return TMode::TwoPlayers;
    case THandler::Remote: return TMode::Network;
    default: return TMode::AgainstComputer;
  }
}

void TGameLog::Write(const TGame& Game, TResult Result) {
  if (!FRecorder) return;
  FGame.Ended = QDateTime::currentMSecsSinceEpoch();
  FGame.Level = uint8_t(Game.GameLevel());  // the level the game was played at
  FGame.ComputerFirst = Game.Record().ComputerFirst;
  FGame.Mode = ModeOf(Game);
  // FOpponent stays set after a network game, so it is left out for the other modes.
  FGame.Opponent = FGame.Mode == TMode::Network ? FOpponent : std::string();
  FGame.Moves = Game.MovesPlayed();
  FGame.TakeBacks = Game.TakeBacks();
  FGame.Result = Result;
  FWriting.start();
  // FGame and FKey still hold what the previous writing of this same game left in them; only
  // Started clears them.
  const bool stored = FRecorder->Record(FGame, FKey);
  FProgress.reset();
  if (!stored) ReportKept();
  ShowPendingReport();
  // The beaten levels are read again only when the archive has taken something new.
  if (stored) ReadProgress();
}

void TGameLog::Ended(const TGame& Game, uint8_t Winner) {
  Write(Game, ResultOf(ModeOf(Game), Game.Record().ComputerFirst, Winner));
  FTakeBacksAtEnd = Game.TakeBacks();
}

bool TGameLog::Left(const TGame& Game) {
  if (!Game.HumanHasMoved()) return false;
  // The count of take-backs is the sign of change: a game that ended at 2 and still stands at 2 is
  // not written again, while at 3 it is written anew as left.
  if (FTakeBacksAtEnd >= 0 && FTakeBacksAtEnd == Game.TakeBacks()) return false;  // stored as it ended
  Write(Game, TResult::Left);
  // Remembered here too, so a second Left without a further take-back records nothing.
  FTakeBacksAtEnd = Game.TakeBacks();
  return true;
}

void TGameLog::Close(const TGame& Game, bool Unseen) {
  if (!FRecorder) return;
  FUnseen = Unseen;
  // Both limits are set before anything is written, so the Left or Flush below already runs under
  // them.
  FRecorder->Archive().SetBusyTimeout(TRecorder::ExitWait);
  FRecorder->SetDeadline(QDeadlineTimer(TRecorder::ExitWait));
  // What was said during the run may not have been seen: the summary below says it.
  if (Unseen) FReported = FMemoryReported = true;
  // Left writes what waits before the game; otherwise it is written here.
  FWriting.start();
  // Left comes first and, when it has written the game, Flush is skipped by the short-circuit.
  // Flush runs only when the board had nothing to record.
  if (!Left(Game) && !FRecorder->Flush()) ReportKept();
  FProgress.reset();
  ShowPendingReport();
  if (!FShow) return;
  // Games held in memory end with the program, so this is said at every close; games in the file
  // are mentioned only at an unseen one.
  if (FRecorder->InMemory() > 0)
    FShow(LostGamesText(FRecorder->InMemory(), FFileName, Reason(), FRecorder->PendingFile(),
                        FRecorder->PendingFault()));
  if (Unseen && FRecorder->InFile() > 0)
    FShow(KeptAtExitText(FRecorder->InFile(), FFileName, Reason(), FRecorder->PendingFile()));
}

bool TGameLog::Load(std::vector<TArchivedGame>& Games) {
  // Cleared first, so the early returns leave the caller with an empty list and not an old one.
  Games.clear();
  if (!FRecorder) return false;
  if (!FRecorder->Ready()) {
    ReportOpen();
    return false;
  }
  // Kept games first, so the statistics show them; a failure leaves them kept.
  FWriting.start();
  FRecorder->Flush();
  FProgress.reset();
  ShowPendingReport();
  if (FRecorder->Archive().Load(Games)) return true;
  // The games are still written; only this reading failed.
  if (!FReported && FShow)
    FShow(TGameLog::tr("Архив партий %1 не прочитан: %2.")
              .arg(FileAndFolder(FFileName), ArchiveReason(FRecorder->Archive().Fault(), FRecorder->Archive().Detail())));
  FReported = true;
  return false;
}
