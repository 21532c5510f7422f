#include "progress.h"

#include <cstdio>
#include <unistd.h>

TProgress::TProgress(std::size_t total)
    : Total(total), Enabled(::isatty(STDERR_FILENO) == 1), Start(std::chrono::steady_clock::now()), LastDraw(Start) {}

TProgress::~TProgress() {
  if (Shown) std::fprintf(stderr, "\r\033[K");
}

void TProgress::Update(std::size_t done) {
  if (!Enabled) return;
  const auto now = std::chrono::steady_clock::now();
  if (Shown && done < Total && now - LastDraw < std::chrono::milliseconds(200)) return;
  LastDraw = now;
  const double seconds = std::chrono::duration<double>(now - Start).count();
  const double rate = seconds > 0 ? double(done) / seconds : 0.0;
  const double left = rate > 0 ? double(Total - done) / rate : 0.0;
  std::fprintf(stderr, "\r\033[K%zu/%zu games  %.1f games/s  %.0f s left", done, Total, rate, left);
  std::fflush(stderr);
  Shown = true;
}
