// The calendar's month grid over a notes directory of 10,000 note files, beside the host tool doing the
// same job (find listing the notes a month's grid can mark: MAY*.NOT, MMM*.NOT and ???0000.NOT): the
// first screen, and twelve grids more as the month moves forward (per grid). The same first screen over an
// empty notes directory shows what the listing adds.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "benchmarks/host_tool.h"
#include "calendar/orba04.h"
#include "machine/host/headless.h"
#include "machine/pc.h"

namespace {

namespace fs = std::filesystem;

constexpr int kNotes = 10000;
constexpr int16_t kPostedColour = 13;  // a marker letter of a posted note, light magenta

const char* const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                               "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// A suite drive: C:\ORBA with ORBAVER.DAT, the fonts and NOTEPATH.DAT naming C:\NOTES, and C:\NOTES
// with `notes` note files: the seven weekday notes, then dated notes for days 1 to 28 of each month from
// January 1990 on (about thirty years for 10,000).
class NotesDrive {
 public:
  explicit NotesDrive(int notes) {
    std::string pattern = (fs::temp_directory_path() / "orba-bench-calendar-XXXXXX").string();
    if (mkdtemp(pattern.data())) root_ = pattern;
    fs::create_directories(root_ / "ORBA");
    fs::create_directories(root_ / "NOTES");
    Write("ORBA/ORBAVER.DAT", "\"2.1\"\r\n");
    const std::string font = std::string{'\xFD', 0, 0, 0, 0, 0x00, 0x10} + std::string(4096, '\x3C');
    Write("ORBA/FONT1.FNT", font);
    Write("ORBA/FONT4.FNT", font);
    Write("ORBA/NOTEPATH.DAT", "\"C:\\NOTES\"\r\n");
    const char* const weekdays[] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
    int written = 0;
    for (const char* weekday : weekdays) {
      if (written++ < notes) Write("NOTES/" + std::string(weekday) + "0000.NOT", "Every week\r\n");
    }
    for (int year = 1990; written < notes; ++year) {
      for (int month = 0; month < 12 && written < notes; ++month) {
        for (int day = 1; day <= 28 && written < notes; ++day, ++written) {
          const std::string yy = std::to_string(year % 100 + 100).substr(1);
          Write("NOTES/" + std::string(kMonths[month]) + std::to_string(day) + yy + ".NOT", "A note\r\n");
        }
      }
    }
  }
  ~NotesDrive() {
    if (!root_.empty()) fs::remove_all(root_);
  }
  NotesDrive(const NotesDrive&) = delete;
  NotesDrive& operator=(const NotesDrive&) = delete;

  // Runs ORBA04 on May 17, 1996 with the script; the number of posted-note markers it drew.
  int Run(const std::string& script) const {
    machine::Pc pc(machine::PcConfig{.start = {1996, 5, 17, 10, 30, 0, 0}});
    pc.dosControls().MapDrive('C', {.folder = root_});
    pc.dos().SelectDrive(2);
    pc.dos().ChangeDirectory("\\ORBA");
    RegisterOrba04(pc.loader());
    machine::HeadlessHost host(machine::ParseScript("wait 3\n" + script), 400);
    pc.SetHost(&host);
    pc.loader().RunTop("ORBA04.EXE");
    int posted = 0;
    for (const machine::DrawnText& text : pc.graphics().DrawnTexts()) posted += text.colour == kPostedColour;
    return posted;
  }
  std::string Notes() const { return (root_ / "NOTES").string(); }

 private:
  void Write(const std::string& relative, const std::string& bytes) const {
    std::ofstream(root_ / relative, std::ios::binary) << bytes;
  }
  fs::path root_;
};

const NotesDrive& TenThousandNotes() {
  static const NotesDrive drive(kNotes);
  return drive;
}

void BM_CalendarFirstGridAmong10000Notes(benchmark::State& state) {
  const NotesDrive& drive = TenThousandNotes();
  int posted = 0;
  for (auto _ : state) posted = drive.Run("key Esc\n");
  if (posted == 0) state.SkipWithError("the grid showed no posted note");
}
BENCHMARK(BM_CalendarFirstGridAmong10000Notes)->Unit(benchmark::kMillisecond);

void BM_CalendarFirstGridWithoutNotes(benchmark::State& state) {
  static const NotesDrive drive(0);
  for (auto _ : state) drive.Run("key Esc\n");
}
BENCHMARK(BM_CalendarFirstGridWithoutNotes)->Unit(benchmark::kMillisecond);

// The first screen and twelve more grids (Right moves a month); the counter gives the time per grid.
void BM_CalendarTwelveMoreGridsAmong10000Notes(benchmark::State& state) {
  const NotesDrive& drive = TenThousandNotes();
  std::string script;
  for (int i = 0; i < 12; ++i) script += "key Right\nwait 3\n";
  script += "key Esc\n";
  for (auto _ : state) drive.Run(script);
  state.counters["per_grid"] = benchmark::Counter(13.0 * static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CalendarTwelveMoreGridsAmong10000Notes)->Unit(benchmark::kMillisecond);

void BM_HostFindAMonthsNotesAmong10000(benchmark::State& state) {
  const std::string notes = TenThousandNotes().Notes();
  for (auto _ : state) {
    RunHostTool(state, {"find", notes, "-maxdepth", "1", "(", "-name", "MAY*.NOT", "-o", "-name", "MMM*.NOT",
                        "-o", "-name", "???0000.NOT", ")"});
  }
}
BENCHMARK(BM_HostFindAMonthsNotesAmong10000)->Unit(benchmark::kMillisecond);

void BM_HostFindAllNotesAmong10000(benchmark::State& state) {
  const std::string notes = TenThousandNotes().Notes();
  for (auto _ : state) RunHostTool(state, {"find", notes, "-maxdepth", "1", "-name", "*.NOT"});
}
BENCHMARK(BM_HostFindAllNotesAmong10000)->Unit(benchmark::kMillisecond);

}  // namespace
