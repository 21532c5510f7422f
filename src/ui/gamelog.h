// The window's side of the game archive: it opens games.sqlite at start-up,
// writes a game when it ends or when a played game is left, and shows one
// message per run when the archive cannot be used. Play never waits for it
// beyond the busy timeout of a copy of the program writing at the same time.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "archive/archive.h"

class TGame;

class TGameLog {
public:
  using TShow = std::function<void(const QString& Text)>;
  explicit TGameLog(TShow Show, QString FileName = QStringLiteral("games.sqlite"));
  ~TGameLog();

  void Open();
  // A new game has started on the board.
  void Started();
  // The game on the board has ended: Winner 1 or 2 (the mark), 0 a draw.
  void Ended(const TGame& Game, uint8_t Winner);
  // The game on the board is being left ("Новая", "Выход"): recorded when a
  // human has moved in it and it has changed since its end, if it ended.
  void Left(const TGame& Game);

  bool Usable() const { return FArchive && FArchive->IsOpen(); }
  TArchive* Archive() const { return FArchive.get(); }  // none once put aside
  // Every archived game, oldest first; false (and the one message) on a fault.
  bool Load(std::vector<TArchivedGame>& Games);
  const QString& FileName() const { return FFileName; }

private:
  TShow FShow;
  QString FFileName;
  std::unique_ptr<TArchive> FArchive;
  bool FReported = false;
  TArchivedGame FGame;            // the game on the board as last recorded
  int FTakeBacksAtEnd = -1;       // take-backs when it last ended; -1: not ended

  void Write(const TGame& Game, TResult Result);
  void Report();
};
