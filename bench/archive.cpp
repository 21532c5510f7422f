// Recording one game in games.sqlite at the end of a game: an empty archive
// and one with 10,000 games, by the archive alone and as the window records
// it (TRecorder: a look for kept games first). The end of a game should not
// wait 5 ms. Writing 20,000 kept games at start should take under 2 s.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "archive/archive.h"
#include "archive/recorder.h"

namespace {

TArchivedGame SampleGame(int i) {
  TArchivedGame game;
  game.Started = 1'700'000'000'000 + int64_t(i) * 600'000;
  game.Ended = game.Started + 90'000;
  game.ComputerFirst = uint8_t(i % 2);
  for (uint8_t c : {21, 42, 0, 63, 22, 5, 38, 54, 15, 48, 1, 2, 3}) game.Moves.push_back(uint8_t((c + i) % 64));
  game.Result = TResult(i % 4);
  return game;
}

void BM_RecordGame(benchmark::State& state) {
  QTemporaryDir dir;
  TArchive archive(dir.filePath(QStringLiteral("games.sqlite")));
  if (!archive.Open()) {
    state.SkipWithError(archive.Error().toStdString().c_str());
    return;
  }
  for (int i = 0; i < state.range(0); ++i) {
    TArchivedGame game = SampleGame(i);
    archive.Record(game);
  }
  int i = 0;
  for (auto _ : state) {
    TArchivedGame game = SampleGame(i++);
    if (!archive.Record(game)) state.SkipWithError("record failed");
  }
}
BENCHMARK(BM_RecordGame)->Arg(0)->Arg(10000)->Unit(benchmark::kMillisecond);

// The archive free and nothing kept: what the end of a game costs the window.
void BM_RecordGameKeepingNone(benchmark::State& state) {
  QTemporaryDir dir;
  TRecorder recorder(dir.filePath(QStringLiteral("games.sqlite")));
  if (!recorder.Open()) {
    state.SkipWithError(recorder.Archive().Error().toStdString().c_str());
    return;
  }
  for (int i = 0; i < state.range(0); ++i) {
    TArchivedGame game = SampleGame(i);
    recorder.Archive().Record(game);
  }
  int i = 0;
  for (auto _ : state) {
    TArchivedGame game = SampleGame(i++);
    if (!recorder.Record(game)) state.SkipWithError("the game was kept");
  }
}
BENCHMARK(BM_RecordGameKeepingNone)->Arg(0)->Arg(10000)->Unit(benchmark::kMillisecond);

// A start that finds Arg(0) kept games in the pending file, as a long run
// against a locked archive leaves it, and writes them all.
void BM_WriteKeptGames(benchmark::State& state) {
  std::vector<TKeptGame> kept;
  for (int i = 0; i < state.range(0); ++i) kept.push_back({QStringLiteral("k%1").arg(i), SampleGame(i)});
  const QByteArray text = KeptGamesToText(kept);
  for (auto _ : state) {
    state.PauseTiming();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("games.sqlite"));
    QFile pending(file + QStringLiteral(".pending"));
    if (!pending.open(QIODevice::WriteOnly) || pending.write(text) != text.size()) return state.SkipWithError("no pending file");
    pending.close();
    TRecorder recorder(file);
    state.ResumeTiming();
    if (!recorder.Open() || recorder.Kept() != TKeep::None) state.SkipWithError("kept games were left");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WriteKeptGames)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

// A review of a long game as the statistics keep it: three marks with chains.
TStoredReview SampleReview(int64_t id) {
  TStoredReview review;
  review.GameId = id;
  for (int i = 0; i < 40; ++i) review.Moves.push_back(uint8_t((i * 37 + id) % 64));
  review.Nodes = 100000;
  for (int ply : {11, 20, 20})
    review.Marks.push_back({ply, ply == 11 ? TStoredMarkKind::MissedWin : TStoredMarkKind::Fatal, false,
                            {{17, 18, 5, 6, 22, 23, 40}, (1ull << 38) | (1ull << 54), false}, 9});
  review.Marks[2].Kind = TStoredMarkKind::MissedWin;
  return review;
}

// Storing the review at its end, and loading every review when the
// statistics open, over Arg(0) reviewed games.
void BM_StoreReview(benchmark::State& state) {
  QTemporaryDir dir;
  TArchive archive(dir.filePath(QStringLiteral("games.sqlite")));
  if (!archive.Open()) return state.SkipWithError(archive.Error().toStdString().c_str());
  for (int i = 0; i < state.range(0); ++i) archive.StoreReview(SampleReview(i + 1));
  int64_t id = state.range(0);
  for (auto _ : state)
    if (!archive.StoreReview(SampleReview(++id))) state.SkipWithError("store failed");
}
BENCHMARK(BM_StoreReview)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_LoadReviews(benchmark::State& state) {
  QTemporaryDir dir;
  TArchive archive(dir.filePath(QStringLiteral("games.sqlite")));
  if (!archive.Open()) return state.SkipWithError(archive.Error().toStdString().c_str());
  for (int i = 0; i < state.range(0); ++i) archive.StoreReview(SampleReview(i + 1));
  std::map<int64_t, TStoredReview> reviews;
  for (auto _ : state) {
    if (!archive.LoadReviews(reviews)) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(reviews.size());
  }
}
BENCHMARK(BM_LoadReviews)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The SQL driver is a plugin, and plugins need the application object.
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
