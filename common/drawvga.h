// DRAWVGA: the drawing procedures every graphical screen is built from (bevelled boxes, raised panels
// with their drop shadow, the sunken field, shadowed text, labels, the Enter symbol) and the wait for the
// mouse buttons. The differences of the WINDOWS module come from the program's profile.
// Nothing here saves what it covers.
#pragma once

#include <cstdint>
#include <string>

#include "common/program.h"

// mode -2 draws the bevel only, leaving the face (a raised button turns pressed by swapping light and dark).
void DrawBevelBox(Program& prog, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t light, int16_t dark,
                  int16_t fill, int16_t frame, int16_t mode);
// shadow -1: no drop shadow.
void DrawPanel(Program& prog, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t light, int16_t dark,
               int16_t fill, int16_t frame, int16_t shadow);
void DrawSunkenBox(Program& prog, int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// Text in FontColour over a black copy one pixel down and right; size 1 normal, any other tall.
void DrawShadowText(Program& prog, const std::string& text, int16_t& x, int16_t& y, int16_t dx, int16_t dy,
                    int16_t size);
// Sizes 1 to 3 (and 4 in the WINDOWS variant); hotKey 1 underlines the first character; engraved
// non-zero gives the label of a pressed button.
void DrawLabel(Program& prog, const std::string& text, int16_t& x, int16_t y, int16_t size, int16_t colour,
               int16_t dx, int16_t hotKey, int16_t engraved);
void WaitMouseRelease(Program& prog);
// Under the plain rules colour comes back 0.
void DrawEnterSymbol(Program& prog, int16_t x, int16_t y, int16_t& colour);

// Only the exact ColourMode "1" selects the colour rules of labels and the Enter symbol.
bool ColourRulesSelected(const Program& prog);
