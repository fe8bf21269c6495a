/*
 * Reads a file line by line with the position that DOS keeps for the handle as the state carried
 * between calls. Routines that read ahead or measure the file seek back before they return, so
 * repeated ReadTextLine calls walk through it without losing bytes.
 */
#include "viewer/file_handles.h"

#include <algorithm>
#include <cstdint>

#include "common/error_framework.h"
#include "machine/dos/dos.h"
#include "machine/pc.h"

namespace {

constexpr char kCtrlZ = 26;
constexpr int16_t kLastStandardHandle = 4;

// Origin 0 counts from the start, 1 from the current position and 2 from the end; `at` receives
// the resulting position.
bool Position(Program& prog, DosCall& call, int16_t handle, uint8_t origin, int32_t offset, uint32_t& at) {
  return !call.Failed(prog.pc.dos().Seek(static_cast<uint16_t>(handle), origin, offset, at));
}

// DOS takes a signed distance: a position past 2 GiB is reached in two moves.
bool MoveTo(Program& prog, DosCall& call, int16_t handle, uint32_t position) {
  constexpr uint32_t kLargestMove = INT32_MAX;
  uint32_t at = 0;
  // For position 3000000000 this moves to 2147483647, and the second move adds the other
  // 852516353.
  if (!Position(prog, call, handle, 0, static_cast<int32_t>(std::min(position, kLargestMove)), at))
    return false;
  return position <= kLargestMove ||
         Position(prog, call, handle, 1, static_cast<int32_t>(position - kLargestMove), at);
}

}  // namespace

void OpenHandle(Program& prog, const std::string& name, int16_t& handle) {
  handle = -1;
  DosCall call(prog);
  if (!MakeAsciizPath(call, name)) return;
  uint16_t opened = 0;
  if (call.Failed(prog.pc.dos().Open(name, machine::open_mode::kRead, opened))) return;
  handle = static_cast<int16_t>(opened);
}

void CloseHandle(Program& prog, int16_t handle) {
  DosCall call(prog);
  if (handle >= 0 && handle <= kLastStandardHandle) {
    call.Fail(lib_error::kInvalidHandle);
    return;
  }
  call.Failed(prog.pc.dos().Close(static_cast<uint16_t>(handle)));
}

void SeekHandle(Program& prog, int16_t handle, uint32_t position) {
  DosCall call(prog);
  if (handle == 0) {
    call.Fail(lib_error::kInvalidHandle);
    return;
  }
  MoveTo(prog, call, handle, position);
}

int64_t ReadHandleLength(Program& prog, int16_t handle) {
  DosCall call(prog);
  uint32_t here = 0, end = 0;
  // The position must be noted before the move to the end, or it could not be restored. MoveTo
  // brings it back because it may lie past 2 GiB.
  if (!Position(prog, call, handle, 1, 0, here) || !Position(prog, call, handle, 2, 0, end) ||
      !MoveTo(prog, call, handle, here)) {
    return -1;
  }
  return end;
}

int16_t PeekNextByte(Program& prog, int16_t handle) {
  DosCall call(prog);
  char byte = 0;
  uint16_t done = 0;
  if (call.Failed(prog.pc.dos().Read(static_cast<uint16_t>(handle), &byte, 1, done)) || done == 0) return -1;
  uint32_t at = 0;
  if (!Position(prog, call, handle, 1, -1, at)) return -1;
  return 0;
}

std::string ReadTextLine(Program& prog, int16_t handle, std::string& buffer) {
  DosCall call(prog);
  // Reading into an empty buffer would give no bytes and look like the end of the file.
  if (buffer.empty()) {
    call.Fail(view_error::kLineGoesOn);
    return {};
  }
  uint16_t done = 0;
  if (call.Failed(prog.pc.dos().Read(static_cast<uint16_t>(handle), buffer.data(),
                                     static_cast<uint16_t>(buffer.size()), done))) {
    return {};
  }
  if (done == 0) {
    call.Fail(view_error::kEndOfFile);
    return {};
  }
  std::string line;
  const size_t end = buffer.find_first_of("\r\n");
  // The search covers the whole buffer, which may hold bytes of an earlier read after `done`; a
  // match there, or none at all, fails this test.
  if (end < done) {
    line.assign(buffer, 0, end);
    size_t next = end + 1;
    if (buffer[end] == '\r') {
      if (next == done) {
        // The CR was the last byte read: the LF after it, if any, goes with it.
        char following = 0;
        uint16_t got = 0;
        prog.pc.dos().Read(static_cast<uint16_t>(handle), &following, 1, got);
        if (got == 1 && following != '\n') {
          uint32_t at = 0;
          Position(prog, call, handle, 1, -1, at);
        }
      } else if (buffer[next] == '\n') {
        ++next;
      }
    }
    if (next < done) {
      uint32_t at = 0;
      // Gives back what was read past the line: with "AB", CR, LF, "CD" in one read, `done` is 6
      // and `next` 4, so the position moves back 2 to the C.
      Position(prog, call, handle, 1, -static_cast<int32_t>(done - next), at);
    }
  } else {
    line.assign(buffer, 0, done);
    if (done == buffer.size()) {
      call.Fail(view_error::kLineGoesOn);
      return line;  // a Ctrl-Z inside a line is a character of it
    }
  }
  if (!line.empty() && line.back() == kCtrlZ) line.pop_back();
  return line;
}
