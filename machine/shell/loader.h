// The program loader. Programs are C++ functions registered by their DOS name; a child runs as a nested
// call and its caller waits. Command lines go through the command interpreter (machine/shell/interpreter.h).
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/shell/interpreter.h"

namespace machine {

class Pc;

// A program's entry: the machine and the command tail (what follows the program name, blank kept).
using ProgramEntry = std::function<int(Pc&, const std::string& tail)>;
// What runs a program file found on a drive: the file as typed ("C:\WORK\SAVE.EXE") and the tail.
using FileRunner = std::function<int(Pc&, const std::string& file, const std::string& tail)>;

class Loader {
 public:
  explicit Loader(Pc& pc) : pc_(pc), interpreter_(pc, *this) {}

  // name: "ORBA01.EXE", "PKZIP.EXE", ... (upper case, with extension).
  void Register(const std::string& name, ProgramEntry entry);
  bool IsRegistered(std::string_view name) const;
  std::vector<std::string> RegisteredNames() const;
  // A command that names an .EXE file on a drive that is not a registered program goes to `runner` (the
  // self-extracting archives); without one such a command is a bad command.
  void SetFileRunner(FileRunner runner) { fileRunner_ = std::move(runner); }
  // From the interpreter: runs the .EXE file `file` through the file runner; nothing when there is no
  // runner or no such file.
  std::optional<int> RunFile(const std::string& file, const std::string& tail);

  // Runs `commandLine` through the command interpreter and waits; returns the child's exit code (the
  // interpreter's own commands give 0, an unknown command 1; an "abort" answered to a critical error of
  // the interpreter's own DOS calls ends just the command line, with an aborted program's code). Saves and
  // restores what DOS restores when a child ends (interrupt vectors 22h to 24h), releases the interrupt
  // handlers the child added (every vector left pointing to one gets its old value back) and the files
  // and memory the child left.
  int Exec(std::string_view commandLine);
  // Runs the first program: loops while programs replace themselves; returns the last exit code.
  int RunTop(std::string_view commandLine);

  // From inside a running program: end it / end it and start `commandLine` in its place (both unwind).
  [[noreturn]] void EndProgram(int code);
  [[noreturn]] void ReplaceProgram(std::string_view commandLine);

  // The running program's command tail and name.
  const std::string& CommandTail() const;
  const std::string& ProgramName() const;
  int Depth() const { return static_cast<int>(stack_.size()); }

  // Runs the registered program `name` (as IsRegistered found it) with `tail` and waits for its exit
  // code. Restores and releases what it left, as Exec says.
  int Run(const std::string& name, const std::string& tail);

 private:
  struct Frame {
    std::string name;
    std::string tail;
  };
  Pc& pc_;
  std::map<std::string, ProgramEntry> programs_;
  FileRunner fileRunner_;
  std::vector<Frame> stack_;
  Interpreter interpreter_;
};

}  // namespace machine
