#include "common/drawboxf.h"

void DrawItemBar(Program& prog, int16_t row, int16_t flat, int16_t light, int16_t dark, int16_t fill) {
  constexpr int x1 = 122;
  constexpr int x2 = 506;
  const int y1 = 16 * row - 16;
  const int y2 = 16 * row;
  // A flat bar keeps only the dark top line; its other edges take the face colour.
  const bool bevelled = flat == 0;
  const int16_t top = bevelled ? light : dark;
  const int16_t left = bevelled ? light : fill;
  const int16_t shade = bevelled ? dark : fill;

  auto& vga = prog.pc.vga();
  vga.Line(x1, y1, x2, y1, top);
  vga.Line(x1, y1 + 1, x1, y2 - 1, left);
  vga.Line(x2, y1 + 1, x2, y2 - 1, shade);
  vga.Line(x2 - 1, y1 + 1, x2 - 1, y2 - 1, shade);
  vga.Line(x1, y2 - 1, x2, y2 - 1, shade);
  vga.Line(x1, y2 - 2, x2, y2 - 2, shade);
  vga.FilledBox(x1 + 1, y1 + 1, x2 - 2, y2 - 3, fill);
}
