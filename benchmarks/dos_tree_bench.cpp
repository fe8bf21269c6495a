// The DOS layer on large host folders, each beside the host tool doing the same job on the same tree:
// the tree scan (ORBA03) against `find DIR -printf '%s %T@ %p\n'`, on 100,000 entries named in upper,
// lower and mixed case, on 100 subfolders among 10,000 files and on 5,000 directories whose names need
// aliases; one open and close by DOS path in a folder of 100,000 lower-case files; and the delete of
// 10,000 files of one folder by DOS path against `rm` of the same files.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "benchmarks/host_tool.h"
#include "machine/pc.h"
#include "machine/tools/tree_scanner.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

enum Shape { kUpper, kLower, kMixed, kSubfoldersAmongFiles, kAliasedDirectories, kLowerFlat };

std::string Numbered(const char* format, int number) {
  char name[64];
  std::snprintf(name, sizeof name, format, number);
  return name;
}

void Touch(const fs::path& file) {
  const int fd = open(file.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
  if (fd >= 0) close(fd);
}

// 100 directories of 999 files each (100,000 entries), or the other shapes.
void Build(Shape shape, const fs::path& root) {
  static const char* const kDirectory[] = {"D%03d", "d%03d", "Dir%03d"};
  static const char* const kFile[] = {"F%05d.DAT", "f%05d.dat", "Fi%05d.Dat"};
  switch (shape) {
    case kUpper:
    case kLower:
    case kMixed:
      for (int d = 0; d < 100; ++d) {
        const fs::path folder = root / Numbered(kDirectory[shape], d);
        fs::create_directories(folder);
        for (int f = 0; f < 999; ++f) Touch(folder / Numbered(kFile[shape], d * 1000 + f));
      }
      break;
    case kSubfoldersAmongFiles:
      for (int f = 0; f < 10000; ++f) Touch(root / Numbered("file%05d.txt", f));
      for (int d = 0; d < 100; ++d) fs::create_directories(root / Numbered("folder%03d", d));
      break;
    case kAliasedDirectories:
      for (int d = 0; d < 5000; ++d)
        fs::create_directories(root / Numbered("a directory with a long name %04d", d));
      break;
    case kLowerFlat:
      for (int f = 0; f < 100000; ++f) Touch(root / Numbered("f%06d.txt", f));
      break;
  }
}

// The trees, made once for the whole run and removed at its end.
class Trees {
 public:
  ~Trees() {
    std::error_code ignored;
    for (const auto& [shape, root] : roots_) fs::remove_all(root, ignored);
  }
  const fs::path& Get(Shape shape) {
    auto it = roots_.find(shape);
    if (it != roots_.end()) return it->second;
    fs::path root = fs::temp_directory_path() /
                    ("orba-bench-tree-" + std::to_string(getpid()) + "-" + std::to_string(shape));
    fs::remove_all(root);
    fs::create_directories(root);
    Build(shape, root);
    return roots_.emplace(shape, root).first->second;
  }

 private:
  std::map<Shape, fs::path> roots_;
};

Trees& TheTrees() {
  static Trees trees;
  return trees;
}

void BM_TreeScan(benchmark::State& state) {
  const fs::path& root = TheTrees().Get(static_cast<Shape>(state.range(0)));
  for (auto _ : state) {
    // A fresh machine each time: nothing it listed before is known to it.
    state.PauseTiming();
    {
      machine::Pc pc;
      pc.dosControls().MapDrive('C', {.folder = root});
      pc.dos().SelectDrive(2);
      machine::RegisterTreeScanners(pc.loader());
      state.ResumeTiming();
      if (pc.loader().Exec("ORBA03 C:CDIRTREE.001") != 0) state.SkipWithError("the scan failed");
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
}

// The host tool on the same tree: find with the size, time and path of every entry, into /dev/null.
void BM_FindPrintf(benchmark::State& state) {
  const fs::path& root = TheTrees().Get(static_cast<Shape>(state.range(0)));
  std::string folder = root.string(), format = "%s %T@ %p\n";
  std::string program = "find", printf = "-printf";
  char* argv[] = {program.data(), folder.data(), printf.data(), format.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  for (auto _ : state) {
    pid_t child = 0;
    int status = 0;
    if (posix_spawnp(&child, "find", &actions, nullptr, argv, environ) != 0 ||
        waitpid(child, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("find failed");
      break;
    }
  }
  posix_spawn_file_actions_destroy(&actions);
}

void Shapes(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgName("shape");
  for (Shape shape : {kUpper, kLower, kMixed, kSubfoldersAmongFiles, kAliasedDirectories})
    benchmark->Arg(shape);
  benchmark->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_TreeScan)->Apply(Shapes);
BENCHMARK(BM_FindPrintf)->Apply(Shapes);

void BM_OpenCloseInHundredThousandLowerCaseFiles(benchmark::State& state) {
  const fs::path& root = TheTrees().Get(kLowerFlat);
  machine::Pc pc;
  pc.dosControls().MapDrive('C', {.folder = root});
  int number = 0;
  for (auto _ : state) {
    uint16_t handle = 0;
    const std::string path = Numbered("C:\\F%06d.TXT", number);
    number = (number + 7919) % 100000;
    if (pc.dos().Open(path, machine::open_mode::kRead, handle) != 0 || pc.dos().Close(handle) != 0) {
      state.SkipWithError("the open failed");
      break;
    }
  }
}
BENCHMARK(BM_OpenCloseInHundredThousandLowerCaseFiles)->Unit(benchmark::kMicrosecond);

constexpr int kDeletedFiles = 10000;

// A folder of 10,000 small lower-case files, made again before each round (not timed).
fs::path FilesToDelete(benchmark::State& state, const std::string& name) {
  state.PauseTiming();
  const fs::path root = fs::temp_directory_path() / ("orba-bench-" + name + "-" + std::to_string(getpid()));
  fs::remove_all(root);
  fs::create_directories(root);
  for (int f = 0; f < kDeletedFiles; ++f) Touch(root / Numbered("f%05d.txt", f));
  state.ResumeTiming();
  return root;
}

void BM_DosDeleteOf10000Files(benchmark::State& state) {
  for (auto _ : state) {
    const fs::path root = FilesToDelete(state, "delete");
    machine::Pc pc;
    pc.dosControls().MapDrive('C', {.folder = root});
    for (int f = 0; f < kDeletedFiles; ++f) {
      if (pc.dos().Delete(Numbered("C:\\F%05d.TXT", f)) != 0) state.SkipWithError("a delete failed");
    }
    if (!fs::is_empty(root)) state.SkipWithError("files left");
    fs::remove_all(root);
  }
}
BENCHMARK(BM_DosDeleteOf10000Files)->Unit(benchmark::kMillisecond);

void BM_HostRmOf10000FilesOfOneFolder(benchmark::State& state) {
  for (auto _ : state) {
    const fs::path root = FilesToDelete(state, "rm");
    std::vector<std::string> arguments = {"rm"};
    for (int f = 0; f < kDeletedFiles; ++f) arguments.push_back((root / Numbered("f%05d.txt", f)).string());
    RunHostTool(state, arguments);
    fs::remove_all(root);
  }
}
BENCHMARK(BM_HostRmOf10000FilesOfOneFolder)->Unit(benchmark::kMillisecond);

}  // namespace
