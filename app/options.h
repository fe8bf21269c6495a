// The command line of `orba`: the options, the init subcommand and the program to run.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "machine/dos/diskette.h"
#include "machine/hardware/clock.h"

// What --removable, --protect and --limit say about one drive.
struct DriveSettings {
  std::optional<machine::DisketteType> removable;  // --removable L[=TYPE]
  bool writeProtected = false;                     // --protect L
  std::optional<uint64_t> sizeLimit;               // --limit L=SIZE
};

struct Options {
  std::map<char, std::filesystem::path> drives;  // --drive L=DIR
  std::map<char, DriveSettings> driveSettings;
  std::string startDirectory = "C:\\ORBA";  // --cd
  bool headless = false;
  std::filesystem::path script;
  std::optional<machine::DateTime> clock;
  std::map<int, std::filesystem::path> printers;  // --lpt N=FILE, port 1..3
  std::map<int, std::string> serialPorts;         // --com N=SPEC, port 1..4 (kept for the serial device)
  std::filesystem::path trace;
  std::optional<std::filesystem::path> initDirectory;  // orba init DIR
  std::string program = "ORBA.EXE";
  std::vector<std::string> arguments;

  // The DOS command line that starts the program: its name and its arguments, blank separated.
  std::string CommandLine() const;
};

// What ParseOptions returns when the run goes on.
constexpr int kOptionsRead = -1;

// Reads the command line into `options`. Returns kOptionsRead to go on, else the exit status to end with
// (exit_status::kEnded after --help; exit_status::kBadUsage after a message on stderr for a bad option).
int ParseOptions(int argc, const char* const* argv, Options& options);

// True when drive `letter` is a diskette drive: A: and B: always, others given with --removable.
bool IsRemovableDrive(const Options& options, char letter);

// "YYYY-MM-DD HH:MM:SS" as a machine date and time; nothing when the text is not one.
std::optional<machine::DateTime> ParseClock(const std::string& text);
