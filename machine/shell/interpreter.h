// The command interpreter. Command lines are parsed here and never reach a host shell: drive changes
// ("C:"), CD with and without a blank, ECHO, REM, batch files line by line, and the programs registered
// with the loader; anything else is "Bad command or file name" on the text screen.
#pragma once

#include <string>
#include <string_view>

namespace machine {

class Loader;
class Pc;

class Interpreter {
 public:
  Interpreter(Pc& pc, Loader& loader) : pc_(pc), loader_(loader) {}

  // Runs one command line; returns its exit code (the interpreter's own commands give 0, an unknown
  // command 1).
  int Run(std::string_view commandLine) { return Interpret(commandLine, 0).code; }

 private:
  // How one command line ended: its exit code, and whether it handed control to a batch file (a batch
  // that names another batch file does not go on after it, as in DOS).
  struct Outcome {
    int code = 0;
    bool ranBatch = false;
  };
  Outcome Interpret(std::string_view commandLine, int batchDepth);
  int RunBatch(const std::string& path, int batchDepth);
  int ChangeDirectoryCommand(std::string_view argument);
  int EchoCommand(std::string_view argument);
  void Print(std::string_view text);
  std::string Prompt();
  Pc& pc_;
  Loader& loader_;
  bool echo_ = true;
};

}  // namespace machine
