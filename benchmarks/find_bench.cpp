// Directory listings: find first/next over a folder of 10,000 upper-case 8.3 files, and over an ordinary
// Linux folder of 10,000 lower-case long names and 200 subfolders (every name shown under its alias),
// beside the host listing the same folder with readdir and stat.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "machine/pc.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFiles = 10000;
constexpr int kSubfolders = 200;
constexpr uint8_t kWithDirectories = 0x10;

// A folder of files made once for the benchmark and removed after it.
class Folder {
 public:
  explicit Folder(const std::string& name)
      : root_(fs::temp_directory_path() / ("orba-bench-" + name + "-" + std::to_string(getpid()))) {
    fs::create_directories(root_ / "MANY");
  }
  ~Folder() { fs::remove_all(root_); }
  const fs::path& root() const { return root_; }
  fs::path many() const { return root_ / "MANY"; }

 private:
  fs::path root_;
};

// Lists \MANY through DOS; the entries counted.
int ListThroughDos(machine::Pc& pc, uint8_t attributes) {
  machine::FindData found;
  int count = 0;
  for (uint16_t code = pc.dos().FindFirst("\\MANY\\*.*", attributes, found); code == 0;
       code = pc.dos().FindNext(found)) {
    ++count;
  }
  return count;
}

void RunDosListing(benchmark::State& state, const Folder& folder, uint8_t attributes, int expected) {
  machine::Pc pc;
  pc.dosControls().MapDrive('C', {.folder = folder.root()});
  pc.dos().SelectDrive(2);
  for (auto _ : state) {
    if (ListThroughDos(pc, attributes) != expected) state.SkipWithError("find did not list every entry");
  }
  state.SetItemsProcessed(state.iterations() * expected);
}

void BM_FindOverTenThousandFiles(benchmark::State& state) {
  Folder folder("find");
  for (int i = 0; i < kFiles; ++i) std::ofstream(folder.many() / ("F" + std::to_string(i) + ".DAT"));
  RunDosListing(state, folder, 0, kFiles);
}
BENCHMARK(BM_FindOverTenThousandFiles)->Unit(benchmark::kMillisecond);

void MakeLowerCaseFolder(const Folder& folder) {
  for (int i = 0; i < kFiles; ++i)
    std::ofstream(folder.many() / ("quarterly report " + std::to_string(i) + ".txt"));
  for (int i = 0; i < kSubfolders; ++i)
    fs::create_directory(folder.many() / ("project folder " + std::to_string(i)));
}

void BM_FindOverLowerCaseLongNamesAndSubfolders(benchmark::State& state) {
  Folder folder("find-lower");
  MakeLowerCaseFolder(folder);
  RunDosListing(state, folder, kWithDirectories, kFiles + kSubfolders + 2);  // with . and ..
}
BENCHMARK(BM_FindOverLowerCaseLongNamesAndSubfolders)->Unit(benchmark::kMillisecond);

// The host's own listing of the same folder: every name with its size, date and kind, as ls -l reads them.
void BM_HostReaddirAndStatOfTheSameFolder(benchmark::State& state) {
  Folder folder("readdir-lower");
  MakeLowerCaseFolder(folder);
  const std::string many = folder.many().string();
  for (auto _ : state) {
    DIR* dir = opendir(many.c_str());
    int count = 0;
    while (dirent* entry = readdir(dir)) {
      struct stat info {};
      count += fstatat(dirfd(dir), entry->d_name, &info, 0) == 0;
    }
    closedir(dir);
    if (count != kFiles + kSubfolders + 2) state.SkipWithError("readdir did not list every entry");
  }
  state.SetItemsProcessed(state.iterations() * (kFiles + kSubfolders + 2));
}
BENCHMARK(BM_HostReaddirAndStatOfTheSameFolder)->Unit(benchmark::kMillisecond);

}  // namespace
