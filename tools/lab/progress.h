// The progress line of long runs: games done, rate and time left, redrawn in
// place on stderr, and only when stderr is a terminal.
#pragma once

#include <chrono>
#include <cstddef>

class TProgress {
public:
  explicit TProgress(std::size_t total);  // shows nothing unless stderr is a terminal
  ~TProgress();                           // clears the line
  void Update(std::size_t done);

private:
  std::size_t Total;
  bool Enabled;
  bool Shown = false;
  std::chrono::steady_clock::time_point Start, LastDraw;
};
