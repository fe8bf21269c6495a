/*
 * Writes the shell's text through DOS handles and reads its keys from the BIOS keyboard. Questions
 * and the echo of typed keys go to standard error, so redirecting standard output does not hide
 * them. A failed write on another handle is reported there too, after which that handle is pointed
 * at NUL. The batch runner, PAUSE and the line editor share one test for what counts as a break
 * key.
 */
#include "machine/shell/console.h"

#include <algorithm>
#include <cctype>

#include "machine/pc.h"

namespace machine::console {

namespace {

// DOS's extended error codes of the critical errors a write meets most.
constexpr uint16_t kWriteProtectError = 19;
constexpr uint16_t kNotReadyError = 21;
constexpr uint16_t kOutOfPaperError = 28;
constexpr uint16_t kWriteFaultError = 29;

// Output the file it is redirected to will not take (a full or write-protected disk) is said once on the
// screen; the rest of the command's output goes to NUL until its redirection ends.
void SayLostOutput(Pc& pc, uint16_t handle, uint16_t code) {
  Dos& dos = pc.dos();
  // A write that took nothing but returned no error means a full disk, hence the 0 that selects
  // the default message. The extended error is fetched before NUL is opened, since a later DOS
  // call may replace it.
  WriteLine(pc, WriteErrorMessage(code ? dos.GetExtendedError().code : 0), kStandardError);
  uint16_t nul = 0;
  if (dos.Open("NUL", open_mode::kWrite, nul) != 0) return;
  // The handle keeps its number, so callers go on writing to it unaware; the extra NUL handle can
  // then be closed.
  dos.ForceDuplicate(nul, handle);
  dos.Close(nul);
}

}  // namespace

std::string_view WriteErrorMessage(uint16_t extendedError) {
  switch (extendedError) {
    case kWriteProtectError:
      return "Write protect error";
    case kNotReadyError:
      return "Not ready error";
    case kOutOfPaperError:
      return "Printer out of paper error";
    case kWriteFaultError:
      return "Write fault error";
    default:
      return "Insufficient disk space";
  }
}

std::string_view FailureMessage(Pc& pc, uint16_t code, std::string_view otherwise) {
  // This code says merely that a critical error was failed; the extended error holds the cause.
  return code == dos_error::kFailOnInt24 ? WriteErrorMessage(pc.dos().GetExtendedError().code) : otherwise;
}

void Write(Pc& pc, std::string_view text, uint16_t handle) {
  while (!text.empty()) {
    // DOS takes a 16-bit count, so long text goes in pieces: 70000 bytes as 32768, 32768 and 4464.
    const auto count = static_cast<uint16_t>(std::min<size_t>(text.size(), 0x8000));
    uint16_t done = 0;
    const uint16_t code = pc.dos().Write(handle, text.data(), count, done);
    if (code != 0 || done == 0) {
      // Standard error is left out because SayLostOutput writes to it, and a failure there would
      // call back without end.
      if (handle != kStandardError && code != dos_error::kInvalidHandle) SayLostOutput(pc, handle, code);
      return;
    }
    text.remove_prefix(done);
  }
}

void WriteLine(Pc& pc, std::string_view text, uint16_t handle) {
  Write(pc, std::string(text) + "\r\n", handle);
}

bool IsBreak(uint16_t key) {
  // Ctrl+Break leaves a zero word in the BIOS buffer; Ctrl+C has 3 in its low byte.
  return key == 0x0000 || (key & 0xFF) == 0x03;
}

uint16_t WaitKey(Pc& pc) {
  return pc.keyboard().ReadKey();
}

bool TakeBreak(Pc& pc) {
  uint16_t first = 0;
  if (!pc.keyboard().PeekKey(first)) return false;
  Memory& memory = pc.memory();
  const uint16_t tail = memory.Bda16(bda::kKeyboardTail);
  // Walks the ring buffer without removing keys, so typed-ahead input survives when no break is
  // found.
  for (uint16_t at = memory.Bda16(bda::kKeyboardHead); at != tail;) {
    const uint16_t key = memory.Bda16(at);
    at = bda::NextKeyboardSlot(at);
    if (IsBreak(key)) {
      // Moving the head drops the break and the keys typed before it; those after it stay.
      memory.SetBda16(bda::kKeyboardHead, at);
      return true;
    }
  }
  return false;
}

bool AskYesNo(Pc& pc, std::string_view question) {
  Write(pc, question, kStandardError);
  for (;;) {
    // Other keys, breaks included, are ignored and the wait goes on.
    const char answer = static_cast<char>(std::toupper(WaitKey(pc) & 0xFF));
    if (answer == 'Y' || answer == 'N') {
      WriteLine(pc, std::string(1, answer), kStandardError);
      return answer == 'Y';
    }
  }
}

TypedLine ReadLine(Pc& pc) {
  // F6 has no character: scan code 40h with a zero low byte.
  constexpr uint16_t kF6 = 0x4000;
  TypedLine line;
  for (;;) {
    const uint16_t key = WaitKey(pc);
    const char c = static_cast<char>(key & 0xFF);
    if (IsBreak(key)) {
      WriteLine(pc, "^C", kStandardError);
      // A break throws the typed text away, whereas Ctrl+Z or F6 returns it with the end marked.
      return {{}, TypedLine::End::kBreak};
    }
    if (c == '\x1A' || key == kF6) {
      WriteLine(pc, "^Z", kStandardError);
      line.end = TypedLine::End::kEndOfFile;
      return line;
    }
    if (c == '\r') {
      WriteLine(pc, "", kStandardError);
      return line;
    }
    if (c == '\b') {
      if (!line.text.empty()) {
        line.text.pop_back();
        Write(pc, "\b \b", kStandardError);
      }
    } else if (static_cast<unsigned char>(c) >= ' ') {
      line.text += c;
      Write(pc, std::string(1, c), kStandardError);
    }
  }
}

}  // namespace machine::console
