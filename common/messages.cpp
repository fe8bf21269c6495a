// The striped message panels.
#include "common/colours.h"
#include "common/devices.h"
#include "common/drawvga.h"
#include "common/frame.h"

using namespace colour;

namespace {

// The panel's right edges and bottom, and what it draws besides the strip.
struct MessagePanelLayout {
  int16_t panelRight = 580, stripRight = 571, lineRight = 573;
  int16_t panelBottom = 304;
  bool redBand = true;
  bool hidesPointer = true;
};

// Each case names only what differs; the other fields keep the defaults above. The short panel
// ends at y 255, so it must drop the red band, which would reach y 295.
MessagePanelLayout LayoutOf(MessagePanel panel) {
  switch (panel) {
    case MessagePanel::kNarrow:
      return {.panelRight = 570, .stripRight = 561, .lineRight = 563, .hidesPointer = false};
    case MessagePanel::kShort:
      return {.panelBottom = 255, .redBand = false};
    default:
      return {};
  }
}

}  // namespace

// Returns at once and leaves the panel on the screen; a caller that wants it read has to wait, as
// ShowCannotRead does.
void ShowMessagePanel(Program& prog, const std::string& text) {
  const MessagePanelLayout v = LayoutOf(prog.profile.messagePanel);
  auto& graphics = prog.pc.graphics();
  if (v.hidesPointer) HideMouseCursor(prog);
  DrawPanel(prog, 60, 203, v.panelRight, v.panelBottom, kWhite, kDarkGrey, kLightGrey, kBlack, -1);
  DrawStripedStrip(prog, 68, 211, v.stripRight, 246);
  int16_t x = 80, y = 213;
  DrawShadowText(prog, text, x, y, 11, 0, 2);
  if (v.redBand) {
    graphics.Line(66, 248, v.lineRight, 248, kBlack);
    graphics.FilledBox(68, 250, v.stripRight, 295, kRed);
  }
  // Tied to the same flag as the hide above, so that the two calls stay paired.
  if (v.hidesPointer) ShowMouseCursor(prog);
}

// Has fixed coordinates, whatever the profile's layout, and does not hide the pointer. The panel
// is still there after the wait.
void ShowDriveNotReady(Program& prog) {
  DrawPanel(prog, 80, 220, 550, 280, kWhite, kDarkGrey, kLightGrey, kBlack, -1);
  DrawStripedStrip(prog, 88, 228, 541, 271);
  int16_t x = 115, y = 235;
  DrawShadowText(prog, "Drive is not ready !!", x, y, 12, 0, 2);
  WaitTicks(prog, kMessageTicks);
}

void ShowCannotRead(Program& prog, const std::string& name) {
  ShowMessagePanel(prog, "Cannot read " + name + " !!");
  WaitTicks(prog, kMessageTicks);
}
