// The graphics text blitter: text written straight into the VGA planes through the set/reset logic and
// the bit mask, so that only the glyphs' foreground pixels change. With the suite's 8 x 16 font (from
// the font buffer) or the adapter's character sets. What falls past the screen's edges is not drawn.
#pragma once

#include <cstdint>
#include <string>

#include "common/program.h"

// The suite's font; (x, y) is the top left of the first glyph and comes back after the last character.
void DrawFontText(Program& prog, uint16_t fontSegment, uint16_t fontOffset, const std::string& text,
                  int16_t& x, int16_t& y, int16_t dx, int16_t dy, int16_t colour);
// The same with every glyph row on two scan lines (8 x 32 a character).
void DrawFontTallText(Program& prog, uint16_t fontSegment, uint16_t fontOffset, const std::string& text,
                      int16_t& x, int16_t& y, int16_t dx, int16_t dy, int16_t colour);
// The same with every glyph pixel two pixels wide (16 x 16 a character).
void DrawFontWideText(Program& prog, uint16_t fontSegment, uint16_t fontOffset, const std::string& text,
                      int16_t& x, int16_t& y, int16_t dx, int16_t dy, int16_t colour);

// The adapter's 8 x 8 character set, at normal and at double height.
void DrawRom8Text(Program& prog, const std::string& text, int16_t& x, int16_t& y, int16_t dx, int16_t dy,
                  int16_t colour);
void DrawRom8TallText(Program& prog, const std::string& text, int16_t& x, int16_t& y, int16_t dx, int16_t dy,
                      int16_t colour);

// Text in text cells (row and column from 1) with the graphics character set of interrupt 43h. 255 as
// the foreground or the background leaves those pixels as they are.
void PrintBiosFontText(Program& prog, const std::string& text, int16_t row, int16_t column,
                       int16_t foreground, int16_t background);
