/*
 * Draws the box once, polls keyboard and mouse until one of them gives an answer, and redraws the
 * chosen button as pressed. The pointer is hidden around the drawing, and the layout decides
 * whether it then comes back at once or stays hidden while the release is awaited.
 */
#include "editor/yes_no_box.h"

#include "common/colours.h"
#include "common/devices.h"
#include "common/drawvga.h"
#include "common/frame.h"
#include "common/scrollin.h"

namespace {

using namespace colour;

struct BoxButton {
  const char* label;
  int16_t labelX;
  int16_t light, fill;
};

constexpr BoxButton kYes{"Yes", 338, kLightGreen, kGreen};
constexpr BoxButton kNo{"No", 383, kLightRed, kRed};

// Swapping the light and dark edge colours turns the raised button into a sunken one.
void DrawButton(Program& prog, const Rectangle& r, const BoxButton& b, bool pressed) {
  DrawPanel(prog, r.x1, r.y1, r.x2, r.y2, pressed ? kDarkGrey : b.light, pressed ? b.light : kDarkGrey,
            b.fill, b.fill, -1);
  int16_t x = b.labelX;
  DrawLabel(prog, b.label, x, 130, 1, b.light, 8, 1, pressed ? 1 : 0);
}

}  // namespace

void AskSaveChanges(Program& prog, const YesNoBox& box, const std::string& question, int16_t questionStep,
                    std::string& answer) {
  HideMouseCursor(prog);
  const Rectangle& p = box.panel;
  DrawPanel(prog, p.x1, p.y1, p.x2, p.y2, kWhite, kDarkGrey, kLightGrey, kBlack, -1);
  DrawStripedStrip(prog, 158, 117, box.bandRight, 151);
  int16_t x = 168, y = 119;
  DrawShadowText(prog, question, x, y, questionStep, 0, 2);
  DrawButton(prog, box.yes, kYes, false);
  DrawButton(prog, box.no, kNo, false);
  ShowMouseCursor(prog);

  // A "Y" or "N" still held by the caller's string would skip the loop.
  answer.clear();
  while (answer != "Y" && answer != "N") {
    const int16_t key = ReadKeyNoWait(prog);
    // Each pass sets the answer anew from the key and reads the mouse afterwards, so a press on a
    // button overrides a key from the same pass.
    answer = key == 'y' || key == 'Y' ? "Y" : key == 'n' || key == 'N' ? "N" : "";
    int16_t mx = 0, my = 0, buttons = 0;
    ReadMouseState(prog, mx, my, buttons);
    if (buttons & 1) {
      if (box.yes.StrictlyContains(mx, my)) answer = "Y";
      if (box.no.StrictlyContains(mx, my)) answer = "N";
    }
  }

  HideMouseCursor(prog);
  if (answer == "Y") {
    DrawButton(prog, box.yes, kYes, true);
  } else {
    DrawButton(prog, box.no, kNo, true);
  }
  if (box.waitForRelease) {
    WaitMouseRelease(prog);
  } else {
    ShowMouseCursor(prog);
  }
}
