// Find first/next over a folder of 10,000 files.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "machine/pc.h"

namespace {

namespace fs = std::filesystem;

void BM_FindOverTenThousandFiles(benchmark::State& state) {
  const fs::path folder = fs::temp_directory_path() / ("orba-bench-find-" + std::to_string(getpid()));
  fs::create_directories(folder / "MANY");
  for (int i = 0; i < 10000; ++i) std::ofstream(folder / "MANY" / ("F" + std::to_string(i) + ".DAT"));
  machine::Pc pc;
  pc.dos().MapDrive('C', {.folder = folder});
  pc.dos().SelectDrive(2);
  for (auto _ : state) {
    machine::FindData found;
    int count = 0;
    for (uint16_t code = pc.dos().FindFirst("\\MANY\\*.*", 0, found); code == 0;
         code = pc.dos().FindNext(found)) {
      ++count;
    }
    if (count != 10000) state.SkipWithError("find did not list every file");
  }
  fs::remove_all(folder);
}
BENCHMARK(BM_FindOverTenThousandFiles)->Unit(benchmark::kMillisecond);

}  // namespace
