// The window host: SDL2 shows mode 12h or the text screen scaled by a whole factor; the graphics pointer
// is the window's own cursor, so moving the mouse draws no frame, and the text-mode pointer is drawn into
// the image; it takes keys and the mouse, sounds the beep, presents at most 60 frames a second
// and only when the image changed, and sleeps while a program polls and nothing happens.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "machine/host/host.h"
#include "machine/host/screen.h"

union SDL_Event;

namespace machine {

class SdlWindow : public Host {
 public:
  // The open window, or nullptr with `error` set when there is no display.
  static std::unique_ptr<SdlWindow> Open(std::string& error);
  ~SdlWindow() override;

  void Poll(Pc& pc, PollKind kind) override;
  void Beep(Pc& pc) override;
  // True while the speaker sounds a beep; the sound device is closed in between.
  bool Sounding() const;
  // Makes the window's image from the screen and presents it now (Poll does when the screen changed).
  void Present(Pc& pc);

 private:
  struct Sdl;
  explicit SdlWindow(std::unique_ptr<Sdl> sdl);
  bool Handle(Pc& pc, const SDL_Event& event);  // true when it was input
  void Key(Pc& pc, const SDL_Event& event);
  void Text(Pc& pc, const char* utf8);
  void MouseAt(Pc& pc, int x, int y);
  bool ImageChanged(Pc& pc);
  // Shows the graphics pointer as the window's own cursor, or hides the cursor where the pointer is not
  // shown or is drawn into the image; true when the cursor shows it.
  bool ShowCursor(Pc& pc);
  void SendSmokeKeys();

  std::unique_ptr<Sdl> sdl_;
  IndexedImage image_;
  std::vector<uint32_t> argb_;
  std::vector<uint8_t> lastText_;
  uint64_t lastGeneration_ = ~uint64_t{0};
  bool lastShowsText_ = false;
  int lastMouseX_ = -1, lastMouseY_ = -1;
  bool lastPointerVisible_ = false;
  uint32_t lastCursor_ = 0;  // the text cursor's position and type
  bool dirty_ = true;
  std::chrono::steady_clock::time_point lastPresent_;
  std::chrono::steady_clock::time_point lastPump_;
  uint64_t frames_ = 0;
  int idlePolls_ = 0;
  std::string smokeKeys_;  // ORBA_SMOKE_KEYS: key names sent as window events after the first frame
};

}  // namespace machine
