// Turning a full mode-12h frame into the window's pixels, pointer included.
#include <benchmark/benchmark.h>

#include "machine/host/screen.h"
#include "machine/pc.h"

namespace {

void BM_Mode12hFrameToWindowPixels(benchmark::State& state) {
  machine::Pc pc;
  pc.video().SetMode(machine::video_mode::kGraphics);
  for (int y = 0; y < machine::Vga::kHeight; y += 8) pc.graphics().FilledBox(0, y, 639, y + 7, (y / 8) % 16);
  pc.mouse().Show();
  machine::IndexedImage image;
  std::vector<uint32_t> argb;
  for (auto _ : state) {
    machine::RenderScreen(pc, image);
    machine::ComposeWindowImage(pc, image, argb);
    benchmark::DoNotOptimize(argb.data());
  }
}
BENCHMARK(BM_Mode12hFrameToWindowPixels)->Unit(benchmark::kMicrosecond);

}  // namespace
