// The text editor: one editing step on a full text, the rewrap of a whole text, and the slowest of
// 10,000 paced keys typed with word wrap into a long paragraph.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "common/devices.h"
#include "common/program.h"
#include "editor/qedit.h"
#include "editor/qedit_session.h"
#include "machine/bios/video_bios.h"
#include "machine/pc.h"

namespace {

constexpr int kUpperBound = 666;

// A line of words of three to eight letters, exactly length characters long.
std::string WordLine(int seed, int length) {
  std::string line;
  for (int word = 0; static_cast<int>(line.size()) < length; ++word) {
    if (!line.empty()) line += ' ';
    line +=
        std::string(static_cast<size_t>(3 + (seed + word) % 6), static_cast<char>('a' + (seed + word) % 26));
  }
  line.resize(static_cast<size_t>(length));
  if (line.back() == ' ') line.back() = 'z';
  return line;
}

EditLines FullText(int lineCount, int length) {
  EditLines lines(kUpperBound + 1);
  for (int i = 1; i <= lineCount; ++i) lines[static_cast<size_t>(i)] = WordLine(i, length);
  return lines;
}

struct EditorRun {
  explicit EditorRun(int16_t margin) : prog(pc) {
    pc.video().SetMode(machine::video_mode::kGraphics);
    int16_t present = 0;
    ResetMouse(prog, present);
    state.Rows = 25;
    state.Cols = 78;
    state.Margin = margin;
    state.TabSize = 4;
    state.Framed = 1;
  }
  // One step with key waiting in the keyboard buffer: it is acted on, the window is updated and the next
  // key is read.
  void Step(uint16_t key) {
    pc.keyboard().Push(key);
    EditText(prog, editor, lines, pending, mode, state);
  }

  machine::Pc pc;
  Program prog;
  Editor editor;
  EditLines lines;
  EditState state;
  std::string pending;
  int16_t mode = 1;
};

void BM_EditStepOnAFullTextOf666LinesOf255(benchmark::State& state) {
  EditorRun run(0);
  run.lines = FullText(kUpperBound, 255);
  run.Step(0x5100);  // draws the window, reads PgDn
  bool down = false;
  for (auto _ : state) {
    run.Step(down ? 0x5100 : 0x4900);  // PgDn and PgUp in turn: every step redraws the whole window
    down = !down;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EditStepOnAFullTextOf666LinesOf255)->Unit(benchmark::kMicrosecond);

void BM_TypingStepInALineOf254(benchmark::State& state) {
  EditorRun run(0);
  run.lines = FullText(kUpperBound, 254);
  run.Step('x');
  bool type = false;
  for (auto _ : state) {
    run.Step(type ? 'x' : 0x0E08);  // a letter typed and taken back: the rest of the row is printed
    type = !type;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TypingStepInALineOf254)->Unit(benchmark::kMicrosecond);

void BM_RewrapAllOf666LinesOf255AtMargin60(benchmark::State& state) {
  EditorRun run(60);
  const EditLines text = FullText(kUpperBound, 255);
  for (auto _ : state) {
    state.PauseTiming();
    run.lines = text;
    run.state.LineCount = kUpperBound;
    qedit::Session session{run.prog, run.editor, run.lines, run.state, kUpperBound, false, false};
    state.ResumeTiming();
    qedit::RewrapAll(session);
    benchmark::DoNotOptimize(run.lines.data());
  }
}
BENCHMARK(BM_RewrapAllOf666LinesOf255AtMargin60)->Unit(benchmark::kMillisecond);

void BM_TenThousandPacedKeysIntoAParagraphOf600Lines(benchmark::State& state) {
  for (auto _ : state) {
    EditorRun run(60);
    run.lines = FullText(600, 58);
    run.Step(0x4700);  // draws the window and rewraps the paragraph, reads Home
    double slowest = 0;
    const std::string typed = "typed words ";
    for (int i = 0; i < 10000; ++i) {
      const auto started = std::chrono::steady_clock::now();
      run.Step(static_cast<uint8_t>(typed[static_cast<size_t>(i) % typed.size()]));
      const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - started;
      slowest = std::max(slowest, took.count());
    }
    state.counters["slowest_step_ms"] = slowest;
  }
}
BENCHMARK(BM_TenThousandPacedKeysIntoAParagraphOf600Lines)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
