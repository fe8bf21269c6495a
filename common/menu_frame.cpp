/*
 * Paints a menu page's frame and turns a click on it into a key code. Drawing and hit test use the
 * same Esc button constant, so the picture and its hot area stay in step. The profile's menuFrame
 * places the title and the panel's bottom and shifts one row.
 */
#include "common/menu_frame.h"

#include "common/colours.h"
#include "common/devices.h"
#include "common/drawvga.h"
#include "common/frame.h"
#include "common/panel_button.h"
#include "common/scrollin.h"
#include "machine/pc.h"

using namespace colour;

namespace {

constexpr PanelButton kEscButton = {122, 122, 166, 159, kLightRed, kRed, "Esc", 131, 137, 9, 0};

constexpr Rectangle kMenuRows{121, 160, 508, 0};  // the rows' left and right edges; 16 pixels a row

}  // namespace

void DrawPageFrame(Program& prog, int16_t right, int16_t bottom, int16_t ruleEnd, int16_t stripEnd) {
  DrawPanel(prog, 115, 115, right, bottom, kWhite, kDarkGrey, kLightGrey, kBlack, -1);
  prog.pc.graphics().Line(121, 159, ruleEnd, 159, kBlack);
  DrawStripedStrip(prog, 168, 123, stripEnd, 157);
  // Drawn after the rule, because the button's box reaches down to y 159, the row the rule is on.
  DrawPanelButton(prog, kEscButton, ButtonLook::kRaised);
}

void DrawMenuFrame(Program& prog, const std::string& title) {
  const MenuFrameLayout& layout = prog.profile.menuFrame;
  DrawPageFrame(prog, 514, layout.panelBottom, 506, 505);
  int16_t x = layout.titleX, y = 126;
  DrawShadowText(prog, title, x, y, layout.titleDx, 0, 2);
}

void DrawMenuEscPressed(Program& prog) {
  DrawPanelButton(prog, kEscButton, ButtonLook::kPressed);
}

void MapMenuClickToKey(Program& prog, int16_t& key, int16_t letterCount) {
  int16_t x = 0, y = 0, buttons = 0;
  ReadMouseState(prog, x, y, buttons);
  if (buttons != 1) return;
  if (kTabButton.StrictlyContains(x, y)) key = key_code::kTab;
  if (kEscButton.box.StrictlyContains(x, y)) key = key_code::kEsc;
  const int16_t shift = prog.profile.menuFrame.seventhRowShift;
  for (int k = 0; k < letterCount; ++k) {
    // Only the seventh row (k = 6) takes the shift; later rows keep their plain place. Row k = 2
    // runs from y 192 to 208 and gives "C", but a click exactly on 192 or 208 is outside it.
    const int16_t top = static_cast<int16_t>(kMenuRows.y1 + 16 * k + (k == 6 ? shift : 0));
    const Rectangle row{kMenuRows.x1, top, kMenuRows.x2, static_cast<int16_t>(top + 16)};
    if (row.StrictlyContains(x, y)) key = static_cast<int16_t>('A' + k);
  }
}
