// The interpreter's own commands: drive changes, CD, ECHO, REM, PAUSE, CLS and IF.
#include <cctype>
#include <charconv>

#include "machine/dos/dos_names.h"
#include "machine/pc.h"
#include "machine/shell/command_line.h"
#include "machine/shell/console.h"
#include "machine/shell/file_paths.h"
#include "machine/shell/interpreter.h"

namespace machine {

namespace {

// Drives count from 0 here: 2 gives "C:\".
std::string DriveText(uint8_t drive) {
  return std::string(1, static_cast<char>('A' + drive)) + ":\\";
}

// The first word of `text` (up to a blank) and what follows it.
std::string_view FirstWord(std::string_view text, std::string_view& rest) {
  text = command_line::TrimLeft(text);
  size_t end = 0;
  while (end < text.size() && !command_line::IsBlank(text[end])) ++end;
  // `text` is the function's own copy of the view, so a caller may pass one variable as both
  // source and `rest`, as If does.
  rest = text.substr(end);
  return text.substr(0, end);
}

// IF EXIST: a file (not a directory) matches; "DIR\NUL" stands for the directory DIR, as in DOS.
bool Exists(Dos& dos, std::string_view path) {
  FindData found;
  if (dos.FindFirst(path, attr::kHidden | attr::kSystem, found) == 0) return true;
  if (dos_names::UpperAscii(command_line::NamePart(path)) != "NUL") return false;
  // A bare "NUL" has no directory part and counts as existing. "C:\WORK\NUL" holds when "C:\WORK\"
  // is a directory.
  const std::string directory = command_line::DirectoryPart(path);
  return directory.empty() || file_paths::IsDirectory(dos, directory);
}

}  // namespace

std::string Interpreter::Prompt() {
  std::string current;
  const uint8_t drive = pc_.dos().CurrentDrive();
  // Drive 0 asks for the current drive. DriveText already ends in a backslash, so WORK on C: shows
  // as "C:\WORK>".
  pc_.dos().GetCurrentDirectory(0, current);
  return DriveText(drive) + current + ">";
}

// As DOS's own shell does: select the drive, and it is not there when the selection did not take.
Interpreter::Outcome Interpreter::SelectDrive(char letter) {
  const auto drive = static_cast<uint8_t>(std::toupper(static_cast<unsigned char>(letter)) - 'A');
  pc_.dos().SelectDrive(drive);
  if (pc_.dos().CurrentDrive() != drive) {
    console::WriteLine(pc_, file_paths::kInvalidDriveMessage);
    return {1};
  }
  return {};
}

Interpreter::Outcome Interpreter::ChangeDirectory(std::string_view arguments) {
  const std::string_view path = command_line::Trim(arguments);
  Dos& dos = pc_.dos();
  // With no path, or with just a drive such as "B:", CD reports a directory instead of changing
  // it.
  if (path.empty() || (path.size() == 2 && path[1] == ':')) {
    const uint8_t drive = path.empty()
                              ? dos.CurrentDrive()
                              : static_cast<uint8_t>(std::toupper(static_cast<unsigned char>(path[0])) - 'A');
    std::string current;
    // This call counts drives from 1, as 0 means the current one: "CD b:" computes drive 1 and
    // passes 2.
    if (dos.GetCurrentDirectory(static_cast<uint8_t>(drive + 1), current) != 0) {
      console::WriteLine(pc_, file_paths::kInvalidDriveMessage);
      return {1};
    }
    console::WriteLine(pc_, DriveText(drive) + current);
    return {};
  }
  if (dos.ChangeDirectory(path) != 0) {
    console::WriteLine(pc_, "Invalid directory");
    return {1};
  }
  return {};
}

Interpreter::Outcome Interpreter::Echo(std::string_view arguments) {
  // "ECHO." alone prints an empty line, where ECHO without text reports its state.
  if (!arguments.empty() && arguments.front() == '.') {
    console::WriteLine(pc_, arguments.substr(1));
    return {};
  }
  // One blank parts ECHO from its text; the rest is the text as it stands.
  const std::string_view text = arguments.empty() ? arguments : arguments.substr(1);
  // The trimmed copy serves the comparison with ON and OFF; what gets printed is the untrimmed
  // `text`. Arguments of three blanks and "hi" print two blanks and "hi".
  const std::string word = dos_names::UpperAscii(command_line::Trim(text));
  if (word == "OFF" || word == "ON") {
    echo_ = word == "ON";
  } else if (word.empty()) {
    console::WriteLine(pc_, echo_ ? "ECHO is on" : "ECHO is off");
  } else {
    console::WriteLine(pc_, text);
  }
  return {};
}

Interpreter::Outcome Interpreter::Remark(std::string_view) {
  return {};
}

Interpreter::Outcome Interpreter::Pause(std::string_view) {
  console::Write(pc_, "Press any key to continue . . .");
  const uint16_t key = console::WaitKey(pc_);
  console::WriteLine(pc_, "");
  // The answer is left in `terminate_`, which RunBatch tests before its next line, so the result
  // needs no handling here. Outside a batch file a break just ends the pause.
  if (console::IsBreak(key) && !batches_.empty()) AskTerminate();
  return {};
}

Interpreter::Outcome Interpreter::ClearScreen(std::string_view) {
  // Setting the mode that is already active clears the screen without changing the mode.
  pc_.video().SetMode(pc_.video().Mode());
  return {};
}

Interpreter::Outcome Interpreter::If(std::string_view arguments) {
  std::string_view rest;
  std::string_view word = FirstWord(arguments, rest);
  const bool negated = dos_names::UpperAscii(word) == "NOT";
  // After NOT, `rest` starts behind the word that is now the keyword; the text comparison below
  // depends on this to find its condition again.
  if (negated) word = FirstWord(rest, rest);
  bool holds = false;
  const std::string keyword = dos_names::UpperAscii(word);
  if (keyword == "EXIST") {
    const std::string_view path = FirstWord(rest, rest);
    holds = !path.empty() && Exists(pc_.dos(), path);
  } else if (keyword == "ERRORLEVEL") {
    const std::string_view number = FirstWord(rest, rest);
    int level = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), level);
    // The whole word has to be a number: "2x" parses as 2 but stops before the end, and is
    // refused.
    if (number.empty() || error != std::errc() || end != number.data() + number.size()) {
      console::WriteLine(pc_, "Syntax error");
      return {1};
    }
    // The test is "at least": with an error level of 2, levels 0, 1 and 2 hold and 3 does not.
    // Batch files therefore test the highest level first.
    holds = errorLevel_ >= level;
  } else {
    // text==text: the first text ends at "==", the second at a blank; blanks may stand around "==".
    std::string_view condition = command_line::TrimLeft(negated ? rest : arguments);
    // The comparison starts over from the full condition, since the first word may be "a", "a==b"
    // or "a==" depending on where blanks stand.
    const size_t equals = condition.find("==");
    const std::string_view left =
        command_line::Trim(condition.substr(0, equals == std::string_view::npos ? 0 : equals));
    // Blanks inside the first text are an error, as in "IF a b==c". An empty first text is
    // accepted.
    if (equals == std::string_view::npos || left.find_first_of(" \t") != std::string_view::npos) {
      console::WriteLine(pc_, "Syntax error");
      return {1};
    }
    const std::string_view right = FirstWord(condition.substr(equals + 2), rest);
    // Case counts here, unlike in the keywords: "Y" and "y" differ.
    holds = left == right;
  }
  const std::string_view command = command_line::Trim(rest);
  // The command is required even when the condition turns out false, so an incomplete IF is
  // reported either way.
  if (command.empty()) {
    console::WriteLine(pc_, "Syntax error");
    return {1};
  }
  // Equal flags mean the command is skipped. For NOT EXIST with the file present both are true, so
  // nothing runs and the outcome is the default one. Going through Execute lets the command be
  // another IF.
  if (holds == negated) return {};
  return Execute(command);
}

}  // namespace machine
