/*
 * Draws bevelled panels from single lines and boxes, and text pixel by pixel from the ROM glyphs.
 * Neither function hides the mouse cursor, so that is left to the caller.
 */
#include "dialer/dialer_drawing.h"

#include "common/colours.h"
#include "machine/pc.h"

using namespace colour;

void DrawDialerPanel(Program& prog, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t light,
                     int16_t dark, int16_t fill, int16_t frame, int16_t mode) {
  machine::Graphics& g = prog.pc.graphics();
  if (mode != -2) g.Box(x1, y1, x2, y2, kBlack);
  g.Line(x1 + 1, y1 + 1, x2 - 1, y1 + 1, light);
  g.Line(x1 + 2, y1 + 2, x2 - 2, y1 + 2, light);
  g.Line(x1 + 1, y1 + 1, x1 + 1, y2 - 1, light);
  g.Line(x1 + 2, y1 + 2, x1 + 2, y2 - 2, light);
  // The dark lines come after the light ones and so take the corner pixels both share, at the top
  // right and the bottom left.
  g.Line(x2 - 1, y1 + 1, x2 - 1, y2 - 1, dark);
  g.Line(x2 - 2, y1 + 2, x2 - 2, y2 - 2, dark);
  g.Line(x1 + 1, y2 - 1, x2 - 1, y2 - 1, dark);
  g.Line(x1 + 2, y2 - 2, x2 - 2, y2 - 2, dark);
  if (mode == -2) return;
  g.FilledBox(x1 + 3, y1 + 3, x2 - 3, y2 - 3, fill);
  if (frame != -1) g.Box(x1 + 5, y1 + 5, x2 - 5, y2 - 5, frame);
  if (mode != -1) {
    g.FilledBox(x2 + 1, y1 + 4, x2 + 5, y2 + 5, mode);
    g.FilledBox(x1 + 4, y2 + 1, x2 + 1, y2 + 5, mode);
  }
}

void DrawRomText(Program& prog, const std::string& text, int16_t& x, int16_t& y, int16_t dx, int16_t dy,
                 int16_t colour, int16_t style) {
  machine::Graphics& g = prog.pc.graphics();
  g.NoteText(x, y, colour, text);
  for (char c : text) {
    // The ROM table holds characters 0 to 127; a higher code draws as a blank.
    const uint8_t code = static_cast<uint8_t>(c);
    for (int row = 0; row < 8 && code < 128; ++row) {
      const machine::FarPtr table = machine::rom::kFont8x8;
      // Each character takes eight bytes, one per row with the top bit leftmost: 'A' (65) begins
      // 520 bytes into the table.
      const uint8_t bits =
          prog.pc.PeekByte(table.segment, static_cast<uint16_t>(table.offset + code * 8 + row));
      for (int copy = 0; copy < (style == 2 ? 2 : 1); ++copy) {
        for (int bit = 0; bit < 8; ++bit) {
          if ((bits & (0x80 >> bit)) == 0) continue;
          // Rows start two pixels apart but are three high, so neighbours overlap by one line and
          // a character covers y to y + 16.
          for (int line = 0; line < 3; ++line) g.PutPixel(x + copy + bit, y + 2 * row + line, colour);
        }
      }
    }
    x = static_cast<int16_t>(x + dx);
    y = static_cast<int16_t>(y + dy);
  }
}
