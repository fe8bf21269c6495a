// A headless run of a real program as the tests script it: the folder editor ORBA01 on its operations
// menu, three title changes of 50 keys in all, and 6 screenshots written as PNG files; beside it one
// screenshot alone.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/programs.h"
#include "app/suite_drive.h"
#include "machine/host/headless.h"
#include "machine/host/png.h"
#include "machine/pc.h"

namespace {

namespace fs = std::filesystem;

constexpr int kKeys = 50;
constexpr int kShots = 6;

class SuiteDrive {
 public:
  SuiteDrive() : root_(fs::temp_directory_path() / ("orba-bench-orba01-" + std::to_string(getpid()))) {
    machine::Pc pc;
    RegisterPrograms(pc.loader());
    std::string error;
    InitSuiteDrive(root_ / "c", SuiteProgramFiles(pc.loader()), error);
    std::ofstream(orba() / "APP.DAT", std::ios::binary) << "\"FOLDER01.DAT\",0\r\n";
  }
  ~SuiteDrive() { fs::remove_all(root_); }
  fs::path orba() const { return root_ / "c" / "ORBA"; }
  fs::path c() const { return root_ / "c"; }
  fs::path shots() const { return root_ / "shots"; }
  void RemoveShots() const {
    fs::remove_all(shots());
    fs::create_directories(shots());
  }
  // The folder as each run finds it: titled, 20 blank slots.
  void WriteFolder() const {
    std::ofstream out(orba() / "FOLDER01.DAT", std::ios::binary);
    out << "\"Work\"\r\n";
    for (int slot = 0; slot < 20; ++slot) out << "\"\",\"C:\",\"\",\"\",\"B\",\"qsfvlc\",\"\",\"\"\r\n";
  }

 private:
  fs::path root_;
};

// Three rounds of C (change the title), the new title and Enter, with a shot before and after each; Esc
// ends the program: 17 + 16 + 16 + 1 keys.
std::string Scenario(const fs::path& shots) {
  const char* titles[] = {"Quarterly works", "Letters to mum", "Tools and kits"};
  std::string script;
  int shot = 0;
  for (const char* title : titles) {
    script += "shot " + (shots / ("shot" + std::to_string(++shot) + ".png")).string() + "\n";
    script += std::string("key C\ntype ") + title + "\nkey Enter\n";
    script += "shot " + (shots / ("shot" + std::to_string(++shot) + ".png")).string() + "\n";
  }
  return script + "key Esc\n";
}

void BM_HeadlessOrba01ScenarioOf50KeysAnd6Shots(benchmark::State& state) {
  SuiteDrive drive;
  const std::vector<machine::ScriptEvent> script = machine::ParseScript(Scenario(drive.shots()));
  int keys = 0, shots = 0;
  for (const machine::ScriptEvent& event : script) {
    keys += event.kind == machine::ScriptEvent::Kind::kKey;
    shots += event.kind == machine::ScriptEvent::Kind::kShot;
  }
  if (keys != kKeys || shots != kShots) state.SkipWithError("the scenario is not 50 keys and 6 shots");
  for (auto _ : state) {
    // Each run finds the folder as it was and writes its shots anew, as a test in a fresh folder does
    // (rewriting a file in place costs a flush on some file systems).
    state.PauseTiming();
    drive.WriteFolder();
    drive.RemoveShots();
    state.ResumeTiming();
    machine::Pc pc;
    RegisterPrograms(pc.loader());
    pc.dosControls().MapDrive('C', {.folder = drive.c()});
    pc.dos().SelectDrive(2);
    pc.dos().ChangeDirectory("C:\\ORBA");
    machine::HeadlessHost host(script);
    pc.SetHost(&host);
    pc.loader().RunTop("ORBA01.EXE");
    pc.SetHost(nullptr);
    if (!host.Finished()) state.SkipWithError("the scenario did not run to its end");
  }
}
BENCHMARK(BM_HeadlessOrba01ScenarioOf50KeysAnd6Shots)->Unit(benchmark::kMillisecond);

// One screenshot of a mode-12h screen: the planes read and a 4-bit palette PNG written.
void BM_ScreenshotOfMode12h(benchmark::State& state) {
  machine::Pc pc;
  pc.video().SetMode(machine::video_mode::kGraphics);
  for (int y = 0; y < machine::Vga::kHeight; y += 16)
    pc.graphics().FilledBox(0, y, 639, y + 15, (y / 16) % 16);
  const fs::path file = fs::temp_directory_path() / ("orba-bench-shot-" + std::to_string(getpid()) + ".png");
  machine::IndexedImage image;
  std::string error;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove(file);  // a new file each time, as a test writes it
    state.ResumeTiming();
    machine::RenderScreen(pc, image);
    if (!machine::WritePng(file, image, error)) state.SkipWithError(error.c_str());
  }
  fs::remove(file);
}
BENCHMARK(BM_ScreenshotOfMode12h)->Unit(benchmark::kMicrosecond);

}  // namespace
