// The archive tools beside Info-ZIP: the member list of an archive of 65,535 members and a 60 KiB
// comment (PKUNZIP -v, zipinfo -1), a file added to that archive (PKZIP -a, zip), and 100 MB of mixed files,
// a third of them random, put into an archive at level 6 (PKZIP, zip -6) and extracted into an empty folder
// (PKUNZIP, unzip).
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zip.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "benchmarks/host_tool.h"
#include "machine/pc.h"
#include "machine/tools/archive_tools.h"

namespace {

namespace fs = std::filesystem;

// Times DOS archive commands run inside a machine::Pc against host programs, both working on the
// same files in one temporary folder that the machine sees as drive C:. The inputs are built by
// function-local statics on first use, so a filtered run makes just what it needs, and that work
// falls outside the timed part. Commands in the machine count as failed unless Exec returns 0.
// Rounds that write output first clear or restore it with the timer paused, so every round starts
// from the same state.
constexpr int kMembers = 65535;
// 61,440 bytes, which must stay at or below 65,535 because the comment length in a ZIP end record
// has 16 bits.
constexpr size_t kCommentBytes = 60 * 1024;
constexpr int kFiles = 100;
constexpr size_t kFileBytes = 1 << 20;

// A folder made once for the benchmarks and removed at the end of the run.
class Folder {
 public:
  // The process id keeps two runs at the same time from sharing, and at exit deleting, each
  // other's files.
  Folder() : root_(fs::temp_directory_path() / ("orba-bench-archive-" + std::to_string(getpid()))) {
    fs::create_directories(root_);
  }
  ~Folder() { fs::remove_all(root_); }
  const fs::path& root() const { return root_; }

 private:
  fs::path root_;
};

// Made at the first call and destroyed at normal program exit, which is when the files go.
Folder& Shared() {
  static Folder folder;
  return folder;
}

// BIG.ZIP: 65,535 stored one-byte members and the comment.
const fs::path& BigArchive() {
  // The lambda runs once, at the first call; later calls just return the path.
  static const fs::path path = [] {
    const fs::path file = Shared().root() / "BIG.ZIP";
    int error = 0;
    zip_t* zip = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    // Static because libzip keeps the pointer without copying the byte and reads it as late as
    // zip_close. The last argument 0 of zip_source_buffer tells libzip not to free it.
    static const char kByte = 'x';
    for (int i = 0; i < kMembers; ++i) {
      // Spreads the members over 100 folder names: member 250 becomes "dir50/member 250.txt".
      const std::string name = "dir" + std::to_string(i % 100) + "/member " + std::to_string(i) + ".txt";
      zip_source_t* source = zip_source_buffer(zip, &kByte, 1, 0);
      const zip_int64_t index = zip_file_add(zip, name.c_str(), source, 0);
      zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    const std::string comment(kCommentBytes, 'c');
    zip_set_archive_comment(zip, comment.data(), static_cast<zip_uint16_t>(comment.size()));
    // The archive is written here; the calls before it merely queue the changes.
    zip_close(zip);
    return file;
  }();
  return path;
}

// SRC\: 100 files of 1 MB, every third one random bytes, the others text; and MIXED.ZIP of them made by
// zip -6, which both extraction benchmarks unpack.
const fs::path& MixedFiles() {
  static const fs::path path = [] {
    const fs::path folder = Shared().root() / "SRC";
    fs::create_directories(folder);
    // A fixed seed gives the same bytes in every run, so results can be compared. It must not be
    // zero, since the shifts and XORs below would then yield zero for ever.
    uint64_t state = 0x9E3779B97F4A7C15ULL;
    for (int f = 0; f < kFiles; ++f) {
      std::string data;
      data.reserve(kFileBytes);
      // True for files 0, 3, 6 and so on to 99, so 34 files are random and 66 are text.
      if (f % 3 == 0) {
        while (data.size() < kFileBytes) {
          state ^= state << 13;
          state ^= state >> 7;
          state ^= state << 17;
          data.append(reinterpret_cast<const char*>(&state), sizeof state);
        }
      } else {
        for (int line = 0; data.size() < kFileBytes; ++line) {
          data += "Line " + std::to_string(line * 7919 % 100003) + " of report " + std::to_string(f) +
                  ": totals by region, " + std::to_string(line * 31 % 977) + " units\r\n";
        }
      }
      // Text overshoots the size by part of a line, which is cut off here; random data, added 8
      // bytes at a time, already fits exactly.
      data.resize(kFileBytes);
      // The stream is a temporary, so the file is flushed and closed at the end of this statement,
      // before anything reads it.
      std::ofstream(folder / ("file" + std::to_string(f) + (f % 3 == 0 ? ".bin" : ".txt")), std::ios::binary)
          << data;
    }
    return folder;
  }();
  return path;
}

// Full host paths, in whatever order the directory iterator yields them.
std::vector<std::string> MixedFileNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(MixedFiles())) names.push_back(entry.path().string());
  return names;
}

const fs::path& MixedArchive() {
  static const fs::path path = [] {
    const fs::path file = Shared().root() / "MIXED.ZIP";
    // With -j the members carry no folder names, so they unpack straight into the destination.
    std::vector<std::string> arguments = {"zip", "-q", "-6", "-j", file.string()};
    for (const std::string& name : MixedFileNames()) arguments.push_back(name);
    // Removing a partial archive lets callers detect the failure with fs::exists. The path is kept
    // either way, so zip is not tried again in this run.
    if (SpawnHostTool(arguments) != 0) fs::remove(file);
    return file;
  }();
  return path;
}

// A machine with C: on the shared folder and the archive tools.
struct Machine {
  Machine() {
    pc.dosControls().MapDrive('C', {.folder = Shared().root()});
    // Drives count from 0 for A:, so 2 is C:, which has to be mapped first.
    pc.dos().SelectDrive(2);
    machine::RegisterArchiveTools(pc.loader());
  }
  machine::Pc pc;
};

// Also works before the first round, as remove_all accepts a folder that does not exist.
void EmptyFolder(const fs::path& folder) {
  fs::remove_all(folder);
  fs::create_directories(folder);
}

void BM_PkunzipListOf65535MembersWithLongComment(benchmark::State& state) {
  // Called for its effect alone: the archive has to exist before the timed loop.
  BigArchive();
  Machine m;
  for (auto _ : state) {
    if (m.pc.loader().Exec("PKUNZIP C:\\BIG.ZIP -v") != 0) state.SkipWithError("the list failed");
  }
  state.SetItemsProcessed(state.iterations() * kMembers);
}
BENCHMARK(BM_PkunzipListOf65535MembersWithLongComment)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HostZipinfoListOf65535MembersWithLongComment(benchmark::State& state) {
  const std::string file = BigArchive().string();
  for (auto _ : state) RunHostTool(state, {"zipinfo", "-1", file});
  state.SetItemsProcessed(state.iterations() * kMembers);
}
// Real time is what counts, because the work of a child process does not show in this process's
// own CPU time; the machine's benchmarks use it too so that the pairs compare.
BENCHMARK(BM_HostZipinfoListOf65535MembersWithLongComment)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PkzipOf100MBOfMixedFiles(benchmark::State& state) {
  MixedFiles();
  Machine m;
  for (auto _ : state) {
    state.PauseTiming();
    // Without this, later rounds would update the archive of the round before instead of making a
    // new one.
    fs::remove(Shared().root() / "OUT.ZIP");
    state.ResumeTiming();
    if (m.pc.loader().Exec("PKZIP -a C:\\OUT C:\\SRC\\*.*") != 0) state.SkipWithError("PKZIP failed");
  }
  // Counts uncompressed input, 104,857,600 bytes a round, so the rate does not depend on how well
  // the data packs.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFiles * kFileBytes));
}
BENCHMARK(BM_PkzipOf100MBOfMixedFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HostZip6Of100MBOfMixedFiles(benchmark::State& state) {
  const fs::path out = Shared().root() / "HOST.ZIP";
  std::vector<std::string> arguments = {"zip", "-q", "-6", "-j", out.string()};
  // The names are collected once, before the loop, so reading the folder is not timed.
  for (const std::string& name : MixedFileNames()) arguments.push_back(name);
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove(out);
    state.ResumeTiming();
    RunHostTool(state, arguments);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFiles * kFileBytes));
}
BENCHMARK(BM_HostZip6Of100MBOfMixedFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PkunzipOf100MBOfMixedFiles(benchmark::State& state) {
  // This call also builds the archive if no earlier benchmark has, still outside the timing.
  if (!fs::exists(MixedArchive())) state.SkipWithError("zip made no archive");
  Machine m;
  for (auto _ : state) {
    state.PauseTiming();
    EmptyFolder(Shared().root() / "DEST");
    state.ResumeTiming();
    if (m.pc.loader().Exec("PKUNZIP C:\\MIXED.ZIP C:\\DEST\\") != 0) state.SkipWithError("PKUNZIP failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFiles * kFileBytes));
}
BENCHMARK(BM_PkunzipOf100MBOfMixedFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HostUnzipOf100MBOfMixedFiles(benchmark::State& state) {
  if (!fs::exists(MixedArchive())) state.SkipWithError("zip made no archive");
  const fs::path dest = Shared().root() / "HOSTDEST";
  for (auto _ : state) {
    state.PauseTiming();
    EmptyFolder(dest);
    state.ResumeTiming();
    RunHostTool(state, {"unzip", "-q", MixedArchive().string(), "-d", dest.string()});
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFiles * kFileBytes));
}
BENCHMARK(BM_HostUnzipOf100MBOfMixedFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

// One small file added to the archive of 65,535 members: every member is copied into the new archive.
void CopyBigArchive() {
  // Overwriting drops the member added in the round before; otherwise ONE.TXT would already be in
  // the archive and be replaced rather than added.
  fs::copy_file(BigArchive(), Shared().root() / "COPY.ZIP", fs::copy_options::overwrite_existing);
  std::ofstream(Shared().root() / "ONE.TXT") << "one";
}

void BM_PkzipAddToAnArchiveOf65535Members(benchmark::State& state) {
  Machine m;
  for (auto _ : state) {
    state.PauseTiming();
    // The first call may also build BIG.ZIP, which is why it has to stay inside the pause.
    CopyBigArchive();
    state.ResumeTiming();
    if (m.pc.loader().Exec("PKZIP -a C:\\COPY C:\\ONE.TXT") != 0) state.SkipWithError("PKZIP failed");
  }
}
BENCHMARK(BM_PkzipAddToAnArchiveOf65535Members)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HostZipAddToAnArchiveOf65535Members(benchmark::State& state) {
  // Only the paths are formed here; CopyBigArchive creates both files in each round.
  const std::string archive = (Shared().root() / "COPY.ZIP").string(),
                    file = (Shared().root() / "ONE.TXT").string();
  for (auto _ : state) {
    state.PauseTiming();
    CopyBigArchive();
    state.ResumeTiming();
    RunHostTool(state, {"zip", "-q", "-j", archive, file});
  }
}
BENCHMARK(BM_HostZipAddToAnArchiveOf65535Members)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
