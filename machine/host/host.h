// What the machine needs from its host: input events, presenting the image, the speaker and sleeping.
// Implemented by the SDL window and by the headless script runner.
#pragma once

#include <cstdint>

namespace machine {

class Pc;

enum class PollKind { kKeyboard, kMouse, kTimer };

class Host {
 public:
  virtual ~Host() = default;
  // Called by the machine on every poll of the keyboard, the mouse or the timer. The host feeds input
  // into the machine, presents a changed image, and, when nothing has happened, may sleep until the next
  // event or tick. May throw ScriptExhausted.
  virtual void Poll(Pc& pc, PollKind kind) = 0;
  virtual void Beep(Pc&) {}
};

// Thrown by a host's Poll when the user ends the run by closing the window. Caught by the application.
struct HostClosed {};

// A host that does nothing: for tests that drive the machine directly.
class NullHost : public Host {
 public:
  void Poll(Pc&, PollKind) override {}
};

}  // namespace machine
