/*
 * Measures on the steady clock, so setting the system time cannot disturb the pacing.
 */
#include "filemgr/frame_pacer.h"

bool FramePacer::Due() {
  const auto now = std::chrono::steady_clock::now();
  if (last_ && now - *last_ < kFrame) return false;
  last_ = now;
  return true;
}
