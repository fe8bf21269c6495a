// What a frame costs the window: the screen turned into window pixels (mode 12h with the pointer, and the
// text screen with its cursor and the text-mode pointer), and a frame presented in a real SDL window,
// the upload of its pixels included (on the display of $DISPLAY, else SDL's offscreen driver).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "machine/host/screen.h"
#include "machine/host/sdl_window.h"
#include "machine/pc.h"

namespace {

void FillGraphics(machine::Pc& pc) {
  pc.video().SetMode(machine::video_mode::kGraphics);
  for (int y = 0; y < machine::Vga::kHeight; y += 8) pc.graphics().FilledBox(0, y, 639, y + 7, (y / 8) % 16);
}

void FillText(machine::Pc& pc) {
  pc.video().SetMode(machine::video_mode::kText);
  for (int cell = 0; cell < machine::screen::kTextColumns * machine::screen::kTextRows; ++cell) {
    pc.PokeByte(0xB800, static_cast<uint16_t>(cell * 2), static_cast<uint8_t>('A' + cell % 26));
    pc.PokeByte(0xB800, static_cast<uint16_t>(cell * 2 + 1), static_cast<uint8_t>(cell % 127 + 1));
  }
}

void RunToWindowPixels(benchmark::State& state, void (*fill)(machine::Pc&)) {
  machine::Pc pc;
  fill(pc);
  pc.mouse().Show();
  machine::IndexedImage image;
  std::vector<uint32_t> argb;
  for (auto _ : state) {
    machine::RenderScreen(pc, image);
    machine::ComposeWindowImage(pc, image, argb);
    benchmark::DoNotOptimize(argb.data());
  }
}

void BM_Mode12hFrameToWindowPixels(benchmark::State& state) {
  RunToWindowPixels(state, FillGraphics);
}
BENCHMARK(BM_Mode12hFrameToWindowPixels)->Unit(benchmark::kMicrosecond);

void BM_TextScreenToWindowPixels(benchmark::State& state) {
  RunToWindowPixels(state, FillText);
}
BENCHMARK(BM_TextScreenToWindowPixels)->Unit(benchmark::kMicrosecond);

// One frame in the window as a changed screen shows it: the image made, uploaded and presented.
void BM_PresentedFrameWithUpload(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string error;
  std::unique_ptr<machine::SdlWindow> window = machine::SdlWindow::Open(error);
  if (!window) {
    state.SkipWithError(error.c_str());
    return;
  }
  machine::Pc pc({.virtualClock = false});
  FillGraphics(pc);
  pc.SetHost(window.get());
  int colour = 0;
  for (auto _ : state) {
    pc.graphics().PutPixel(0, 0, ++colour % 16);
    window->Present(pc);
  }
  pc.SetHost(nullptr);
}
BENCHMARK(BM_PresentedFrameWithUpload)->Unit(benchmark::kMicrosecond);

}  // namespace
