// Routines the disk utilities add to the routine library: the string trim, the keyboard's typematic
// setting, a general mouse driver call and the directory test with its own critical-error handling.
#pragma once

#include <cstdint>
#include <string>

#include "common/program.h"

// text without the blanks (32) and NUL characters (0) at its start and end; inner ones stay.
std::string TrimBothEnds(const std::string& text);

// Sets the keyboard repeat through the keyboard BIOS (interrupt 16h, 0305h) with the low bytes of delay
// (0 to 3) and rate (0 to 31).
void SetTypematicRate(Program& prog, int16_t delay, int16_t rate);

// Calls the mouse driver (interrupt 33h) with function in AX and the three values in BX, CX and DX, and
// writes back the four registers it returns. Without a mouse driver (prog.MousePresent 0) the driver is
// not called and all four become 0.
void CallMouseDriver(Program& prog, int16_t& function, int16_t& bx, int16_t& cx, int16_t& dx);

// -1 when path (cut to 79 characters) names an existing directory, else 0. Critical errors are answered
// by a handler of the routine's own (ignore), so no prompt appears; the current drive and the drive's
// current directory are left as they were.
int16_t IsExistingDirectory(Program& prog, const std::string& path);
void IsExistingDirectory(Program& prog, const std::string& path, int16_t& result);
