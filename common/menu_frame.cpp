#include "common/menu_frame.h"

#include "common/devices.h"
#include "common/drawvga.h"
#include "common/frame.h"
#include "common/panel_button.h"
#include "common/scrollin.h"
#include "machine/pc.h"

namespace {

constexpr PanelButton kEscButton = {122, 122, 166, 159, 12, 4, "Esc", 131, 137, 9, 0};

bool Inside(int16_t x, int16_t y, int x1, int y1, int x2, int y2) {
  return x > x1 && x < x2 && y > y1 && y < y2;
}

}  // namespace

void DrawMenuFrame(Program& prog, const std::string& title) {
  const MenuFrameLayout& layout = prog.profile.menuFrame;
  DrawPanel(prog, 115, 115, 514, layout.panelBottom, 15, 8, 7, 0, -1);
  prog.pc.vga().Line(121, 159, 506, 159, 0);
  DrawStripedStrip(prog, 168, 123, 505, 157);
  DrawPanelButton(prog, kEscButton, ButtonLook::kRaised);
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
  if (Inside(x, y, 582, 15, 623, 46)) key = key_code::kTab;
  if (Inside(x, y, 122, 122, 166, 159)) key = key_code::kEsc;
  const int16_t shift = prog.profile.menuFrame.seventhRowShift;
  for (int k = 0; k < letterCount; ++k) {
    const int top = 160 + 16 * k + (k == 6 ? shift : 0);
    if (Inside(x, y, 121, top, 508, top + 16)) key = static_cast<int16_t>('A' + k);
  }
}
