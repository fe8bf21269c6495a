#include "machine/host/sdl_window.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

#include "machine/bios/keys.h"
#include "machine/host/cp437.h"
#include "machine/host/sdl_library.h"
#include "machine/pc.h"

namespace machine {

namespace {

constexpr auto kFrameInterval = std::chrono::microseconds(1000000 / 60);
// Taking events from the window system costs more than a poll; a program that polls in a loop gets them
// this often.
constexpr auto kPumpInterval = std::chrono::milliseconds(1);
// Polls in a row that see nothing new before the window sleeps until the next event or tick: a program
// that polls in a loop is waiting, and a few polls a tick cost nothing.
constexpr int kIdlePollsBeforeSleep = 64;
constexpr int kAudioRate = 44100;
constexpr int kAudioSamples = 1024;  // the device's buffer
constexpr int kBeepHertz = 880;
constexpr int kBeepMillis = 120;

// SDL2, loaded when the first window opens.
const SdlLibrary* sdl2 = nullptr;

// Keys with names of their own in machine/bios/keys.h.
struct NamedSdlKey {
  SDL_Keycode code;
  const char* name;
};
constexpr NamedSdlKey kNamedKeys[] = {
    {SDLK_RETURN, "Enter"},
    {SDLK_ESCAPE, "Esc"},
    {SDLK_TAB, "Tab"},
    {SDLK_BACKSPACE, "Backspace"},
    {SDLK_UP, "Up"},
    {SDLK_DOWN, "Down"},
    {SDLK_LEFT, "Left"},
    {SDLK_RIGHT, "Right"},
    {SDLK_PAGEUP, "PgUp"},
    {SDLK_PAGEDOWN, "PgDn"},
    {SDLK_HOME, "Home"},
    {SDLK_END, "End"},
    {SDLK_INSERT, "Ins"},
    {SDLK_DELETE, "Del"},
    {SDLK_F1, "F1"},
    {SDLK_F2, "F2"},
    {SDLK_F3, "F3"},
    {SDLK_F4, "F4"},
    {SDLK_F5, "F5"},
    {SDLK_F6, "F6"},
    {SDLK_F7, "F7"},
    {SDLK_F8, "F8"},
    {SDLK_F9, "F9"},
    {SDLK_F10, "F10"},
    {SDLK_KP_0, "Keypad0"},
    {SDLK_KP_1, "Keypad1"},
    {SDLK_KP_2, "Keypad2"},
    {SDLK_KP_3, "Keypad3"},
    {SDLK_KP_4, "Keypad4"},
    {SDLK_KP_5, "Keypad5"},
    {SDLK_KP_6, "Keypad6"},
    {SDLK_KP_7, "Keypad7"},
    {SDLK_KP_8, "Keypad8"},
    {SDLK_KP_9, "Keypad9"},
    {SDLK_KP_PERIOD, "Keypad."},
    {SDLK_KP_PLUS, "Keypad+"},
    {SDLK_KP_MINUS, "Keypad-"},
    {SDLK_KP_MULTIPLY, "Keypad*"},
    {SDLK_KP_DIVIDE, "Keypad/"},
    {SDLK_KP_ENTER, "KeypadEnter"},
    {SDLK_SPACE, "Space"},
    {SDLK_PAUSE, "Break"},

};

const NamedSdlKey* FindKey(SDL_Keycode code) {
  for (const NamedSdlKey& key : kNamedKeys) {
    if (key.code == code) return &key;
  }
  return nullptr;
}

// Ctrl and the left Alt make commands of character keys; the right Alt is AltGr on many layouts and types.
constexpr int kCommandModifiers = KMOD_CTRL | KMOD_LALT;

bool IsKeypadDigit(SDL_Keycode code) {
  return (code >= SDLK_KP_1 && code <= SDLK_KP_0) || code == SDLK_KP_PERIOD;
}

bool TypesCharacter(SDL_Keycode code) {
  return code == SDLK_SPACE || code == SDLK_KP_PLUS || code == SDLK_KP_MINUS || code == SDLK_KP_MULTIPLY ||
         code == SDLK_KP_DIVIDE || IsKeypadDigit(code);
}

uint8_t ShiftFlags(SDL_Keymod mod) {
  uint8_t flags = 0;
  if (mod & KMOD_RSHIFT) flags |= shift::kRightShift;
  if (mod & KMOD_LSHIFT) flags |= shift::kLeftShift;
  if (mod & KMOD_CTRL) flags |= shift::kCtrl;
  if (mod & KMOD_ALT) flags |= shift::kAlt;
  return flags;
}

// Decodes one UTF-8 character at `text`, moving past it.
char32_t NextCodePoint(const char*& text) {
  const auto lead = static_cast<unsigned char>(*text++);
  const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
  char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
  for (int i = 0; i < extra && *text != '\0'; ++i) {
    code = code << 6 | (static_cast<unsigned char>(*text++) & 0x3F);
  }
  return code;
}

// The code page 437 character for a typed code point; 0 when it has none.
uint8_t ToCp437(char32_t code) {
  if (code >= 0x20 && code < 0x7F) return static_cast<uint8_t>(code);
  auto found = std::find(kCp437.begin() + 0x80, kCp437.end(), code);
  return found == kCp437.end() ? 0 : static_cast<uint8_t>(found - kCp437.begin());
}

// The graphics pointer made from the driver's masks at the window's scale: black and white opaque, the
// pixels that show the screen clear (a cursor cannot invert, so those are black).
SDL_Cursor* MakeCursor(const GraphicsPointerShape& shape, int scale) {
  const int size = kPointerSize * scale;
  SDL_Surface* surface = sdl2->CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  for (int y = 0; y < size; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < size; ++x) {
      const PointerPixel pixel = GraphicsPointerPixel(shape, x / scale, y / scale);
      row[x] = pixel == PointerPixel::kScreen  ? 0
               : pixel == PointerPixel::kWhite ? 0xFF000000 | screen::kPalette[15]
                                               : 0xFF000000 | screen::kPalette[0];
    }
  }
  SDL_Cursor* cursor = sdl2->CreateColorCursor(surface, shape.hotX * scale, shape.hotY * scale);
  sdl2->FreeSurface(surface);
  return cursor;
}

}  // namespace

struct SdlWindow::Sdl {
  ~Sdl() {
    if (audio != 0) sdl2->CloseAudioDevice(audio);
    if (cursor) sdl2->FreeCursor(cursor);
    if (texture) sdl2->DestroyTexture(texture);
    if (renderer) sdl2->DestroyRenderer(renderer);
    if (window) sdl2->DestroyWindow(window);
    sdl2->Quit();
  }
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int textureHeight = 0;
  SDL_Cursor* cursor = nullptr;  // the graphics pointer as the window's cursor, at `cursorScale`
  int cursorScale = 0;
  bool cursorFailed = false;    // the window system took no cursor of ours: the pointer goes into the image
  bool cursorShown = false;     // hidden from the start until a program shows the pointer
  bool soundReady = false;      // the host can sound: its sound device opened, or was not tried yet
  SDL_AudioDeviceID audio = 0;  // open only while a beep sounds: an open device costs CPU all along
};

std::unique_ptr<SdlWindow> SdlWindow::Open(std::string& error) {
  sdl2 = LoadSdlLibrary(error);
  if (!sdl2) return nullptr;
  // The window's own pixels come straight from the window system (shared memory under X11), not through
  // a GL texture that would load a software GL on a display without a GPU.
  sdl2->SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (sdl2->Init(SDL_INIT_VIDEO) != 0) {
    error = sdl2->GetError();
    return nullptr;
  }
  auto sdl = std::make_unique<Sdl>();
  // Without a display SDL falls back to drivers that show nothing; only a user who asks for one gets it.
  const std::string_view driver = sdl2->GetCurrentVideoDriver();
  if ((driver == "offscreen" || driver == "dummy") && !std::getenv("SDL_VIDEODRIVER")) {
    error = "no display to show a window on";
    return nullptr;
  }
  SDL_Rect usable{0, 0, screen::kWidth, screen::kGraphicsHeight};
  sdl2->GetDisplayUsableBounds(0, &usable);
  const int scale =
      std::max(1, std::min(usable.w / screen::kWidth, (usable.h - 40) / screen::kGraphicsHeight));
  sdl->window =
      sdl2->CreateWindow("tolvaren ORBA", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         screen::kWidth * scale, screen::kGraphicsHeight * scale, SDL_WINDOW_RESIZABLE);
  // SDL's own software renderer: a frame is one copy into the window's shared image, where a GL context
  // on a display without a GPU costs tens of megabytes and milliseconds a frame.
  if (sdl->window) sdl->renderer = sdl2->CreateRenderer(sdl->window, -1, SDL_RENDERER_SOFTWARE);
  if (!sdl->renderer) {
    error = sdl2->GetError();
    return nullptr;
  }
  sdl2->RenderSetIntegerScale(sdl->renderer, SDL_TRUE);
  sdl2->ShowCursor(SDL_DISABLE);

  sdl->soundReady = sdl2->InitSubSystem(SDL_INIT_AUDIO) == 0;
  sdl2->StartTextInput();
  return std::unique_ptr<SdlWindow>(new SdlWindow(std::move(sdl)));
}

SdlWindow::SdlWindow(std::unique_ptr<Sdl> sdl) : sdl_(std::move(sdl)) {
  if (const char* keys = std::getenv("ORBA_SMOKE_KEYS")) smokeKeys_ = keys;
}

SdlWindow::~SdlWindow() = default;

void SdlWindow::Poll(Pc& pc, PollKind) {
  bool input = false;
  SDL_Event event;
  auto now = std::chrono::steady_clock::now();
  if (now - lastPump_ >= kPumpInterval) {
    while (sdl2->PollEvent(&event)) input |= Handle(pc, event);
    lastPump_ = now;
  }
  if (ImageChanged(pc)) {
    dirty_ = true;
    input = true;
  }
  if (dirty_ && now - lastPresent_ >= kFrameInterval) Present(pc);
  if (input) {
    idlePolls_ = 0;
    return;
  }
  if (++idlePolls_ < kIdlePollsBeforeSleep) return;
  idlePolls_ = 0;
  if (Sounding() && sdl2->GetQueuedAudioSize(sdl_->audio) == 0) {
    sdl2->CloseAudioDevice(sdl_->audio);
    sdl_->audio = 0;
  }
  // Nothing happens: sleep until the next event, the next tick, or the next frame that is due.
  int64_t micros = pc.clock().MicrosToNextTick();
  if (dirty_) {
    micros = std::min<int64_t>(
        micros,
        std::chrono::duration_cast<std::chrono::microseconds>(lastPresent_ + kFrameInterval - now).count());
  }
  const int millis = static_cast<int>(std::clamp<int64_t>((micros + 999) / 1000, 1, 1000));
  if (sdl2->WaitEventTimeout(&event, millis)) {
    Handle(pc, event);
    lastPump_ = {};  // take the rest of the queue at the next poll
  }
}

void SdlWindow::Beep(Pc& pc) {
  pc.trace().Log("beep", "window");
  if (sdl_->audio == 0 && sdl_->soundReady) {
    SDL_AudioSpec want{};
    want.freq = kAudioRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = kAudioSamples;
    sdl_->audio = sdl2->OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    sdl_->soundReady = sdl_->audio != 0;  // a host without sound is not asked again at every beep
  }
  if (sdl_->audio == 0) {
    sdl2->Log("beep");
    return;
  }
  // Two buffers of silence follow the tone, so that closing the device once the queue is empty cuts none
  // of it.
  const size_t tone = kAudioRate * kBeepMillis / 1000;
  std::vector<int16_t> samples(tone + 2 * kAudioSamples, 0);
  const int halfPeriod = kAudioRate / kBeepHertz / 2;
  for (size_t i = 0; i < tone; ++i) samples[i] = (i / halfPeriod) % 2 ? 6000 : -6000;
  sdl2->QueueAudio(sdl_->audio, samples.data(), static_cast<Uint32>(samples.size() * sizeof(int16_t)));
  sdl2->PauseAudioDevice(sdl_->audio, 0);
}

bool SdlWindow::Sounding() const {
  return sdl_->audio != 0;
}

bool SdlWindow::Handle(Pc& pc, const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      throw HostClosed{};
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      Key(pc, event);
      return true;
    case SDL_TEXTINPUT:
      Text(pc, event.text.text);
      return true;
    case SDL_MOUSEMOTION:
      MouseAt(pc, event.motion.x, event.motion.y);
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      MouseAt(pc, event.button.x, event.button.y);
      const int button = event.button.button == SDL_BUTTON_LEFT     ? 0
                         : event.button.button == SDL_BUTTON_RIGHT  ? 1
                         : event.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                    : -1;
      if (button >= 0) pc.mouse().HostButton(button, event.type == SDL_MOUSEBUTTONDOWN);
      return true;
    }
    case SDL_WINDOWEVENT:
      dirty_ = true;
      return true;
    default:
      return false;
  }
}

void SdlWindow::Key(Pc& pc, const SDL_Event& event) {
  const auto mod = static_cast<SDL_Keymod>(event.key.keysym.mod);
  pc.keyboard().SetShiftFlags(ShiftFlags(mod));
  if (event.type != SDL_KEYDOWN) return;
  const SDL_Keycode code = event.key.keysym.sym;
  const bool shifted = (mod & KMOD_SHIFT) != 0;
  const bool commanded = (mod & kCommandModifiers) != 0;
  // The keypad types digits with Num Lock on and moves without it; Shift swaps the two, as on a PC.
  const bool keypadMoves = IsKeypadDigit(code) && ((mod & KMOD_NUM) != 0) == shifted;
  // What types a character comes as text input, unless Ctrl or Alt makes it a command.
  if (TypesCharacter(code) && !keypadMoves && !commanded) return;
  std::string name;
  if (const NamedSdlKey* key = FindKey(code)) {
    name = key->name;
    if (IsKeypadDigit(code) ? keypadMoves : shifted) name = "Shift+" + name;
  } else if (commanded && code >= 0x21 && code < 0x7F) {
    name = std::string(1, static_cast<char>(code));
    if (shifted) name = "Shift+" + name;
  } else {
    return;
  }
  if (mod & KMOD_CTRL) name = "Ctrl+" + name;
  if (mod & KMOD_LALT) name = "Alt+" + name;
  if (std::optional<uint16_t> key = KeyFromName(name)) pc.keyboard().Push(*key);
}

void SdlWindow::Text(Pc& pc, const char* utf8) {
  if (sdl2->GetModState() & kCommandModifiers) return;  // the key event has it
  while (*utf8 != '\0') {
    const uint8_t c = ToCp437(NextCodePoint(utf8));
    if (c != 0) pc.keyboard().Push(KeyFromCharacter(static_cast<char>(c)));
  }
}

void SdlWindow::MouseAt(Pc& pc, int x, int y) {
  // The renderer reports positions in image pixels; the text screen's 400 rows map onto the 480 of the
  // mouse's pixel space.
  const int height = ShowsText(pc) ? screen::kTextHeight : screen::kGraphicsHeight;
  x = std::clamp(x, 0, screen::kWidth - 1);
  y = std::clamp(y, 0, height - 1) * screen::kGraphicsHeight / height;
  pc.mouse().HostMove(x, y);
}

bool SdlWindow::ImageChanged(Pc& pc) {
  // The pointer is in the image on the text screen (where it changes a cell) and when the window has no
  // cursor of ours; otherwise moving the mouse changes no pixel of the image.
  const bool textScreen = ShowsText(pc);
  const bool pointerInImage = pc.mouse().PointerVisible() && (textScreen || sdl_->cursorFailed);
  const int cell = textScreen ? screen::kCellWidth : 1;
  const bool pointerMoved =
      pc.mouse().X() / cell != lastMouseX_ / cell || pc.mouse().Y() / cell != lastMouseY_ / cell;
  bool changed = pc.vga().Generation() != lastGeneration_ || textScreen != lastShowsText_ ||
                 pc.mouse().PointerVisible() != lastPointerVisible_ || (pointerInImage && pointerMoved);
  if (ShowsText(pc)) {
    const uint8_t* text = pc.memory().Data(screen::kTextMemory);
    if (!std::equal(text, text + screen::kTextBytes, lastText_.begin(), lastText_.end())) {
      lastText_.assign(text, text + screen::kTextBytes);
      changed = true;
    }
    const uint32_t cursor =
        uint32_t{pc.memory().Bda16(bda::kCursorPositions)} << 16 | pc.memory().Bda16(bda::kCursorType);
    changed |= cursor != lastCursor_;
    lastCursor_ = cursor;
  }
  lastGeneration_ = pc.vga().Generation();
  lastShowsText_ = ShowsText(pc);
  lastPointerVisible_ = pc.mouse().PointerVisible();
  lastMouseX_ = pc.mouse().X();
  lastMouseY_ = pc.mouse().Y();
  return changed;
}

void SdlWindow::Present(Pc& pc) {
  RenderScreen(pc, image_);
  if (!sdl_->texture || sdl_->textureHeight != image_.height) {
    if (sdl_->texture) sdl2->DestroyTexture(sdl_->texture);
    sdl_->texture = sdl2->CreateTexture(sdl_->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                        image_.width, image_.height);
    sdl_->textureHeight = image_.height;
    sdl2->RenderSetLogicalSize(sdl_->renderer, image_.width, image_.height);
  }
  const bool ownCursor = ShowCursor(pc);
  ComposeWindowImage(pc, image_, argb_, !ownCursor);
  sdl2->UpdateTexture(sdl_->texture, nullptr, argb_.data(),
                      image_.width * static_cast<int>(sizeof(uint32_t)));
  sdl2->SetRenderDrawColor(sdl_->renderer, 0, 0, 0, 255);
  sdl2->RenderClear(sdl_->renderer);
  sdl2->RenderCopy(sdl_->renderer, sdl_->texture, nullptr, nullptr);
  sdl2->RenderPresent(sdl_->renderer);
  lastPresent_ = std::chrono::steady_clock::now();
  dirty_ = false;
  ++frames_;
  pc.trace().Log("window", "frame " + std::to_string(frames_));
  if (frames_ == 1) SendSmokeKeys();
}

bool SdlWindow::ShowCursor(Pc& pc) {
  bool show = !ShowsText(pc) && pc.mouse().Installed() && pc.mouse().PointerVisible() && !sdl_->cursorFailed;
  if (show) {
    float scaleX = 1, scaleY = 1;
    sdl2->RenderGetScale(sdl_->renderer, &scaleX, &scaleY);
    const int scale = std::max(1, static_cast<int>(scaleX));
    if (!sdl_->cursor || sdl_->cursorScale != scale) {
      if (SDL_Cursor* cursor = MakeCursor(pc.mouse().GraphicsPointer(), scale)) {
        sdl2->SetCursor(cursor);
        if (sdl_->cursor) sdl2->FreeCursor(sdl_->cursor);
        sdl_->cursor = cursor;
        sdl_->cursorScale = scale;
      } else {
        sdl_->cursorFailed = true;
        show = false;
      }
    }
  }
  if (show != sdl_->cursorShown) {
    sdl2->ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
    sdl_->cursorShown = show;
    pc.trace().Log("window", show ? "the pointer is the window's cursor" : "no cursor");
  }
  return show;
}

// For the smoke test of the real window: the keys named in ORBA_SMOKE_KEYS (blank separated) go through
// SDL's event queue as if typed.
void SdlWindow::SendSmokeKeys() {
  std::string_view keys = smokeKeys_;
  while (!keys.empty()) {
    const size_t end = keys.find(' ');
    const std::string_view name = keys.substr(0, end);
    keys.remove_prefix(end == std::string_view::npos ? keys.size() : end + 1);
    for (const NamedSdlKey& key : kNamedKeys) {
      if (name != key.name) continue;
      SDL_Event event{};
      event.type = SDL_KEYDOWN;
      event.key.keysym.sym = key.code;
      sdl2->PushEvent(&event);
      event.type = SDL_KEYUP;
      sdl2->PushEvent(&event);
      break;
    }
  }
}

}  // namespace machine
