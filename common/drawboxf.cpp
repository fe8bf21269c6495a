/*
 * Paints a bar straight onto the screen as edge lines plus an inner fill, the menu-row bar being
 * the same drawing at fixed columns.
 */
#include "common/drawboxf.h"

void DrawBevelBar(Program& prog, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t pressed,
                  int16_t light, int16_t dark, int16_t face) {
  // Pressed keeps only the dark top line; the other edges take the face colour.
  const bool raised = pressed == 0;
  const int16_t top = raised ? light : dark;
  const int16_t left = raised ? light : face;
  const int16_t shade = raised ? dark : face;

  auto& graphics = prog.pc.graphics();
  graphics.Line(x1, y1, x2, y1, top);
  graphics.Line(x1, y1 + 1, x1, y2 - 1, left);
  graphics.Line(x2, y1 + 1, x2, y2 - 1, shade);
  graphics.Line(x2 - 1, y1 + 1, x2 - 1, y2 - 1, shade);
  // Drawn after the left edge, so the shade takes that edge's two lowest pixels.
  graphics.Line(x1, y2 - 1, x2, y2 - 1, shade);
  graphics.Line(x1, y2 - 2, x2, y2 - 2, shade);
  graphics.FilledBox(x1 + 1, y1 + 1, x2 - 2, y2 - 3, face);
}

void DrawItemBar(Program& prog, int16_t row, int16_t flat, int16_t light, int16_t dark, int16_t fill) {
  // Row 11 gives y 160 to 176; the last line painted is 175, so row 12 starts at 176 without
  // overlap.
  DrawBevelBar(prog, 122, static_cast<int16_t>(16 * row - 16), 506, static_cast<int16_t>(16 * row), flat,
               light, dark, fill);
}
