// The phone book over a database of 100,000 records, each beside the host tool doing the same job:
// the first list screen, the sort by last name (sort -s -f on the same keys), a query that reads every
// record (grep -aci over the same file) and an insert and an erase at record 1 (cp of the file).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "benchmarks/host_tool.h"
#include "common/startup.h"
#include "machine/host/headless.h"
#include "machine/pc.h"
#include "phonebook/orba05.h"
#include "phonebook/phone_file.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRecords = 100000;

// A suite drive with ORBAVER.DAT, a font and a database of kRecords records in C:\ORBA, and the last
// names one a line in NAMES.TXT beside it.
struct BenchDrive {
  BenchDrive() : root(fs::temp_directory_path() / ("orba-bench-phone-" + std::to_string(getpid()))) {
    fs::create_directories(root / "ORBA");
    std::ofstream(root / "ORBA/ORBAVER.DAT", std::ios::binary) << "\"2.1\"\r\n";
    const std::string header = {'\xFD', 0, 0, 0, 0, 0x00, 0x10};
    std::ofstream(root / "ORBA/FONT4.FNT", std::ios::binary) << header + std::string(4096, '\x3C');
    std::string names;
    for (int i = 0; i < kRecords; ++i) {
      PhoneRecord record;
      const uint32_t scrambled = static_cast<uint32_t>(i) * 2654435761u;
      std::string last = "Name" + std::to_string(scrambled % 100003);
      if (i % 3 == 0) last[0] = 'n';
      SetField(record, PhoneField::kFirstName, "First" + std::to_string(i));
      SetField(record, PhoneField::kLastName, last);
      SetField(record, PhoneField::kPhone1, "555-" + std::to_string(1000 + i % 9000));
      SetField(record, PhoneField::kCity, i % 2 ? "Oslo" : "Bergen");
      database.append(record.bytes.begin(), record.bytes.end());
      names += FieldText(record, PhoneField::kLastName) + "\n";
    }
    std::ofstream(root / "NAMES.TXT", std::ios::binary) << names;
    Restore();
  }
  ~BenchDrive() { fs::remove_all(root); }
  void Restore() const { std::ofstream(root / "ORBA/ORBAPHON.ZPD", std::ios::binary) << database; }

  // Runs ORBA05 on script in a fresh machine.
  void Run(const std::string& script) const {
    machine::Pc pc(machine::PcConfig{.start = {1996, 5, 17, 10, 30, 0, 0}});
    pc.dosControls().MapDrive('C', {.folder = root});
    pc.dos().SelectDrive(2);
    pc.dos().ChangeDirectory("\\ORBA");
    RegisterOrba05(pc.loader());
    machine::HeadlessHost host(machine::ParseScript(script), 400);
    pc.SetHost(&host);
    pc.loader().RunTop("ORBA05.EXE");
  }

  fs::path root;
  std::string database;
};

const BenchDrive& Drive() {
  static const BenchDrive drive;
  return drive;
}

// True when the file holds kRecords records in ascending order of their last names, a to z as capitals.
bool SortedByLastName(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (bytes.size() != static_cast<size_t>(kRecords) * kPhoneRecordSize) return false;
  std::string previous;
  for (int i = 0; i < kRecords; ++i) {
    std::string key = bytes.substr(static_cast<size_t>(i) * kPhoneRecordSize + 20, 20);
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (key < previous) return false;
    previous = key;
  }
  return true;
}

void BM_FirstListScreenOf100000Records(benchmark::State& state) {
  const BenchDrive& drive = Drive();
  drive.Run("key Esc\n");  // the default files of a first start
  for (auto _ : state) drive.Run("key Esc\n");
}
BENCHMARK(BM_FirstListScreenOf100000Records)->Unit(benchmark::kMillisecond);

void BM_SortOf100000RecordsByLastName(benchmark::State& state) {
  const BenchDrive& drive = Drive();
  for (auto _ : state) {
    state.PauseTiming();
    drive.Restore();
    state.ResumeTiming();
    drive.Run("key S\nkey Down\nkey Enter\nkey Down\nkey Enter\nwait 5000\nkey Esc\n");
  }
  if (!SortedByLastName(drive.root / "ORBA/ORBAPHON.ZPD")) state.SkipWithError("the database is not sorted");
  drive.Restore();
}
BENCHMARK(BM_SortOf100000RecordsByLastName)->Unit(benchmark::kMillisecond);

void BM_HostSortStableCaselessOf100000Names(benchmark::State& state) {
  const BenchDrive& drive = Drive();
  const std::string names = (drive.root / "NAMES.TXT").string(),
                    sorted = (drive.root / "SORTED.TXT").string();
  for (auto _ : state) RunHostTool(state, {"sort", "-s", "-f", "-o", sorted, names});
}
BENCHMARK(BM_HostSortStableCaselessOf100000Names)->Unit(benchmark::kMillisecond);

void BM_QueryOver100000Records(benchmark::State& state) {
  const BenchDrive& drive = Drive();
  for (auto _ : state) drive.Run("key Q\nkey S\nkey Down\ntype zzq\nkey F1\nwait 200\nkey Esc\n");
}
BENCHMARK(BM_QueryOver100000Records)->Unit(benchmark::kMillisecond);

void BM_HostGrepCaselessCountOver100000Records(benchmark::State& state) {
  const std::string database = (Drive().root / "ORBA/ORBAPHON.ZPD").string();
  for (auto _ : state) {
    state.PauseTiming();
    const int out = dup(STDOUT_FILENO);
    freopen("/dev/null", "w", stdout);
    state.ResumeTiming();
    RunHostTool(state, {"grep", "-aci", "zzq", database});
    state.PauseTiming();
    fflush(stdout);
    dup2(out, STDOUT_FILENO);
    close(out);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_HostGrepCaselessCountOver100000Records)->Unit(benchmark::kMillisecond);

void BM_InsertAndEraseAtRecord1Of100000(benchmark::State& state) {
  const BenchDrive& drive = Drive();
  machine::Pc pc;
  pc.dosControls().MapDrive('C', {.folder = drive.root});
  pc.dos().SelectDrive(2);
  pc.dos().ChangeDirectory("\\ORBA");
  PhoneBook book(pc);
  book.DatabaseName = "ORBAPHON.ZPD";
  OpenPhoneFile(book);
  for (auto _ : state) {
    if (!InsertPhoneFileRecord(book, 1) || !ErasePhoneFileRecord(book, 1, "")) state.SkipWithError("failed");
  }
  ClosePhoneFile(book);
}
BENCHMARK(BM_InsertAndEraseAtRecord1Of100000)->Unit(benchmark::kMillisecond);

void BM_HostCopyOfTheFileTwice(benchmark::State& state) {
  const BenchDrive& drive = Drive();
  const std::string database = (drive.root / "ORBA/ORBAPHON.ZPD").string();
  const std::string copy = (drive.root / "COPY.ZPD").string();
  for (auto _ : state) {
    RunHostTool(state, {"cp", database, copy});
    RunHostTool(state, {"cp", copy, database});
  }
}
BENCHMARK(BM_HostCopyOfTheFileTwice)->Unit(benchmark::kMillisecond);

}  // namespace
