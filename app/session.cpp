/*
 * Sets up a machine from the options, runs one program on it and turns the outcome into an exit
 * status. The steps in RunSession lean on each other: programs are registered before the name is
 * resolved and before the drives get their placeholders, the trace is open before drives and ports
 * log to it, and drives are mapped before the start directory is entered. A step that fails prints
 * its message and ends the run with its status. RunInit uses the same registration to make a suite
 * drive and runs no program.
 */
#include "app/session.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <system_error>

#include "app/programs.h"
#include "app/serial_setup.h"
#include "app/suite_drive.h"
#include "app/tree_at_start.h"
#include "machine/host/headless.h"
#include "machine/pc.h"

namespace {

using machine::Pc;

// Hands `status` back so that a caller can report and return in one statement.
int Message(int status, const std::string& text) {
  std::fprintf(stderr, "orba: %s\n", text.c_str());
  return status;
}

// The host's local date and time, where a run for people starts its machine's clock.
machine::DateTime HostNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  machine::DateTime t;
  // Held to the years that ParseClock accepts for --clock, so both ways of setting the clock give
  // the same range.
  t.year = std::clamp(local.tm_year + 1900, 1980, 2099);
  t.month = local.tm_mon + 1;
  t.day = local.tm_mday;
  t.hour = local.tm_hour;
  t.minute = local.tm_min;
  // tm_sec can be 60 in a leap second, which becomes 59.
  t.second = std::min(local.tm_sec, 59);
  return t;
}

// The drive as the options set it up, on `folder` (empty: a diskette drive with no diskette in it).
machine::DriveConfig DriveOf(const Options& options, char letter, const std::filesystem::path& folder) {
  machine::DriveConfig config{.folder = folder, .removable = IsRemovableDrive(options, letter)};
  auto settings = options.driveSettings.find(letter);
  // With no settings the type stays at DriveConfig's own default, for A: and B: too.
  if (settings == options.driveSettings.end()) return config;
  config.type = settings->second.removable.value_or(machine::DisketteType::k1440K);
  config.writeProtected = settings->second.writeProtected;
  config.sizeLimit = settings->second.sizeLimit;
  return config;
}

// Maps the drive and says in the trace how: "D: /home/u/disk (360K diskette, write-protected)".
void MapDrive(Pc& pc, char letter, const machine::DriveConfig& config) {
  // Each part begins with ", ", and substr(2) drops the first one: ", 360K diskette,
  // write-protected" is logged as "360K diskette, write-protected".
  std::string how;
  if (config.removable) how += ", " + machine::DisketteTypeName(config.type) + " diskette";
  if (config.writeProtected) how += ", write-protected";
  if (config.sizeLimit) how += ", at most " + std::to_string(*config.sizeLimit) + " bytes";
  pc.dosControls().MapDrive(letter, config);
  const std::string folder = config.folder.empty() ? "no diskette" : config.folder.string();
  pc.trace().Log("drive",
                 std::string(1, letter) + ": " + folder + (how.empty() ? "" : " (" + how.substr(2) + ")"));
}

// A: and B: and the drives made removable are diskette drives (empty unless given); C: is the default
// suite drive unless given. The suite drive's \ORBA gains a placeholder for each program it lacks.
int MapDrives(Pc& pc, const Options& options) {
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    // Diskette drives with a folder are left to the next loop, which maps them with it.
    if (IsRemovableDrive(options, letter) && !options.drives.count(letter)) {
      MapDrive(pc, letter, DriveOf(options, letter, {}));
    }
  }
  for (const auto& [letter, folder] : options.drives) {
    MapDrive(pc, letter, DriveOf(options, letter, folder));
  }
  const std::vector<std::string> programs = SuiteProgramFiles(pc.loader());
  std::string error;
  if (options.drives.count('C')) {
    // A folder the user gave may refuse new files; that is only noted in the trace and the run
    // goes on. On the default drive below, the same failure ends the run.
    if (!AddProgramPlaceholders(options.drives.at('C'), programs, error)) pc.trace().Log("drive", error);
    return exit_status::kEnded;
  }
  const std::filesystem::path folder = DefaultSuiteDrive();
  std::error_code ignored;
  const bool made = std::filesystem::exists(folder, ignored);
  // A default drive that exists only gains missing placeholders; a new one is made whole, with
  // settings and fonts.
  if (!(made ? AddProgramPlaceholders(folder, programs, error) : InitSuiteDrive(folder, programs, error))) {
    return Message(exit_status::kFailed, error);
  }
  MapDrive(pc, 'C', DriveOf(options, 'C', folder));
  return exit_status::kEnded;
}

int ChangeToStartDirectory(Pc& pc, const std::string& path) {
  // path[0] is there and is a letter: ReadStartDirectory has let nothing else through.
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])));
  if (pc.dosControls().Drive(letter) == nullptr) {
    return Message(exit_status::kBadUsage, "--cd " + path + ": drive " + letter + ": is not mapped");
  }
  pc.dos().SelectDrive(static_cast<uint8_t>(letter - 'A'));
  std::string current;
  // Asked only to learn whether the drive is ready. This call counts drives from 1 and SelectDrive
  // from 0, so C: is 3 here and 2 above.
  if (pc.dos().GetCurrentDirectory(static_cast<uint8_t>(letter - 'A' + 1), current) != 0) {
    const std::filesystem::path& folder = pc.dosControls().Drive(letter)->folder;
    return Message(exit_status::kBadUsage,
                   "--cd " + path + ": drive " + letter + ": is not ready (" +
                       (folder.empty() ? "no diskette" : "no folder " + folder.string()) + ")");
  }
  // "C:" alone skips this and stays in the drive's current directory.
  if (path.size() > 2 && pc.dos().ChangeDirectory(path) != 0) {
    return Message(exit_status::kBadUsage, "--cd " + path + ": no such directory");
  }
  return exit_status::kEnded;
}

void SetUpPorts(Pc& pc, const Options& options) {
  for (int port = 1; port <= machine::Printers::kPorts; ++port) {
    auto given = options.printers.find(port);
    if (given != options.printers.end()) {
      // Ports count from 1 in the options and from 0 in Printers: "--lpt 2=out.prn" sets output 1.
      pc.printers().SetOutput(port - 1, given->second);
      continue;
    }
    std::error_code ignored;
    std::filesystem::create_directories(DataFolder(), ignored);
    pc.printers().SetOutput(port - 1, DataFolder() / ("LPT" + std::to_string(port) + ".PRN"));
  }
}

}  // namespace

int RunSession(const Options& options, const WindowOpener& openWindow) {
  std::vector<machine::ScriptEvent> script;
  if (!options.script.empty()) {
    try {
      script = machine::LoadScript(options.script);
    } catch (const std::exception& error) {
      return Message(exit_status::kBadUsage, error.what());
    }
  }

  // Declared before `pc` so that it is destroyed after it: the machine is given only a bare
  // pointer to the host.
  std::unique_ptr<machine::Host> host;
  // Without --clock, a headless run starts at DateTime's default and not at the host's time, so
  // its start does not change from run to run.
  Pc pc({.start = options.clock.value_or(options.headless ? machine::DateTime{} : HostNow()),
         .virtualClock = options.headless});
  RegisterPrograms(pc.loader());
  // Only a script's text dumps read the drawn texts back; the trace gets each as it is drawn.
  pc.graphics().KeepDrawnTexts(std::any_of(
      script.begin(), script.end(),
      [](const machine::ScriptEvent& event) { return event.kind == machine::ScriptEvent::Kind::kText; }));
  // Resolved this early so that a mistyped name ends the run before a trace, drive or printer file
  // is touched.
  const std::optional<std::string> program = ResolveProgram(pc.loader(), options.program);
  if (!program) {
    std::string names;
    for (const std::string& name : pc.loader().RegisteredNames()) names += " " + name;
    return Message(exit_status::kBadUsage,
                   "unknown program \"" + options.program + "\"; the programs are:" + names);
  }
  if (!options.trace.empty()) {
    pc.trace().Open(options.trace);
    if (!pc.trace().Enabled()) {
      return Message(exit_status::kFailed, "cannot write the trace " + options.trace.string());
    }
  }
  if (int status = MapDrives(pc, options); status != exit_status::kEnded) return status;
  if (int status = ChangeToStartDirectory(pc, options.startDirectory); status != exit_status::kEnded) {
    return status;
  }
  SetUpPorts(pc, options);
  // Declared after `pc`, so the UARTs built on the machine go away while it still exists.
  SerialPorts serialPorts;
  if (std::string error = AttachSerialPorts(pc, options.serialPorts, serialPorts); !error.empty()) {
    return Message(exit_status::kBadUsage, error);
  }

  if (options.headless) {
    // The script is moved out here; whatever needs its events, as KeepDrawnTexts does, must read
    // them earlier.
    host = std::make_unique<machine::HeadlessHost>(std::move(script));
  } else {
    std::string error;
    host = openWindow(error);
    if (!host) {
      return Message(exit_status::kFailed,
                     "cannot open a window (" + error + "). Use --headless with --script FILE.");
    }
  }
  pc.SetHost(host.get());

  Options run = options;
  // The loader gets the registered name, so "orba01" starts as ORBA01.EXE with its arguments
  // unchanged.
  run.program = *program;
  int status = exit_status::kEnded;
  try {
    // The program's own exit code goes to the trace only. A program that ends with code 5 still
    // gives kEnded, and so does closing the window.
    const int code = pc.loader().RunTop(run.CommandLine());
    pc.trace().Log("orba", "ended with code " + std::to_string(code));
  } catch (const machine::ScriptExhausted&) {
    status = Message(exit_status::kExhausted, "the script is used up and the program still waits for input");
  } catch (const machine::HostClosed&) {
    pc.trace().Log("orba", "window closed");
  } catch (const std::exception& error) {
    status = Message(exit_status::kFailed, error.what());
  }
  // The handlers above do not return, so printer output is flushed after a used-up script or an
  // error as well.
  pc.printers().Flush();
  return status;
}

int RunInit(const std::filesystem::path& folder) {
  Pc pc;
  RegisterPrograms(pc.loader());
  std::string error;
  if (!InitSuiteDrive(folder, SuiteProgramFiles(pc.loader()), error)) {
    return Message(exit_status::kFailed, error);
  }
  // The tree files, as the main menu makes them at its start, so the directory pick works at once.
  pc.dosControls().MapDrive('C', {.folder = folder});
  // Drive 2 is C:, counted from A: as 0. The tree update is run from \ORBA, so the drive and
  // directory are set first.
  pc.dos().SelectDrive(2);
  if (pc.dos().ChangeDirectory("C:\\ORBA") != 0)
    return Message(exit_status::kFailed, "cannot enter C:\\ORBA");
  UpdateTreeAtStart(pc);
  return exit_status::kEnded;
}
