// One copy of the program's recording, as a process of its own: records
// Count games tagged with Tag (the level) into Archive, one line per game on
// standard output ("stored" or "kept"), then writes whatever it kept before
// it ends. Used by the test of two copies recording at once.
//   record_games ARCHIVE TAG COUNT BUSY_MS
#include <QCoreApplication>
#include <QThread>
#include <cstdio>
#include <cstdlib>

#include "archive/recorder.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 5) {
    std::fprintf(stderr, "usage: record_games ARCHIVE TAG COUNT BUSY_MS\n");
    return 2;
  }
  const int tag = std::atoi(argv[2]), count = std::atoi(argv[3]);
  TRecorder recorder(QString::fromLocal8Bit(argv[1]));
  recorder.Archive().SetBusyTimeout(std::atoi(argv[4]));
  recorder.Open();
  for (int i = 0; i < count; ++i) {
    TArchivedGame game;
    game.Started = 1'700'000'000'000 + int64_t(i) * 60'000;
    game.Ended = game.Started + 30'000;
    game.Level = uint8_t(tag);
    game.Moves = {uint8_t(i % 64), uint8_t((i + 21) % 64)};
    game.Result = TResult::Left;
    std::printf("%s\n", recorder.Record(game) ? "stored" : "kept");
    std::fflush(stdout);
  }
  for (int tries = 0; !recorder.Flush(); ++tries) {
    if (tries == 600) return 1;
    QThread::msleep(50);
  }
  std::printf("done\n");
  return 0;
}
