// The interpreter's console. What its commands print goes to standard output (handle 1), so that
// redirection and pipes reach it, as DOS's own commands do; questions and the messages that must be seen
// go to standard error (handle 2, the screen). Keys come from the keyboard BIOS, also while standard
// input is redirected.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace machine {

class Pc;

namespace console {

constexpr uint16_t kStandardInput = 0;
constexpr uint16_t kStandardOutput = 1;
constexpr uint16_t kStandardError = 2;

void Write(Pc& pc, std::string_view text, uint16_t handle = kStandardOutput);
// DOS's message for a write that failed with the critical error of extended error code
// `extendedError`; a write that was cut short (a full disk) gives "Insufficient disk space".
std::string_view WriteErrorMessage(uint16_t extendedError);
// What a command says when a DOS call failed with `code`: the critical error the call met ("Write
// protect error"), or `otherwise`.
std::string_view FailureMessage(Pc& pc, uint16_t code, std::string_view otherwise);
void WriteLine(Pc& pc, std::string_view text, uint16_t handle = kStandardOutput);

// Ctrl+C and Ctrl+Break as the BIOS hands them over.
bool IsBreak(uint16_t key);
// Waits for a key.
uint16_t WaitKey(Pc& pc);
// Whether Ctrl+C or Ctrl+Break waits in the keyboard buffer; takes it and the keys typed before it, as
// DOS drops the type-ahead at a break. Polls the keyboard once.
bool TakeBreak(Pc& pc);
// Shows `question` on the screen and waits for Y or N (other keys are not taken as an answer); the
// answer is shown after the question. True for Y.
bool AskYesNo(Pc& pc, std::string_view question);
// A line typed at the keyboard, shown as it is typed (Backspace takes back), and how it ended: Enter,
// Ctrl+Z or F6 (the end of a typed file, shown "^Z"), or Ctrl+C or Ctrl+Break ("^C", the line dropped).
struct TypedLine {
  enum class End { kEnter, kEndOfFile, kBreak };
  std::string text;
  End end = End::kEnter;
};
TypedLine ReadLine(Pc& pc);

}  // namespace console
}  // namespace machine
