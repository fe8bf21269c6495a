// The member list of the file manager's archive menu on an archive of 65,535 members with a 60 KiB
// comment, beside Info-ZIP's zipinfo -1 listing the same archive: the directory read alone, and the
// whole way a user goes (the file list, Un ZIP (Tag), the picker's first screen, Esc).
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "benchmarks/host_tool.h"
#include "common/program.h"
#include "filemgr/orba08.h"
#include "filemgr/profile.h"
#include "filemgr/zip_directory.h"
#include "machine/host/headless.h"
#include "machine/pc.h"
#include "machine/tools/tree_scanner.h"

namespace {

namespace fs = std::filesystem;

constexpr int kMembers = 65535;
constexpr size_t kCommentSize = 60 * 1024;

// C:\ORBA with ORBAVER.DAT and a font, and BIG.ZIP in C:'s root; made once, removed at exit.
struct ArchiveDrive {
  ArchiveDrive() : path(fs::temp_directory_path() / ("orba-bench-zip-" + std::to_string(getpid()))) {
    fs::remove_all(path);
    fs::create_directories(path / "ORBA");
    std::ofstream(path / "ORBA/ORBAVER.DAT", std::ios::binary) << "\"2.1\"\r\n";
    const std::string header = {'\xFD', 0, 0, 0, 0, 0x00, 0x10};
    std::ofstream(path / "ORBA/FONT4.FNT", std::ios::binary) << header + std::string(4096, '\x3C');
    int error = 0;
    zip_t* zip = zip_open(Archive().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    for (int i = 0; zip != nullptr && i < kMembers; ++i) {
      const std::string name = "DIR" + std::to_string(i / 1000) + "/MEMBER" + std::to_string(i) + ".TXT";
      zip_file_add(zip, name.c_str(), zip_source_buffer(zip, nullptr, 0, 0), 0);
    }
    const std::string comment(kCommentSize, 'c');
    if (zip != nullptr) {
      zip_set_archive_comment(zip, comment.data(), static_cast<zip_uint16_t>(comment.size()));
      zip_close(zip);
    }
  }
  ~ArchiveDrive() { fs::remove_all(path); }
  fs::path Archive() const { return path / "BIG.ZIP"; }
  fs::path path;
};

const ArchiveDrive& Drive() {
  static const ArchiveDrive drive;
  return drive;
}

struct Machine {
  Machine() : pc(machine::PcConfig{.start = {1996, 5, 17, 10, 30, 0, 0}}) {
    pc.dosControls().MapDrive('C', {.folder = Drive().path});
    pc.dos().SelectDrive(2);
    pc.dos().ChangeDirectory("\\ORBA");
    RegisterOrba08(pc.loader());
    machine::RegisterTreeScanners(pc.loader());
    pc.loader().Register("ORBA06.EXE", [](machine::Pc&, const std::string&) { return 0; });
  }
  machine::Pc pc;
};

void BM_ZipDirectoryOf65535Members(benchmark::State& state) {
  Machine m;
  Program prog(m.pc, FileManagerProfile());
  std::vector<ZipMember> members;
  for (auto _ : state) ReadZipDirectory(prog, "C:\\BIG.ZIP", members);
  if (members.size() != kMembers) state.SkipWithError("members missing");
}
BENCHMARK(BM_ZipDirectoryOf65535Members)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ZipPickerOf65535Members(benchmark::State& state) {
  Machine m;
  // Drive C:, its root's list, every file tagged, Un ZIP (Tag), the picker, Esc, then out.
  const std::string script =
      "key Down\nkey Down\nkey Enter\nkey Enter\nkey +\nkey Z\nkey Down\nkey Down\nkey Enter\n"
      "key Esc\nkey Esc\nkey Esc\nkey Esc\n";
  for (auto _ : state) {
    machine::HeadlessHost host(machine::ParseScript(script), 400);
    m.pc.SetHost(&host);
    m.pc.loader().RunTop("ORBA08.EXE");
  }
}
BENCHMARK(BM_ZipPickerOf65535Members)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HostZipinfoOf65535Members(benchmark::State& state) {
  for (auto _ : state) RunHostTool(state, {"zipinfo", "-1", Drive().Archive().string()});
}
BENCHMARK(BM_HostZipinfoOf65535Members)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
