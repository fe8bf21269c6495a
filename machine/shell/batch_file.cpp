// Batch files: their lines one by one with the parameters %0 to %9, ECHO of each line, labels and GOTO,
// SHIFT, CALL, and Ctrl+Break with DOS's question.
#include <cctype>

#include "machine/dos/dos_names.h"
#include "machine/pc.h"
#include "machine/shell/command_line.h"
#include "machine/shell/console.h"
#include "machine/shell/interpreter.h"

namespace machine {

namespace {

// DOS compares the first eight characters of a label, in any case.
constexpr size_t kLabelLength = 8;

// Blanks and every leading colon are dropped first, so "GOTO :end" and "GOTO end" name the same
// label. The name then stops at a delimiter or after eight characters: ":Finished1" and
// "finished2" both give "FINISHED".
std::string LabelOf(std::string_view text) {
  text = command_line::TrimLeft(text);
  while (!text.empty() && text.front() == ':') text.remove_prefix(1);
  size_t end = 0;
  while (end < text.size() && end < kLabelLength && !command_line::IsDelimiter(text[end])) ++end;
  return dos_names::UpperAscii(text.substr(0, end));
}

}  // namespace

bool Interpreter::ReadBatch(const std::string& path, Batch& batch) {
  // The whole file is read and closed before its first line runs, so GOTO can jump by index and
  // later changes to the file on disk do not reach the running batch. If a read fails part way,
  // the text read so far is kept and the result is still true.
  Dos& dos = pc_.dos();
  uint16_t handle = 0;
  if (dos.Open(path, open_mode::kRead, handle) != 0) return false;
  std::string text;
  char buffer[512];
  uint16_t done = 0;
  while (dos.Read(handle, buffer, sizeof buffer, done) == 0 && done > 0) text.append(buffer, done);
  dos.Close(handle);
  // Ctrl+Z ends the text. Without one, find gives npos and substr keeps everything.
  text = text.substr(0, text.find('\x1A'));
  size_t start = 0;
  while (start < text.size()) {
    const size_t newline = text.find('\n', start);
    // On a last line without a newline the count is huge and substr cuts it at the end of the
    // text.
    std::string line = text.substr(start, newline - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    batch.lines.push_back(std::move(line));
    start = newline == std::string::npos ? text.size() : newline + 1;
  }
  return true;
}

int Interpreter::RunBatch(const std::string& path, std::string_view commandLine) {
  Batch batch;
  if (!ReadBatch(path, batch)) {
    console::WriteLine(pc_, "Batch file missing", console::kStandardError);
    return 1;
  }
  // The first word becomes %0. Words beyond the tenth are kept too, so that SHIFT can bring them
  // into reach.
  batch.parameters = command_line::Words(commandLine);

  // ECHO OFF lasts until the outermost batch file ends, however it ends.
  struct Running {
    // The destructor runs on each way out and, being declared after `batch`, takes the pointer off
    // the stack while the batch still exists. A nested batch leaves `batches_` non-empty, so its
    // ECHO setting carries over to the caller.
    Interpreter& interpreter;
    const bool echo;
    ~Running() {
      interpreter.batches_.pop_back();
      if (interpreter.batches_.empty()) interpreter.echo_ = echo;
    }
  } running{*this, echo_};
  batches_.push_back(&batch);

  int code = 0;
  while (batch.next < batch.lines.size() && !terminate_) {
    // Answering N goes on with the next line. Answering Y sets `terminate_`, which the loops of
    // the enclosing batch files test as well.
    if (console::TakeBreak(pc_) && AskTerminate()) break;
    // `next` moves on before the line is interpreted, because Goto overwrites it; moving it
    // afterwards would skip the line after the label.
    const std::string line = Expand(batch.lines[batch.next++]);
    const std::string_view shown = command_line::Trim(line);
    // As DOS shows a batch file's commands: a blank line, the prompt and the command.
    if (echo_ && !shown.empty() && shown.front() != '@' && shown.front() != ':') {
      console::WriteLine(pc_, "\r\n" + Prompt() + std::string(shown));
    }
    const Outcome outcome = Interpret(line);
    code = outcome.code;
    if (outcome.ranBatch) break;
  }
  return code;
}

// %0 to %9 are the parameters, %% is one %; %NAME% is a variable of the environment, which is empty.
std::string Interpreter::Expand(std::string_view line) const {
  const Batch& batch = *batches_.back();
  std::string expanded;
  for (size_t at = 0; at < line.size(); ++at) {
    if (line[at] != '%' || at + 1 >= line.size()) {
      expanded += line[at];
      continue;
    }
    const char next = line[at + 1];
    if (next == '%') {
      expanded += '%';
      ++at;
    } else if (std::isdigit(static_cast<unsigned char>(next))) {
      const auto n = static_cast<size_t>(next - '0');
      // A parameter that was not given expands to nothing.
      if (n < batch.parameters.size()) expanded += batch.parameters[n];
      ++at;
    } else if (const size_t close = line.find('%', at + 1);
               close != std::string_view::npos && close > at + 1 &&
               line.substr(at + 1, close - at - 1).find_first_of(" \t") == std::string_view::npos) {
      // The name and both percent signs vanish: "a%X%b" gives "ab". In "50% of 10%" the text
      // between the signs holds blanks, so both signs stay.
      at = close;
    } else {
      expanded += '%';
    }
  }
  return expanded;
}

bool Interpreter::AskTerminate() {
  console::WriteLine(pc_, "^C", console::kStandardError);
  terminate_ = console::AskYesNo(pc_, "Terminate batch job (Y/N)?");
  return terminate_;
}

// The search starts at the top of the file, so jumps can go backwards and the first of several
// equal labels wins. A missing label moves `next` past the last line, which ends the batch with
// code 1.
Interpreter::Outcome Interpreter::Goto(std::string_view arguments) {
  if (batches_.empty()) return {};
  Batch& batch = *batches_.back();
  const std::string label = LabelOf(arguments);
  for (size_t i = 0; i < batch.lines.size(); ++i) {
    const std::string_view line = command_line::TrimLeft(batch.lines[i]);
    if (!line.empty() && line.front() == ':' && LabelOf(line) == label) {
      batch.next = i + 1;
      return {};
    }
  }
  console::WriteLine(pc_, "Label not found", console::kStandardError);
  batch.next = batch.lines.size();
  return {1};
}

Interpreter::Outcome Interpreter::Shift(std::string_view) {
  if (!batches_.empty() && !batches_.back()->parameters.empty()) {
    std::vector<std::string>& parameters = batches_.back()->parameters;
    // %0 moves as well: with the words "b x y", %0 is "x" and %1 is "y" after one SHIFT.
    parameters.erase(parameters.begin());
  }
  return {};
}

Interpreter::Outcome Interpreter::Call(std::string_view arguments) {
  const std::string_view command = command_line::Trim(arguments);
  if (command.empty()) return {};
  return Start(command, true);
}

}  // namespace machine
