// Mouse, keyboard buffer, timer and printer services of the routine library. None of them uses the DOS
// error framework. Truth values are -1 (true) and 0 (false).
#pragma once

#include <cstdint>

#include "common/program.h"

// Resets the mouse driver when interrupt 33h holds a driver: present (and prog.MousePresent) become -1
// when one answered, else 0. Returns present.
int16_t ResetMouse(Program& prog, int16_t& present);
void ShowMouseCursor(Program& prog);
void HideMouseCursor(Program& prog);
// The pointer position in pixels and the button bits (1 left, 2 right, 4 middle); all 0 without a mouse.
void ReadMouseState(Program& prog, int16_t& x, int16_t& y, int16_t& buttons);
// The text-mode pointer masks; -1 and -2 select the standard masks (-2, -2: the cell inverted).
void SetMouseTextCursor(Program& prog, int16_t screenMask, int16_t cursorMask);

// Throws away every typed-ahead key of the BIOS keyboard buffer.
void ClearKeyboardBuffer(Program& prog);

// Waits until the low byte of the tick count has changed n times; n of 0 or less returns at once.
void WaitTicks(Program& prog, int16_t n);
// How long a message or a refusal stays on the screen before the program goes on.
constexpr int16_t kMessageTicks = 40;
// The BIOS tick count at 0040:006Ch (ticks since midnight). Each read counts as a poll of the timer.
int32_t ReadTickCount(Program& prog);

// Probes printer port (1 = LPT1) with a blank and a backspace; -1 when both were taken.
int16_t CheckPrinterReady(Program& prog, int16_t port);
