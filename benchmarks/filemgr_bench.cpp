// The file manager on large folders, each beside the host tool doing the same job: the first screen of
// a directory of 10,000 files (find -maxdepth 1 -printf), the tree of a drive of 100,000 directories
// (find -type d | sort), a copy of fifty 10 MB files (cp --preserve=timestamps) and the delete of
// 10,000 tagged files (rm).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "benchmarks/host_tool.h"
#include "common/program.h"
#include "common/tree_files.h"
#include "filemgr/orba08.h"
#include "filemgr/profile.h"
#include "machine/host/headless.h"
#include "machine/pc.h"
#include "machine/tools/tree_scanner.h"

namespace {

namespace fs = std::filesystem;

constexpr int kListedFiles = 10000;
constexpr int kTreeDirectories = 100000;
constexpr int kCopiedFiles = 50;
constexpr size_t kCopiedSize = 10 * 1024 * 1024;
constexpr int kDeletedFiles = 10000;

// A folder of its own in the temporary folder, removed at the end.
struct Folder {
  explicit Folder(const std::string& name)
      : path(fs::temp_directory_path() / ("orba-bench-filemgr-" + name + "-" + std::to_string(getpid()))) {
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~Folder() { fs::remove_all(path); }
  fs::path path;
};

// A suite drive: C:\ORBA with ORBAVER.DAT and a font.
struct SuiteDrive : Folder {
  SuiteDrive() : Folder("c") {
    fs::create_directories(path / "ORBA");
    std::ofstream(path / "ORBA/ORBAVER.DAT", std::ios::binary) << "\"2.1\"\r\n";
    const std::string header = {'\xFD', 0, 0, 0, 0, 0x00, 0x10};
    std::ofstream(path / "ORBA/FONT4.FNT", std::ios::binary) << header + std::string(4096, '\x3C');
  }
};

// A machine on the suite drive with D: mapped to another folder, ORBA08 and the tree scanners.
struct Machine {
  Machine(const fs::path& c, const fs::path& d)
      : pc(machine::PcConfig{.start = {1996, 5, 17, 10, 30, 0, 0}}) {
    pc.dosControls().MapDrive('C', {.folder = c});
    pc.dosControls().MapDrive('D', {.folder = d});
    pc.dos().SelectDrive(2);
    pc.dos().ChangeDirectory("\\ORBA");
    RegisterOrba08(pc.loader());
    machine::RegisterTreeScanners(pc.loader());
    for (const char* name : {"ORBA06.EXE", "ORBA.EXE"})
      pc.loader().Register(name, [](machine::Pc&, const std::string&) { return 0; });
  }
  // Runs ORBA08 on the script; false when the program ended before the script did.
  bool Run(const std::string& script) {
    machine::HeadlessHost host(machine::ParseScript(script), 400);
    pc.SetHost(&host);
    pc.loader().RunTop("ORBA08.EXE");
    return host.Finished();
  }
  bool Drawn(const std::string& text) {
    for (const machine::DrawnText& drawn : pc.graphics().DrawnTexts()) {
      if (drawn.text == text) return true;
    }
    return false;
  }
  machine::Pc pc;
};

// Keys that pick drive D: and the root of its tree.
const std::string kRootOfD = "key Down\nkey Down\nkey Down\nkey Enter\nkey Enter\n";
// Typed ahead, Tab waits in the keyboard buffer (the long operations take only Esc from it) and logs off
// from the file list once its screen is drawn, so a run ends as soon as the job is done.
const std::string kThenLogOff = "key Tab\n";

void MakeFiles(const fs::path& folder, int count, size_t size) {
  const std::string bytes(size, 'x');
  for (int i = 0; i < count; ++i) {
    std::ofstream(folder / ("file" + std::to_string(i) + ".txt"), std::ios::binary) << bytes;
  }
}

void BM_FirstScreenOfADirectoryOf10000Files(benchmark::State& state) {
  SuiteDrive c;
  Folder d("list");
  MakeFiles(d.path, kListedFiles, 100);
  Machine m(c.path, d.path);
  for (auto _ : state) {
    if (!m.Run(kRootOfD + kThenLogOff) || !m.Drawn("Path: D:")) state.SkipWithError("no file list shown");
  }
}
BENCHMARK(BM_FirstScreenOfADirectoryOf10000Files)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HostFindOfADirectoryOf10000Files(benchmark::State& state) {
  Folder d("list");
  MakeFiles(d.path, kListedFiles, 100);
  for (auto _ : state)
    RunHostTool(state, {"find", d.path.string(), "-maxdepth", "1", "-printf", "%s %T@ %f\\n"});
}
BENCHMARK(BM_HostFindOfADirectoryOf10000Files)->Unit(benchmark::kMillisecond)->UseRealTime();

// 100,000 directories: 100 at the top, 1,000 in each (names fit 8.3).
void MakeTree(const fs::path& root) {
  for (int i = 0; i < kTreeDirectories / 1000; ++i) {
    const fs::path top = root / ("T" + std::to_string(i));
    for (int j = 0; j < 1000; ++j) fs::create_directories(top / ("S" + std::to_string(j)));
  }
}

void BM_TreeOfADriveOf100000Directories(benchmark::State& state) {
  SuiteDrive c;
  Folder d("tree");
  MakeTree(d.path);
  Machine m(c.path, d.path);
  Program prog(m.pc, FileManagerProfile());
  TreeTable tree(2);
  int32_t treeSize = 0;
  for (auto _ : state) ScanDriveTree(prog, "D:", tree, treeSize);
  // The root line, the top directories and their subdirectories.
  if (treeSize != kTreeDirectories + kTreeDirectories / 1000 + 2) state.SkipWithError("directories missing");
}
BENCHMARK(BM_TreeOfADriveOf100000Directories)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HostFindSortOfADriveOf100000Directories(benchmark::State& state) {
  Folder d("tree");
  MakeTree(d.path);
  const std::string list = (d.path / "LIST.TXT").string();
  for (auto _ : state) {
    // find | sort without a shell: find into a file, sort that file.
    RunHostTool(state, {"find", d.path.string(), "-type", "d"}, list.c_str());
    RunHostTool(state, {"sort", list});
  }
}
BENCHMARK(BM_HostFindSortOfADriveOf100000Directories)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CopyOfFifty10MBFiles(benchmark::State& state) {
  SuiteDrive c;
  Folder source("copy-from");
  MakeFiles(source.path, kCopiedFiles, kCopiedSize);
  Machine m(c.path, source.path);
  for (auto _ : state) {
    // The root of D:, every file tagged, Copy to the root of C:.
    if (!m.Run(kRootOfD + "key +\nkey C\nkey Down\nkey Down\nkey Enter\nkey Enter\n" + kThenLogOff))
      state.SkipWithError("the run ended early");
    state.PauseTiming();
    int copied = 0;
    for (const auto& entry : fs::directory_iterator(c.path)) {
      if (entry.is_regular_file() && entry.file_size() == kCopiedSize) ++copied;
      if (entry.is_regular_file()) fs::remove(entry.path());
    }
    if (copied != kCopiedFiles) state.SkipWithError("not every file was copied");
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * kCopiedFiles * static_cast<int64_t>(kCopiedSize));
}
BENCHMARK(BM_CopyOfFifty10MBFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HostCpPreserveOfFifty10MBFiles(benchmark::State& state) {
  Folder source("copy-from");
  Folder target("copy-to");
  MakeFiles(source.path, kCopiedFiles, kCopiedSize);
  std::vector<std::string> arguments = {"cp", "--preserve=timestamps"};
  for (const auto& entry : fs::directory_iterator(source.path)) arguments.push_back(entry.path().string());
  arguments.push_back(target.path.string());
  for (auto _ : state) {
    RunHostTool(state, arguments);
    state.PauseTiming();
    for (const auto& entry : fs::directory_iterator(target.path)) fs::remove(entry.path());
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * kCopiedFiles * static_cast<int64_t>(kCopiedSize));
}
BENCHMARK(BM_HostCpPreserveOfFifty10MBFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DeleteOf10000TaggedFiles(benchmark::State& state) {
  SuiteDrive c;
  Folder d("delete");
  Machine m(c.path, d.path);
  for (auto _ : state) {
    state.PauseTiming();
    MakeFiles(d.path, kDeletedFiles, 10);
    state.ResumeTiming();
    if (!m.Run(kRootOfD + "key +\nkey D\nkey Enter\n" + kThenLogOff))
      state.SkipWithError("the run ended early");
  }
  if (!fs::is_empty(d.path)) state.SkipWithError("files left");
}
BENCHMARK(BM_DeleteOf10000TaggedFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HostRmOf10000Files(benchmark::State& state) {
  Folder d("delete");
  for (auto _ : state) {
    state.PauseTiming();
    MakeFiles(d.path, kDeletedFiles, 10);
    std::vector<std::string> arguments = {"rm"};
    for (const auto& entry : fs::directory_iterator(d.path)) arguments.push_back(entry.path().string());
    state.ResumeTiming();
    RunHostTool(state, arguments);
  }
}
BENCHMARK(BM_HostRmOf10000Files)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
