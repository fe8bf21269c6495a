#include "common/disk_routines.h"

#include "machine/dos/dos.h"
#include "machine/pc.h"

namespace {

constexpr uint8_t kKeyboardVector = 0x16;
constexpr uint8_t kMouseVector = 0x33;
constexpr uint8_t kCriticalErrorVector = 0x24;
constexpr uint16_t kSetTypematic = 0x0305;
constexpr size_t kPathBufferLength = 79;

bool IsTrimmed(char c) {
  return c == ' ' || c == '\0';
}

// Puts the directory test's handler into the critical-error vector, keeping the one it replaces. The
// handler answers "ignore", so the failing DOS call returns an error instead of prompting the user. It
// lives as long as the machine but is only reached while prog has it installed.
void InstallDirectoryTestHandler(Program& prog) {
  if (prog.directoryTestHandlerInstalled) return;
  if (prog.directoryTestHandler.IsNull()) {
    prog.directoryTestHandler =
        prog.pc.AddHandler([](machine::Regs& regs) { regs.set_al(machine::critical_answer::kIgnore); });
  }
  prog.directoryTestSavedVector = prog.pc.GetVector(kCriticalErrorVector);
  prog.pc.SetVector(kCriticalErrorVector, prog.directoryTestHandler);
  prog.directoryTestHandlerInstalled = true;
}

void RestoreCriticalErrorHandler(Program& prog) {
  if (!prog.directoryTestHandlerInstalled) return;
  prog.pc.SetVector(kCriticalErrorVector, prog.directoryTestSavedVector);
  prog.directoryTestHandlerInstalled = false;
}

// The test itself, with the handler installed: read the drive's current directory, change to path,
// change back.
int16_t TestDirectory(Program& prog, const std::string& path) {
  auto& dos = prog.pc.dos();
  // The letter's low five bits give the drive number (A and a are 1); 0 is the current drive.
  const uint8_t drive = path.size() >= 2 && path[1] == ':' ? static_cast<uint8_t>(path[0]) & 0x1F : 0;
  std::string current;
  if (dos.GetCurrentDirectory(drive, current) != 0) return 0;
  const char letter = static_cast<char>('A' + (drive == 0 ? dos.CurrentDrive() : drive - 1));
  const std::string saved = std::string(1, letter) + ":\\" + current;
  if (dos.ChangeDirectory(path) != 0) return 0;
  dos.ChangeDirectory(saved);
  return -1;
}

}  // namespace

std::string TrimBothEnds(const std::string& text) {
  size_t first = 0;
  while (first < text.size() && IsTrimmed(text[first])) ++first;
  size_t end = text.size();
  while (end > first && IsTrimmed(text[end - 1])) --end;
  return text.substr(first, end - first);
}

void SetTypematicRate(Program& prog, int16_t delay, int16_t rate) {
  machine::Regs regs;
  regs.ax = kSetTypematic;
  regs.set_bh(static_cast<uint8_t>(delay & 0xFF));
  regs.set_bl(static_cast<uint8_t>(rate & 0xFF));
  prog.pc.Intr(kKeyboardVector, regs);
}

void CallMouseDriver(Program& prog, int16_t& function, int16_t& bx, int16_t& cx, int16_t& dx) {
  if (prog.MousePresent == 0) {
    function = bx = cx = dx = 0;
    return;
  }
  machine::Regs regs;
  regs.ax = static_cast<uint16_t>(function);
  regs.bx = static_cast<uint16_t>(bx);
  regs.cx = static_cast<uint16_t>(cx);
  regs.dx = static_cast<uint16_t>(dx);
  prog.pc.Intr(kMouseVector, regs);
  function = static_cast<int16_t>(regs.ax);
  bx = static_cast<int16_t>(regs.bx);
  cx = static_cast<int16_t>(regs.cx);
  dx = static_cast<int16_t>(regs.dx);
}

int16_t IsExistingDirectory(Program& prog, const std::string& path) {
  // The path buffer holds at most 79 characters and ends at the first NUL.
  const std::string buffer = path.substr(0, kPathBufferLength).substr(0, path.find('\0'));
  if (buffer.empty()) return 0;
  InstallDirectoryTestHandler(prog);
  const int16_t result = TestDirectory(prog, buffer);
  RestoreCriticalErrorHandler(prog);
  return result;
}

void IsExistingDirectory(Program& prog, const std::string& path, int16_t& result) {
  result = IsExistingDirectory(prog, path);
}
