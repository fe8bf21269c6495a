// The dialer's own drawing: bevelled panels and text from the display adapter's 8 x 8 ROM characters.
#pragma once

#include <cstdint>
#include <string>

#include "common/program.h"

// mode -2 draws the bevel alone; -1 the whole panel without a shadow; another mode adds a drop shadow
// in that colour. frame -1 draws no inner frame.
void DrawDialerPanel(Program& prog, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t light,
                     int16_t dark, int16_t fill, int16_t frame, int16_t mode);
// Each glyph row drawn three times (y+2r .. y+2r+2); style 2 draws it again one pixel right (bold).
// x and y advance past the text.
void DrawRomText(Program& prog, const std::string& text, int16_t& x, int16_t& y, int16_t dx, int16_t dy,
                 int16_t colour, int16_t style);
