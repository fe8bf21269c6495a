/*
 * Draws a button in either shape and either look from one description. Pressing swaps the bevel's
 * light colour with the fixed dark grey and changes the label's last argument from 0 to 1, while
 * the label keeps its own colour.
 */
#include "common/panel_button.h"

#include "common/colours.h"
#include "common/drawvga.h"

using namespace colour;

void DrawPanelButton(Program& prog, const PanelButton& button, ButtonLook look) {
  const bool pressed = look == ButtonLook::kPressed;
  const int16_t light = pressed ? kDarkGrey : button.light;
  const int16_t dark = pressed ? button.light : kDarkGrey;
  if (button.shape == ButtonShape::kPanel) {
    DrawPanel(prog, button.box.x1, button.box.y1, button.box.x2, button.box.y2, light, dark, button.fill,
              button.fill, -1);
  } else {
    DrawBevelBox(prog, button.box.x1, button.box.y1, button.box.x2, button.box.y2, light, dark, button.fill,
                 button.fill, 0);
  }
  int16_t x = button.labelX;
  DrawLabel(prog, button.label, x, button.labelY, 1, button.light, button.dx, button.hotKey, pressed ? 1 : 0);
}
