// The window's side of the game archive: it opens games.sqlite at start-up,
// writes a game when it ends or when a played game is left, and shows one
// message per run when the archive cannot be used. A game the archive cannot
// take now is kept beside it (TRecorder) and written later, so none is lost.
// Play never waits for it beyond the busy timeout of a copy of the program
// writing at the same time; the close waits up to TRecorder::ExitWait in all.
// Kept games written in a batch that takes more than half a second show
// their progress.
#pragma once

#include <QElapsedTimer>
#include <QCoreApplication>
#include <QString>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "archive/recorder.h"

class QProgressDialog;
class TGame;

class TGameLog {
  Q_DECLARE_TR_FUNCTIONS(TGameLog)

public:
  using TShow = std::function<void(const QString& Text)>;
  explicit TGameLog(TShow Show, QString FileName = QStringLiteral("games.sqlite"));
  ~TGameLog();

  // Opens the archive and writes the games an earlier run kept.
  void Open();
  // A new game has started on the board.
  void Started();
  // The opponent of the network games that follow, as it named itself.
  void SetOpponent(const std::string& Name) { FOpponent = Name; }
  // The game on the board has ended: Winner 1 or 2 (the mark), 0 a draw.
  void Ended(const TGame& Game, uint8_t Winner);
  // The game on the board is being left ("Новая", "Выход"): recorded when a
  // human has moved in it and it has changed since its end, if it ended.
  // False when there was nothing to record.
  bool Left(const TGame& Game);
  // The program closes: the game on the board is left and every kept game
  // is written, waiting up to TRecorder::ExitWait in all for a locked
  // archive; what cannot be written stays in the pending file. Unseen: the
  // player did not ask for the close (a signal, the session's end), so no
  // window shows and what is still kept or lost is said whole, even if it
  // was said before.
  void Close(const TGame& Game, bool Unseen = false);

  bool Usable() const { return FRecorder && FRecorder->Archive().IsOpen(); }
  TArchive* Archive() const { return FRecorder ? &FRecorder->Archive() : nullptr; }
  TRecorder* Recorder() const { return FRecorder.get(); }
  // Every archived game, oldest first, after the kept ones are written;
  // false (and the one message) on a fault.
  bool Load(std::vector<TArchivedGame>& Games);
  const QString& FileName() const { return FFileName; }
  // The levels (their stored numbers) the person has beaten, as the archive
  // last said when it was opened or a game was written; none without it.
  const std::set<uint8_t>& BeatenLevels() const { return FBeaten; }

private:
  TShow FShow;
  QString FFileName;
  std::unique_ptr<TRecorder> FRecorder;
  bool FReported = false;          // the run's one message about the archive was shown
  bool FMemoryReported = false;    // ... and the one about a game kept in memory only
  TArchivedGame FGame;             // the game on the board as last recorded
  QString FKey;                    // its handle while it is kept
  int FTakeBacksAtEnd = -1;        // take-backs when it last ended; -1: not ended
  std::set<uint8_t> FBeaten;
  void ReadProgress();

  bool FUnseen = false;             // closing without a window: no progress shown
  QElapsedTimer FWriting;           // since the current writing began
  std::unique_ptr<QProgressDialog> FProgress;  // its progress, once it has taken half a second

  std::string FOpponent;
  static TMode ModeOf(const TGame& Game);
  void Write(const TGame& Game, TResult Result);
  void ShowProgress(size_t Done, size_t Total);
  QString Reason() const;
  void ReportOpen();
  void ReportKept();
  // The archive's reports since the last call: its tables recreated, a
  // damaged pending file set aside.
  void ShowPendingReport();
};
