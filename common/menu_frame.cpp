#include "common/menu_frame.h"

#include "common/devices.h"
#include "common/drawvga.h"
#include "common/frame.h"
#include "common/panel_button.h"
#include "common/scrollin.h"
#include "machine/pc.h"

namespace {

// What the menus of the three programs differ in.
struct MenuFrameVariant {
  int16_t titleX;
  int16_t titleDx;
  int16_t panelBottom;
  int16_t seventhRowShift;  // ORBA01's row "G" lies one pixel lower than the others' rule
};

MenuFrameVariant MenuFrameVariantFor(ProgramId id) {
  switch (id) {
    case ProgramId::kOrba01:
      return {173, 9, 279, 1};
    case ProgramId::kOrba02:
      return {184, 11, 407, 0};
    default:
      return {184, 11, 279, 0};
  }
}

constexpr PanelButton kEscButton = {122, 122, 166, 159, 12, 4, "Esc", 131, 137, 9, 0};

bool Inside(int16_t x, int16_t y, int x1, int y1, int x2, int y2) {
  return x > x1 && x < x2 && y > y1 && y < y2;
}

}  // namespace

void DrawMenuFrame(Program& prog, const std::string& title) {
  const MenuFrameVariant variant = MenuFrameVariantFor(prog.id);
  DrawPanel(prog, 115, 115, 514, variant.panelBottom, 15, 8, 7, 0, -1);
  prog.pc.vga().Line(121, 159, 506, 159, 0);
  DrawStripedStrip(prog, 168, 123, 505, 157);
  DrawPanelButton(prog, kEscButton, ButtonLook::kRaised);
  int16_t x = variant.titleX, y = 126;
  DrawShadowText(prog, title, x, y, variant.titleDx, 0, 2);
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
  const int16_t shift = MenuFrameVariantFor(prog.id).seventhRowShift;
  for (int k = 0; k < letterCount; ++k) {
    const int top = 160 + 16 * k + (k == 6 ? shift : 0);
    if (Inside(x, y, 121, top, 508, top + 16)) key = static_cast<int16_t>('A' + k);
  }
}
