// The file viewer on a 1 GiB log of CR LF lines, each beside the host tool doing the same job: the first
// page (head -n 23), the last page (tail -n 23), and 1,000 Up keys after End (per key).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "benchmarks/host_tool.h"
#include "machine/host/headless.h"
#include "machine/pc.h"
#include "viewer/orba09.h"

namespace {

namespace fs = std::filesystem;

constexpr int64_t kFileBytes = 1LL << 30;

struct BenchLog {
  BenchLog() : root(fs::temp_directory_path() / ("orba-bench-view-" + std::to_string(getpid()))) {
    fs::create_directories(root);
    std::ofstream(root / "ORBAVER.DAT", std::ios::binary) << "\"2.1\"\r\n";
    std::ofstream out(root / "BIG.LOG", std::ios::binary);
    std::string block;
    int64_t written = 0;
    for (int64_t line = 0; written < kFileBytes; ++line) {
      block += "2026-12-26 18:00:00 host service[" + std::to_string(line % 997) + "]: message " +
               std::to_string(line) + " with some text\r\n";
      if (block.size() > (1 << 20)) {
        out << block;
        written += static_cast<int64_t>(block.size());
        block.clear();
      }
    }
  }
  ~BenchLog() { fs::remove_all(root); }

  void View(const std::string& script) const {
    machine::Pc pc(machine::PcConfig{.start = {1996, 5, 17, 10, 30, 0, 0}});
    pc.dosControls().MapDrive('C', {.folder = root});
    pc.dos().SelectDrive(2);
    RegisterOrba09(pc.loader());
    machine::HeadlessHost host(machine::ParseScript(script), 40);
    pc.SetHost(&host);
    pc.loader().RunTop("ORBA09.EXE BIG.LOG");
  }
  std::string Path() const { return (root / "BIG.LOG").string(); }

  fs::path root;
};

const BenchLog& Log() {
  static const BenchLog log;
  return log;
}

void BM_ViewerFirstPageOf1GiB(benchmark::State& state) {
  Log();  // the file is made once, outside the timing
  for (auto _ : state) Log().View("key Esc\n");
}
BENCHMARK(BM_ViewerFirstPageOf1GiB)->Unit(benchmark::kMillisecond);

void BM_HostHeadFirst23LinesOf1GiB(benchmark::State& state) {
  for (auto _ : state) RunHostTool(state, {"head", "-n", "23", Log().Path()});
}
BENCHMARK(BM_HostHeadFirst23LinesOf1GiB)->Unit(benchmark::kMillisecond);

void BM_ViewerEndOf1GiB(benchmark::State& state) {
  for (auto _ : state) Log().View("key End\nkey Esc\n");
}
BENCHMARK(BM_ViewerEndOf1GiB)->Unit(benchmark::kMillisecond);

void BM_HostTailLast23LinesOf1GiB(benchmark::State& state) {
  for (auto _ : state) RunHostTool(state, {"tail", "-n", "23", Log().Path()});
}
BENCHMARK(BM_HostTailLast23LinesOf1GiB)->Unit(benchmark::kMillisecond);

// The whole run of End and 1,000 Up keys; the counter gives the time per Up key.
void BM_Viewer1000UpKeysAfterEnd(benchmark::State& state) {
  std::string script = "key End\n";
  for (int i = 0; i < 1000; ++i) script += "key Up\n";
  script += "key Esc\n";
  for (auto _ : state) Log().View(script);
  state.counters["per_key"] = benchmark::Counter(1000.0 * static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Viewer1000UpKeysAfterEnd)->Unit(benchmark::kMillisecond);

}  // namespace
