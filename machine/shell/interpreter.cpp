// The command interpreter: a line's pipes and redirections, the internal commands, and programs and batch
// files by name.
#include "machine/shell/interpreter.h"

#include <cctype>
#include <optional>

#include "machine/dos/dos_names.h"
#include "machine/pc.h"
#include "machine/shell/command_line.h"
#include "machine/shell/console.h"
#include "machine/shell/file_commands.h"
#include "machine/shell/redirection.h"

namespace machine {

namespace {

// Batch files that start batch files are followed this deep, so a batch that names itself ends.
constexpr int kMaxBatchDepth = 16;

// A program name as typed: "C:\ORBA\ORBA01.EXE" gives folder "C:\ORBA\", base "ORBA01", extension "EXE".
struct TypedName {
  // Kept as typed with its closing separator, so a base and extension can be added directly; the
  // other two parts are in upper case.
  std::string folder;
  std::string base;
  std::string extension;
};

TypedName SplitProgramName(std::string_view word) {
  TypedName name;
  name.folder = command_line::DirectoryPart(word);
  const std::string file = command_line::NamePart(word);
  // A name with nothing after its dot ("ORBA01.") gets an empty extension and is treated like one
  // typed without.
  const size_t dot = file.find('.');
  name.base = dos_names::UpperAscii(file.substr(0, dot));
  if (dot != std::string::npos) name.extension = dos_names::UpperAscii(file.substr(dot + 1));
  return name;
}

}  // namespace

// An entry fills one of the two pointers: a member for commands that work on the interpreter
// itself, or a plain function that needs only the machine and its arguments. Execute tries the
// member first, and both spellings of a command lead to the same code.
const Interpreter::InternalCommand Interpreter::kInternalCommands[] = {
    {"CD", &Interpreter::ChangeDirectory, nullptr},
    {"CHDIR", &Interpreter::ChangeDirectory, nullptr},
    {"ECHO", &Interpreter::Echo, nullptr},
    {"REM", &Interpreter::Remark, nullptr},
    {"PAUSE", &Interpreter::Pause, nullptr},
    {"CLS", &Interpreter::ClearScreen, nullptr},
    {"IF", &Interpreter::If, nullptr},
    {"GOTO", &Interpreter::Goto, nullptr},
    {"SHIFT", &Interpreter::Shift, nullptr},
    {"CALL", &Interpreter::Call, nullptr},
    {"TYPE", nullptr, &TypeCommand},
    {"DIR", nullptr, &DirCommand},
    {"COPY", nullptr, &CopyCommand},
    {"DEL", nullptr, &DeleteCommand},
    {"ERASE", nullptr, &DeleteCommand},
    {"REN", nullptr, &RenameCommand},
    {"RENAME", nullptr, &RenameCommand},
    {"MD", nullptr, &MakeDirectoryCommand},
    {"MKDIR", nullptr, &MakeDirectoryCommand},
    {"RD", nullptr, &RemoveDirectoryCommand},
    {"RMDIR", nullptr, &RemoveDirectoryCommand},
};

// The request to terminate is cleared only when no batch is running; while one is, the flag must
// outlast this call so that the batch can see it.
int Interpreter::Run(std::string_view commandLine) {
  const int code = Interpret(commandLine).code;
  if (batches_.empty()) terminate_ = false;
  return code;
}

// The order matters: "@" goes first, then remarks and labels are left out, then the pipe is split,
// and only a line without a pipe has its redirections taken. Each side of a pipe thus comes back
// here with redirections of its own.
Interpreter::Outcome Interpreter::Interpret(std::string_view commandLine) {
  std::string_view line = command_line::Trim(commandLine);
  if (!line.empty() && line.front() == '@') line = command_line::TrimLeft(line.substr(1));
  // A remark and a label are not commands: nothing in them is redirected.
  std::string_view rest;
  if (line.empty() || line.front() == ':' || command_line::StartsWithCommand(line, "REM", rest)) return {};
  pc_.trace().Log("command", line);
  // The split is at the first bar, and the right side is split again in its turn: "A | B | C" runs
  // A, then B, then C.
  if (const size_t bar = line.find('|'); bar != std::string_view::npos) {
    return Pipe(line.substr(0, bar), line.substr(bar + 1));
  }
  command_line::Redirections redirections;
  const std::string command = command_line::TakeRedirections(line, redirections);
  // This object lives until Execute has returned, so the redirections hold for the whole command.
  // If one cannot be opened, the command is not run.
  Redirected redirected(pc_);
  if (!redirected.Open(redirections)) return {1};
  return Execute(command);
}

// DOS runs the two sides of a pipe one after the other; the machine keeps what passes between them.
Interpreter::Outcome Interpreter::Pipe(std::string_view left, std::string_view right) {
  Dos& dos = pc_.dos();
  uint16_t pipe = 0;
  if (dos.OpenPipe(pipe) != 0) {
    console::WriteLine(pc_, "Intermediate file error during pipe", console::kStandardError);
    return {1};
  }
  Outcome outcome;
  {
    // The block ends this redirection before the right side starts, which would otherwise write
    // into the pipe it reads from.
    StandardHandle output(dos, console::kStandardOutput);
    if (output.Redirect(pipe)) outcome = Interpret(left);
  }
  StandardHandle input(dos, console::kStandardInput);
  const bool redirected = input.Redirect(pipe);
  // Standard input has been pointed at the pipe by now, so the handle from OpenPipe is no longer
  // needed.
  dos.Close(pipe);
  // A termination on the left side keeps the right one from starting, and the left outcome stands;
  // otherwise the pipe's outcome is that of its right side.
  if (!redirected || terminate_) return outcome;
  return Interpret(right);
}

Interpreter::Outcome Interpreter::Execute(std::string_view text) {
  // Blanks a redirection leaves at the end stay, as in DOS ("ECHO HI >X" writes "HI ").
  const std::string_view command = command_line::TrimLeft(text);
  if (command.empty()) return {};
  // Only a letter and a colon alone change the drive; "C:\X" goes on as a command. The cast is
  // there because isalpha is undefined for negative characters.
  if (const std::string_view word = command_line::Trim(command);
      word.size() == 2 && word[1] == ':' && std::isalpha(static_cast<unsigned char>(word[0]))) {
    return SelectDrive(word[0]);
  }
  // Internal commands come before programs, so a program called DIR cannot take the place of the
  // command.
  for (const InternalCommand& internal : kInternalCommands) {
    std::string_view arguments;
    if (!command_line::StartsWithCommand(command, internal.name, arguments)) continue;
    if (internal.own) return (this->*internal.own)(arguments);
    return {internal.file(pc_, arguments)};
  }
  return Start(command, false);
}

// Tries registered programs first, then an EXE file on the drive, then a batch file. `call`
// matters only for the batch file, and `errorLevel_` is set here only by a program that ran.
Interpreter::Outcome Interpreter::Start(std::string_view command, bool call) {
  // The name ends at a separator as well as at a blank, and the separator stays with the tail:
  // "ORBA01/X" gives the name "ORBA01" and the tail "/X".
  const size_t end = command.find_first_of(" \t/,;=");
  const std::string_view word = command.substr(0, end);
  const std::string tail(end == std::string_view::npos ? std::string_view() : command.substr(end));
  const TypedName name = SplitProgramName(word);

  std::vector<std::string> candidates;
  // A name without an extension tries COM before EXE. An extension other than COM, EXE or BAT
  // matches nothing below and ends in the error message.
  if (name.extension.empty()) {
    candidates = {name.base + ".COM", name.base + ".EXE"};
  } else if (name.extension == "COM" || name.extension == "EXE") {
    candidates = {name.base + "." + name.extension};
  }
  for (const std::string& candidate : candidates) {
    // Registered programs are looked up without the folder, so the one typed makes no difference
    // to them.
    if (loader_.IsRegistered(candidate)) {
      const ChildShell child(*this);
      errorLevel_ = loader_.Run(candidate, tail);
      return {errorLevel_};
    }
  }
  // A program file on the drive that the loader can run (a self-extracting archive).
  if (!name.base.empty() && (name.extension.empty() || name.extension == "EXE")) {
    const ChildShell child(*this);
    // No value means that the loader did not run the file, and the search goes on to a batch file
    // of the same name.
    if (const std::optional<int> code = loader_.RunFile(name.folder + name.base + ".EXE", tail)) {
      errorLevel_ = *code;
      return {errorLevel_};
    }
  }

  if (!name.base.empty() && (name.extension.empty() || name.extension == "BAT")) {
    const std::string batch = name.folder + name.base + ".BAT";
    uint16_t attributes = 0;
    if (pc_.dos().GetAttributes(batch, attributes) == 0 && (attributes & attr::kDirectory) == 0) {
      // With 16 batches already running, another is refused, also when it was started by CALL.
      if (batches_.size() >= kMaxBatchDepth) {
        console::WriteLine(pc_, "Batch file nesting too deep", console::kStandardError);
        return {1, !call};
      }
      // The batch gets its name as typed in front of the arguments. The second value tells a plain
      // start from a CALL; in DOS only a CALL comes back to the calling batch.
      return {RunBatch(batch, std::string(word) + tail), !call};
    }
  }
  console::WriteLine(pc_, "Bad command or file name", console::kStandardError);
  return {1};
}

}  // namespace machine
