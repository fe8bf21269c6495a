// Reading a file through a DOS handle, so that the viewer can stand anywhere in it. Each routine runs in
// the DOS error framework: it clears the last-error code and sets it on failure.
#pragma once

#include <cstdint>
#include <string>

#include "common/program.h"

namespace view_error {
constexpr int16_t kEndOfFile = 62;   // a read found nothing more
constexpr int16_t kLineGoesOn = 83;  // ReadTextLine filled its buffer before the line's end
}  // namespace view_error

// Opens the file for reading only (the viewer never writes); handle -1 on failure.
void OpenHandle(Program& prog, const std::string& name, int16_t& handle);
// Handles 0 to 4 (the standard devices) are refused.
void CloseHandle(Program& prog, int16_t handle);
// To the absolute byte position; handle 0 is refused.
void SeekHandle(Program& prog, int16_t handle, uint32_t position);
// The file's length, the position kept; -1 on failure.
int64_t ReadHandleLength(Program& prog, int16_t handle);
// 0 when a byte follows the position, -1 at the end or on a failure; the position is unchanged.
int16_t PeekNextByte(Program& prog, int16_t handle);
// Reads up to buffer's length and returns the bytes of the line from the position: up to a carriage
// return or line feed, whose end is then skipped (an LF directly after a CR goes with it), or all that
// was read when no line end came (code 83 when the buffer was filled: the line goes on). Nothing read:
// code 62. A Ctrl-Z at the end of the result is dropped.
std::string ReadTextLine(Program& prog, int16_t handle, std::string& buffer);
