#include "common/yes_no_question.h"

#include "common/colours.h"
#include "common/devices.h"
#include "common/drawvga.h"
#include "common/frame.h"

using namespace colour;

bool AskYesNo(Program& prog, const YesNoQuestion& layout, const std::string& question) {
  const Rectangle& panel = layout.panel;
  const Rectangle& strip = layout.strip;
  DrawPanel(prog, panel.x1, panel.y1, panel.x2, panel.y2, kWhite, kDarkGrey, kLightGrey, kBlack, -1);
  DrawStripedStrip(prog, strip.x1, strip.y1, strip.x2, strip.y2);
  int16_t x = layout.text.x, y = layout.text.y;
  DrawShadowText(prog, question, x, y, layout.text.dx, 0, 2);
  DrawPanelButton(prog, layout.no, ButtonLook::kRaised);
  DrawPanelButton(prog, layout.yes, ButtonLook::kRaised);
  ShowMouseCursor(prog);
  const int16_t answer =
      AwaitAnswer(prog, {AnswerAreaOf(layout.yes, 'Y'), {layout.noArea.value_or(layout.no.box), 'N'}});
  HideMouseCursor(prog);
  DrawPanelButton(prog, answer == 'Y' ? layout.yes : layout.no, ButtonLook::kPressed);
  WaitMouseRelease(prog);
  return answer == 'Y';
}
