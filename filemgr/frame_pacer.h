// Paces what a long operation draws and polls to the frame rate of the window: drawing the progress of
// every file of thousands, or polling the keyboard after each, would cost more than the work itself.
#pragma once

#include <chrono>
#include <optional>

class FramePacer {
 public:
  static constexpr std::chrono::microseconds kFrame{16667};  // 60 frames a second

  // True at the first call, then once a frame has passed since it was last true.
  bool Due();

 private:
  std::optional<std::chrono::steady_clock::time_point> last_;
};
