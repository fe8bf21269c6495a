// The command interpreter. Command lines are parsed here and never reach a host shell; everything they
// do goes through the machine's DOS. It knows drive changes ("C:"), the internal commands (CD, ECHO,
// REM, PAUSE, CLS, IF, GOTO, CALL, SHIFT, TYPE, DIR, COPY, DEL, REN, MD, RD), batch files with their
// parameters, the programs registered with the loader and the .EXE files its file runner takes (the
// self-extracting archives), the redirections "<", ">" and ">>" and the pipe "|" for every command.
// Anything else is "Bad command or file name".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace machine {

class Loader;
class Pc;

class Interpreter {
 public:
  Interpreter(Pc& pc, Loader& loader) : pc_(pc), loader_(loader) {}

  // Runs one command line; returns its exit code (the interpreter's own commands give 0, a failed or
  // unknown command 1, a batch file the code of its last command).
  int Run(std::string_view commandLine);

 private:
  // A batch file being run: its lines, its parameters (%0 is its name as typed) and the next line.
  struct Batch {
    std::vector<std::string> lines;
    std::vector<std::string> parameters;
    size_t next = 0;
  };
  // How one command ended: its exit code, and whether it handed control to a batch file (a batch that
  // names another batch file without CALL does not go on after it, as in DOS).
  struct Outcome {
    int code = 0;
    bool ranBatch = false;
  };
  // An internal command is the interpreter's own (it knows the batch files) or a file command
  // (file_commands.h), which gives its exit code.
  using Command = Outcome (Interpreter::*)(std::string_view arguments);
  using FileCommand = int (*)(Pc& pc, std::string_view arguments);
  struct InternalCommand {
    const char* name;
    Command own;
    FileCommand file;
  };
  static const InternalCommand kInternalCommands[];

  // While a program runs, the command lines it runs are a shell of their own, as DOS's child shell: no
  // batch file of this one is running for them, and their ECHO and Ctrl+Break answers stay theirs.
  class ChildShell {
   public:
    explicit ChildShell(Interpreter& interpreter)
        : interpreter_(interpreter),
          batches_(std::exchange(interpreter.batches_, {})),
          echo_(std::exchange(interpreter.echo_, true)),
          terminate_(std::exchange(interpreter.terminate_, false)) {}
    ~ChildShell() {
      interpreter_.batches_ = std::move(batches_);
      interpreter_.echo_ = echo_;
      interpreter_.terminate_ = terminate_;
    }
    ChildShell(const ChildShell&) = delete;
    ChildShell& operator=(const ChildShell&) = delete;

   private:
    Interpreter& interpreter_;
    std::vector<Batch*> batches_;
    bool echo_;
    bool terminate_;
  };

  // interpreter.cpp: a line with its pipes and redirections; one command; programs and batch files.
  Outcome Interpret(std::string_view line);
  Outcome Pipe(std::string_view left, std::string_view right);
  Outcome Execute(std::string_view command);
  Outcome Start(std::string_view command, bool call);

  // batch_file.cpp
  int RunBatch(const std::string& path, std::string_view tail);
  bool ReadBatch(const std::string& path, Batch& batch);
  std::string Expand(std::string_view line) const;
  bool AskTerminate();
  Outcome Goto(std::string_view arguments);
  Outcome Shift(std::string_view arguments);
  Outcome Call(std::string_view arguments);

  // builtin_commands.cpp
  Outcome ChangeDirectory(std::string_view arguments);
  Outcome Echo(std::string_view arguments);
  Outcome Remark(std::string_view arguments);
  Outcome Pause(std::string_view arguments);
  Outcome ClearScreen(std::string_view arguments);
  Outcome If(std::string_view arguments);
  Outcome SelectDrive(char letter);
  std::string Prompt();

  Pc& pc_;
  Loader& loader_;
  bool echo_ = true;
  int errorLevel_ = 0;
  std::vector<Batch*> batches_;  // the batch files running, the innermost last
  bool terminate_ = false;       // "Terminate batch job" answered Y: every batch file ends
};

}  // namespace machine
