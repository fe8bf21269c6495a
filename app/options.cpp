/*
 * Turns the words after `orba` into an Options. CLI11 only sorts the words: flags and the program
 * land in Options directly, while the other values are first kept as text. After the parse, each
 * repeatable option's text goes to its reader in kRepeatableOptions, and the checks that compare
 * options with each other come last, when every drive is known. A reader that refuses a value
 * prints one line on stderr and returns false, which ParseOptions turns into kBadUsage. Options
 * may be partly filled by then, so a caller uses it only after kOptionsRead.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>
#include <cctype>
#include <cstdio>
#include <functional>

#include "app/exit_status.h"

namespace {

// The false result lets a reader report and refuse in one statement: `return Fail(...)`.
bool Fail(const std::string& message) {
  std::fprintf(stderr, "orba: %s\n", message.c_str());
  return false;
}

// "K=VALUE" with K accepted by `accept` (upper-cased); false when the text is not of that form.
bool SplitAssignment(const std::string& text, const std::function<bool(char)>& accept, char& key,
                     std::string& value) {
  // Three characters is the shortest form, so "C=" is refused and `value` is never empty on
  // success. Only the second character is tested: "D=/tmp/a,b=c" keeps "/tmp/a,b=c" whole.
  if (text.size() < 3 || text[1] != '=') return false;
  // The cast to unsigned char matters because toupper is undefined for negative values other than
  // EOF, which a plain char above 7Fh can be. `key` and `value` are set even when `accept` then
  // refuses, so callers test the result first.
  key = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  value = text.substr(2);
  return accept(key);
}

bool IsDriveLetter(char c) {
  return c >= 'A' && c <= 'Z';
}

bool ReadDrive(const std::string& spec, Options& options) {
  char letter = 0;
  std::string folder;
  if (!SplitAssignment(spec, IsDriveLetter, letter, folder)) {
    return Fail("--drive wants L=DIR with a drive letter A to Z, not \"" + spec + "\"");
  }
  // Assignment replaces an earlier folder, so the last --drive for a letter counts; "c" and "C"
  // are the same key.
  options.drives[letter] = folder;
  return true;
}

// "L" alone, or "L=VALUE" when a value may follow; false when the text is neither.
bool SplitDrive(const std::string& text, bool valueAllowed, char& letter, std::string& value) {
  // An empty `value` tells the caller that the letter stood alone. "D=" does not pass as that: it
  // has two characters and goes on to SplitAssignment, which refuses it.
  if (text.size() == 1) {
    letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    value.clear();
    return IsDriveLetter(letter);
  }
  return valueAllowed && SplitAssignment(text, IsDriveLetter, letter, value);
}

bool ReadRemovable(const std::string& spec, Options& options) {
  char letter = 0;
  std::string type;
  std::optional<machine::DisketteType> parsed;
  // `parsed` stays empty for a bad letter as well as for an unknown type, so the one message below
  // covers both and no settings entry is made for a refused text.
  if (SplitDrive(spec, true, letter, type)) {
    parsed = type.empty() ? machine::DisketteType::k1440K : machine::ParseDisketteType(type);
  }
  if (!parsed) {
    return Fail(
        "--removable wants L or L=TYPE with a drive letter A to Z and TYPE 360K, 720K, 1.2M or 1.44M, not "
        "\"" +
        spec + "\"");
  }
  options.driveSettings[letter].removable = parsed;
  return true;
}

bool ReadProtect(const std::string& spec, Options& options) {
  char letter = 0;
  std::string none;
  if (!SplitDrive(spec, false, letter, none)) {
    return Fail("--protect wants a drive letter A to Z, not \"" + spec + "\"");
  }
  // operator[] makes the entry with its defaults when this is the first setting for the letter, so
  // --removable, --protect and --limit build up one entry in whatever order they are read.
  options.driveSettings[letter].writeProtected = true;
  return true;
}

// Bytes, or a number followed by K, M or G (powers of 1024).
std::optional<uint64_t> ParseSize(const std::string& text) {
  size_t digits = 0;
  while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits]))) ++digits;
  // Needs at least one digit and leaves room for one unit letter at most: "10M" passes, while "K",
  // "-5" and "10MB" do not. Twelve digits fit in 64 bits, so stoull does not throw.
  if (digits == 0 || digits > 12 || text.size() > digits + 1) return std::nullopt;
  uint64_t value = std::stoull(text.substr(0, digits));
  if (digits == text.size()) return value;
  const std::string units = "KMG";
  const size_t unit = units.find(static_cast<char>(std::toupper(static_cast<unsigned char>(text.back()))));
  if (unit == std::string::npos) return std::nullopt;
  // The place in "KMG" gives the power of 1024: for "10M" the index is 1, the shift 20 and the
  // result 10485760.
  return value << (10 * (unit + 1));
}

bool ReadLimit(const std::string& spec, Options& options) {
  char letter = 0;
  std::string size;
  std::optional<uint64_t> bytes;
  if (SplitAssignment(spec, IsDriveLetter, letter, size)) bytes = ParseSize(size);
  if (!bytes)
    return Fail(
        "--limit wants L=SIZE with a drive letter A to Z and SIZE in bytes or with K, M or G, not \"" + spec +
        "\"");
  options.driveSettings[letter].sizeLimit = bytes;
  return true;
}

// Every drive the settings name must be there, and a diskette's size comes from its type.
bool CheckDriveSettings(const Options& options) {
  // Runs after all repeatable options are read, so a --limit may stand before the --drive that
  // maps its letter. Only letters with an entry in driveSettings are looked at.
  for (const auto& [letter, settings] : options.driveSettings) {
    const std::string drive = std::string(1, letter) + ":";
    // C: is the default suite drive when not given.
    if (letter != 'C' && !options.drives.count(letter) && !IsRemovableDrive(options, letter)) {
      return Fail("drive " + drive + " is not mapped; give it with --drive " + letter + "=DIR");
    }
    // A: and B: are diskette drives without being told so, hence "--limit A=1M" is refused even
    // with no --removable.
    if (settings.sizeLimit && IsRemovableDrive(options, letter)) {
      return Fail("--limit " + drive + " is a diskette drive: its size comes from its type (--removable " +
                  letter + "=TYPE)");
    }
  }
  return true;
}

// Value is a path for printers and a string for serial ports. The port number is a single
// character, so `ports` must not go above 9.
template <typename Value>
bool ReadPort(const std::string& spec, const char* option, int ports, std::map<int, Value>& out) {
  char number = 0;
  std::string value;
  if (!SplitAssignment(
          spec, [&](char c) { return c >= '1' && c < '1' + ports; }, number, value)) {
    return Fail(std::string(option) + " wants N=... with N from 1 to " + std::to_string(ports) + ", not \"" +
                spec + "\"");
  }
  // Turns the digit into the port number used as key: '2' becomes 2. A second value for the same
  // port replaces the first.
  out[number - '0'] = value;
  return true;
}

// An option that may be given many times, one value each time, read into Options by `read` (which says
// what is wrong with a bad value).
struct RepeatableOption {
  const char* name;
  const char* typeName;
  const char* help;
  // A plain function pointer, so a lambda used here must not capture anything.
  bool (*read)(const std::string& value, Options& options);
};

// A row's place is also its index in `repeated` in ParseOptions, and the rows are read in this
// order: with two bad values, the one in the earlier row is reported, wherever it stood on the
// command line.
const RepeatableOption kRepeatableOptions[] = {
    {"--drive", "L=DIR", "Map drive L to host folder DIR (repeatable); C: defaults to the suite drive",
     ReadDrive},
    {"--lpt", "N=FILE", "Printer port N writes to FILE (default: a spool file per port)",
     [](const std::string& spec, Options& options) { return ReadPort(spec, "--lpt", 3, options.printers); }},
    {"--removable", "L[=TYPE]",
     "Make drive L a diskette drive of TYPE 360K, 720K, 1.2M or 1.44M (the default)", ReadRemovable},
    {"--protect", "L", "Drive L starts write-protected", ReadProtect},
    {"--limit", "L=SIZE", "Drive L holds at most SIZE bytes (K, M, G: powers of 1024)", ReadLimit},
    {"--com", "N=SPEC", "Serial port N: a tty path, tcp:HOST:PORT, or modem",
     [](const std::string& spec, Options& options) {
       return ReadPort(spec, "--com", 4, options.serialPorts);
     }},
};

// Checks the form only, and "C:" alone will do. Whether the drive and directory exist is found out
// by the session, once drives are mapped.
bool ReadStartDirectory(const std::string& text, Options& options) {
  if (text.size() < 2 || !std::isalpha(static_cast<unsigned char>(text[0])) || text[1] != ':') {
    return Fail("--cd wants a drive and directory such as C:\\ORBA, not \"" + text + "\"");
  }
  options.startDirectory = text;
  return true;
}

}  // namespace

bool IsRemovableDrive(const Options& options, char letter) {
  auto settings = options.driveSettings.find(letter);
  return letter == 'A' || letter == 'B' ||
         (settings != options.driveSettings.end() && settings->second.removable);
}

std::string Options::CommandLine() const {
  std::string line = program;
  for (const std::string& argument : arguments) line += " " + argument;
  return line;
}

std::optional<machine::DateTime> ParseClock(const std::string& text) {
  machine::DateTime t;
  char end = 0;
  // The length rules out short fields such as "2024-1-1 1:2:3". The closing %c catches leftovers
  // that still add up to 19: "2024-1-01 10:00:00x" gives seven conversions instead of six.
  if (text.size() != 19 || std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &t.year, &t.month, &t.day,
                                       &t.hour, &t.minute, &t.second, &end) != 6) {
    return std::nullopt;
  }
  // February stands at 29 here; the leap test refuses that day in other years.
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (t.year % 4 == 0 && t.year % 100 != 0) || t.year % 400 == 0;
  // The month is tested before it indexes kDays, so the order of these conditions must stay.
  if (t.year < 1980 || t.year > 2099 || t.month < 1 || t.month > 12 || t.day < 1 ||
      t.day > kDays[t.month - 1] || (t.month == 2 && t.day == 29 && !leap) || t.hour > 23 || t.minute > 59 ||
      t.second > 59) {
    return std::nullopt;
  }
  return t;
}

int ParseOptions(int argc, const char* const* argv, Options& options) {
  CLI::App app{"tolvaren ORBA on its own small PC. Runs PROGRAM (default ORBA.EXE, the main menu) with ARGS.",
               "orba"};
  constexpr size_t kRepeatables = std::size(kRepeatableOptions);
  // CLI11 keeps references to these vectors and to the strings below, so they must outlive the
  // parse.
  std::vector<std::string> repeated[kRepeatables];
  for (size_t i = 0; i < kRepeatables; ++i) {
    const RepeatableOption& option = kRepeatableOptions[i];
    // One value each time the option appears: what follows it is the next option or the program.
    app.add_option(option.name, repeated[i], option.help)
        ->type_name(option.typeName)
        ->allow_extra_args(false);
  }
  std::string startDirectory = options.startDirectory, clock, script, trace, initDirectory;
  app.add_option("--cd", startDirectory, "Start drive and directory")
      ->type_name("PATH")
      ->capture_default_str();
  app.add_flag("--headless", options.headless, "No window; the virtual clock");
  app.add_option("--script", script, "Scripted input for --headless, one event a line")->type_name("FILE");
  app.add_option("--clock", clock, "The machine's date and time at start")
      ->type_name("\"YYYY-MM-DD HH:MM:SS\"");
  app.add_option("--trace", trace, "Log of what the programs did")->type_name("FILE");
  CLI::App* init =
      app.add_subcommand("init", "Make a fresh suite drive in DIR: \\ORBA with its settings and fonts");
  init->add_option("DIR", initDirectory, "Host folder of the new suite drive")->required();
  app.add_option("PROGRAM", options.program, "The program to run: ORBA01, orba01 or ORBA01.EXE")
      ->capture_default_str();
  app.add_option("ARGS", options.arguments, "Its command tail");
  // After PROGRAM, each word is an argument, dashes or not: in "orba09 -x --drive" the last word
  // is not this tool's own option.
  app.positionals_at_end();
  // Makes an unknown option end the parse without an exception; it waits in remaining(), which is
  // checked below.
  app.prefix_command();
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& help) {
    return app.exit(help);
  } catch (const CLI::ParseError& error) {
    Fail(std::string(error.what()) + "; see orba --help");
    return exit_status::kBadUsage;
  }
  if (!app.remaining().empty()) {
    Fail("unknown option \"" + app.remaining().front() + "\"; see orba --help");
    return exit_status::kBadUsage;
  }
  if (init->parsed()) options.initDirectory = initDirectory;
  if (!clock.empty()) {
    options.clock = ParseClock(clock);
    if (!options.clock) {
      Fail("--clock wants \"YYYY-MM-DD HH:MM:SS\" (years 1980 to 2099), not \"" + clock + "\"");
      return exit_status::kBadUsage;
    }
  }
  if (!script.empty() && !options.headless) {
    Fail("--script is read by headless runs only; add --headless");
    return exit_status::kBadUsage;
  }
  options.script = script;
  options.trace = trace;
  for (size_t i = 0; i < kRepeatables; ++i) {
    for (const std::string& value : repeated[i]) {
      if (!kRepeatableOptions[i].read(value, options)) return exit_status::kBadUsage;
    }
  }
  if (!CheckDriveSettings(options) || !ReadStartDirectory(startDirectory, options))
    return exit_status::kBadUsage;
  return kOptionsRead;
}
