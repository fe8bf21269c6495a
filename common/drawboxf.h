// DRAWBOXF and the editors' WINDOWS bar: a bevelled bar, and the bar behind one row of a lettered menu page,
// raised, pressed (the caller swaps light and dark) or flat for a row without an item. The caller hides the
// mouse pointer first and draws the row's letter and text over the bar; nothing beneath the bar is saved.
#pragma once

#include <cstdint>

#include "common/program.h"

// A bar over x1 .. x2, y1 .. y2 - 1: raised (pressed 0) with the top and left edges in light and the
// two-pixel right and bottom edges in dark; pressed with the top edge in dark and the others in face. The
// inside is filled with face. Callers also draw a pressed look by passing light and dark swapped.
void DrawBevelBar(Program& prog, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t pressed,
                  int16_t light, int16_t dark, int16_t face);

// The item bar covers x 122 to 506 and the pixel rows 16 x row - 16 to 16 x row, so that a lettered menu's
// k-th item uses row k + 10. flat 0 draws the bevel; any other value a face of the fill colour under one
// dark line.
void DrawItemBar(Program& prog, int16_t row, int16_t flat, int16_t light, int16_t dark, int16_t fill);
