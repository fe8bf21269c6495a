// The command interpreter: internal commands, batch files and programs by name.
#include "machine/shell/interpreter.h"

#include <cctype>
#include <optional>
#include <vector>

#include "machine/dos/dos_names.h"
#include "machine/pc.h"

namespace machine {

namespace {

// Batch files that start batch files are followed this deep, so a batch that names itself ends.
constexpr int kMaxBatchDepth = 16;

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view TrimLeft(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  return text;
}

std::string_view Trim(std::string_view text) {
  text = TrimLeft(text);
  while (!text.empty() && (IsBlank(text.back()) || text.back() == '\r' || text.back() == '\n')) {
    text.remove_suffix(1);
  }
  return text;
}

// When `line` starts with the internal command `word` (any case) followed by something that ends a
// command name ("CD\DOS", "CD..", "ECHO."), the rest after the word; otherwise nothing.
std::optional<std::string_view> InternalCommand(std::string_view line, std::string_view word) {
  if (line.size() < word.size() || dos_names::UpperAscii(line.substr(0, word.size())) != word)
    return std::nullopt;
  std::string_view rest = line.substr(word.size());
  if (rest.empty() || IsBlank(rest.front()) || rest.front() == '\\' || rest.front() == '.') return rest;
  return std::nullopt;
}

// A program name as typed: "C:\ORBA\ORBA01.EXE" gives folder "C:\ORBA\", base "ORBA01", extension "EXE".
struct TypedName {
  std::string folder;
  std::string base;
  std::string extension;
};

TypedName SplitProgramName(std::string_view word) {
  TypedName name;
  size_t slash = word.find_last_of("\\:");
  size_t start = slash == std::string_view::npos ? 0 : slash + 1;
  name.folder = std::string(word.substr(0, start));
  std::string_view file = word.substr(start);
  size_t dot = file.find('.');
  name.base = dos_names::UpperAscii(file.substr(0, dot));
  if (dot != std::string_view::npos) name.extension = dos_names::UpperAscii(file.substr(dot + 1));
  return name;
}

}  // namespace

Interpreter::Outcome Interpreter::Interpret(std::string_view commandLine, int batchDepth) {
  std::string_view line = Trim(commandLine);
  if (!line.empty() && line.front() == '@') line = TrimLeft(line.substr(1));
  if (line.empty()) return {};
  pc_.trace().Log("command", line);

  if (line.size() == 2 && line[1] == ':' && std::isalpha(static_cast<unsigned char>(line[0]))) {
    // As DOS's own shell does: select the drive, and it is not there when the selection did not take.
    const auto drive = static_cast<uint8_t>(std::toupper(static_cast<unsigned char>(line[0])) - 'A');
    pc_.dos().SelectDrive(drive);
    if (pc_.dos().CurrentDrive() != drive) {
      Print("Invalid drive");
      return {1};
    }
    return {};
  }
  if (auto argument = InternalCommand(line, "CD")) return {ChangeDirectoryCommand(*argument)};
  if (auto argument = InternalCommand(line, "CHDIR")) return {ChangeDirectoryCommand(*argument)};
  if (auto argument = InternalCommand(line, "ECHO")) return {EchoCommand(*argument)};
  if (InternalCommand(line, "REM")) return {};

  size_t end = line.find_first_of(" \t/");
  std::string_view word = line.substr(0, end);
  std::string tail(end == std::string_view::npos ? std::string_view() : line.substr(end));
  TypedName name = SplitProgramName(word);

  std::vector<std::string> candidates;
  if (name.extension.empty()) {
    candidates = {name.base + ".COM", name.base + ".EXE"};
  } else if (name.extension == "COM" || name.extension == "EXE") {
    candidates = {name.base + "." + name.extension};
  }
  for (const std::string& candidate : candidates) {
    if (loader_.IsRegistered(candidate)) return {loader_.Run(candidate, tail)};
  }

  if (!name.base.empty() && (name.extension.empty() || name.extension == "BAT")) {
    std::string batch = name.folder + name.base + ".BAT";
    uint16_t attributes = 0;
    if (pc_.dos().GetAttributes(batch, attributes) == 0 && (attributes & attr::kDirectory) == 0) {
      if (batchDepth >= kMaxBatchDepth) {
        Print("Batch file nesting too deep");
        return {1, true};
      }
      return {RunBatch(batch, batchDepth + 1), true};
    }
  }
  Print("Bad command or file name");
  return {1};
}

int Interpreter::RunBatch(const std::string& path, int batchDepth) {
  Dos& dos = pc_.dos();
  uint16_t handle = 0;
  if (dos.Open(path, open_mode::kRead, handle) != 0) {
    Print("Batch file missing");
    return 1;
  }
  std::string text;
  char buffer[512];
  uint16_t done = 0;
  while (dos.Read(handle, buffer, sizeof buffer, done) == 0 && done > 0) text.append(buffer, done);
  dos.Close(handle);
  text = text.substr(0, text.find('\x1A'));

  // A batch file's ECHO OFF lasts until it ends, however it ends.
  struct EchoRestore {
    bool& echo;
    const bool saved;
    ~EchoRestore() { echo = saved; }
  } restore{echo_, echo_};
  int code = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t newline = text.find('\n', start);
    std::string_view line = std::string_view(text).substr(start, newline - start);
    start = newline == std::string::npos ? text.size() : newline + 1;
    std::string_view shown = Trim(line);
    if (echo_ && !shown.empty() && shown.front() != '@') Print(Prompt() + std::string(shown));
    Outcome outcome = Interpret(line, batchDepth);
    code = outcome.code;
    if (outcome.ranBatch) break;
  }
  return code;
}

int Interpreter::ChangeDirectoryCommand(std::string_view argument) {
  std::string_view path = Trim(argument);
  Dos& dos = pc_.dos();
  if (path.empty() || (path.size() == 2 && path[1] == ':')) {
    uint8_t drive = path.empty()
                        ? dos.CurrentDrive()
                        : static_cast<uint8_t>(std::toupper(static_cast<unsigned char>(path[0])) - 'A');
    std::string current;
    if (dos.GetCurrentDirectory(static_cast<uint8_t>(drive + 1), current) != 0) {
      Print("Invalid drive");
      return 1;
    }
    Print(std::string(1, static_cast<char>('A' + drive)) + ":\\" + current);
    return 0;
  }
  if (dos.ChangeDirectory(path) != 0) {
    Print("Invalid directory");
    return 1;
  }
  return 0;
}

int Interpreter::EchoCommand(std::string_view argument) {
  if (!argument.empty() && argument.front() == '.') {
    Print(argument.substr(1));
    return 0;
  }
  std::string_view text = Trim(argument);
  std::string word = dos_names::UpperAscii(text);
  if (word == "OFF" || word == "ON") {
    echo_ = word == "ON";
  } else if (text.empty()) {
    Print(echo_ ? "ECHO is on" : "ECHO is off");
  } else {
    Print(text);
  }
  return 0;
}

void Interpreter::Print(std::string_view text) {
  pc_.video().WriteString(std::string(text) + "\r\n");
}

std::string Interpreter::Prompt() {
  std::string current;
  uint8_t drive = pc_.dos().CurrentDrive();
  pc_.dos().GetCurrentDirectory(0, current);
  return std::string(1, static_cast<char>('A' + drive)) + ":\\" + current + ">";
}

}  // namespace machine
