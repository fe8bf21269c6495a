// The keyboard and mouse routines of the text editor: a look at the waiting key, the Shift keys, the
// mouse driver's press counts and handing keys to the editor through the BIOS keyboard buffer.
#pragma once

#include <cstdint>
#include <string>

#include "common/program.h"

// The character code of the first waiting key, minus its scan code for an extended key; 0 when the
// buffer is empty. The key stays in the buffer.
int16_t PeekKeyboard(Program& prog);
// -1 while either Shift key is held (the BIOS keyboard flags), else 0.
int16_t IsShiftDown(Program& prog);
// The mouse driver's press data of button (1 = left, 2 = right, 3 = middle): the button state, the
// presses since the last call and where the last one was; all 0 without a mouse.
void ReadMouseButtonPress(Program& prog, int16_t button, int16_t& state, int16_t& count, int16_t& x,
                          int16_t& y);
// Replaces the keyboard buffer's contents by keys: each character is one key, except that a character 0
// takes the next one as the scan code of an extended key. At most the buffer's 15 keys are kept; an
// empty text changes nothing.
void StuffKeyboardBuffer(Program& prog, const std::string& keys);
