// A headless run of 100,000 polls: keys typed from a script into a program that reads them.
#include <benchmark/benchmark.h>

#include "machine/host/headless.h"
#include "machine/pc.h"

namespace {

constexpr int kPolls = 100000;

// Parsing stays outside the timed loop, while the machine and its host are built anew in each
// iteration, so their construction is timed and no run inherits keys from the last.
void BM_HeadlessRunOf100000Polls(benchmark::State& state) {
  std::string script;
  for (int i = 0; i < 100; ++i) script += "type The quick brown fox\nclick 10 10\nwait 2\n";
  const std::vector<machine::ScriptEvent> events = machine::ParseScript(script);
  for (auto _ : state) {
    machine::Pc pc;
    machine::HeadlessHost host(events, kPolls);
    pc.SetHost(&host);
    uint16_t key = 0, x = 0, y = 0, buttons = 0;
    // Steps by 2 since a pass polls twice, PeekKey then GetState: 50,000 passes make the 100,000
    // polls.
    for (int poll = 0; poll < kPolls; poll += 2) {
      if (pc.keyboard().PeekKey(key)) pc.keyboard().ReadKey();
      pc.mouse().GetState(x, y, buttons);
    }
    benchmark::DoNotOptimize(buttons);
  }
  state.SetItemsProcessed(state.iterations() * kPolls);
}
BENCHMARK(BM_HeadlessRunOf100000Polls)->Unit(benchmark::kMillisecond);

}  // namespace
