// The headless host: input from a script, screenshots and text dumps, the virtual clock.
//
// A key is handed over only when the program polls an empty keyboard buffer, one at a time. Mouse events
// and the other commands run at the next keyboard or mouse poll once the keys before them are consumed.
// A click's release waits until the program has read the press. When the program keeps polling for the
// idle bound without taking an event (time in `wait` not counted), ScriptExhausted ends the run.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "machine/host/host.h"
#include "machine/host/script.h"

namespace machine {

class HeadlessHost : public Host {
 public:
  static constexpr uint64_t kIdleTicks = 2000;

  explicit HeadlessHost(std::vector<ScriptEvent> script, uint64_t idleTicks = kIdleTicks);

  void Poll(Pc& pc, PollKind kind) override;
  void Beep(Pc& pc) override;

  // True once every event of the script has been taken.
  bool Finished() const { return next_ == script_.size() && !releasePending_; }
  // How often the program sounded the speaker.
  int Beeps() const { return beeps_; }

 private:
  // Hands over what is due; true when something was taken.
  bool Dispatch(Pc& pc, PollKind kind);
  void Run(Pc& pc, const ScriptEvent& event);

  std::vector<ScriptEvent> script_;
  size_t next_ = 0;
  uint64_t idleTicks_;
  uint64_t elapsed_ = 0;  // ticks since the first poll
  std::optional<uint64_t> lastTicks_;
  uint64_t idleSince_ = 0;
  std::optional<uint64_t> waitUntil_;
  uint16_t buttonsDown_ = 0;
  bool pressSeen_ = false;       // a mouse read has followed the last press
  bool releasePending_ = false;  // a click's or release's buttons go up once the press was seen
  bool shiftHeld_ = false;
  int beeps_ = 0;
};

}  // namespace machine
