/*
 * Draws the panel, strip, question and both buttons, waits for one key or click, and shows the
 * chosen button pressed before it returns. The mouse cursor is turned on just before the wait and
 * off again before the pressed button is drawn.
 */
#include "common/yes_no_question.h"

#include "common/colours.h"
#include "common/devices.h"
#include "common/drawvga.h"
#include "common/frame.h"
#include "common/scrollin.h"

using namespace colour;

bool AskYesNo(Program& prog, const YesNoQuestion& layout, const std::string& question,
              const std::function<void()>& drawBeforeAnswer) {
  const Rectangle& panel = layout.panel;
  const Rectangle& strip = layout.strip;
  DrawPanel(prog, panel.x1, panel.y1, panel.x2, panel.y2, kWhite, kDarkGrey, kLightGrey, kBlack, -1);
  DrawStripedStrip(prog, strip.x1, strip.y1, strip.x2, strip.y2);
  int16_t x = layout.text.x, y = layout.text.y;
  DrawShadowText(prog, question, x, y, layout.text.dx, 0, 2);
  DrawPanelButton(prog, layout.no, ButtonLook::kRaised);
  DrawPanelButton(prog, layout.yes, ButtonLook::kRaised);
  if (drawBeforeAnswer) drawBeforeAnswer();
  ShowMouseCursor(prog);
  // Each area pairs a rectangle with the key that a click in it stands for.
  const AnswerArea yesNo[] = {AnswerAreaOf(layout.yes, 'Y'), {layout.noArea.value_or(layout.no.box), 'N'}};
  const AnswerArea withTab[] = {yesNo[0], yesNo[1], {kTabButton, key_code::kTab}};
  const int16_t answer = layout.tabLogsOff ? AwaitAnswer(prog, withTab) : AwaitAnswer(prog, yesNo);
  HideMouseCursor(prog);
  // Should LogOff return, Tab goes on as a No, since only 'Y' gives true.
  if (answer == key_code::kTab) prog.LogOff(prog);
  DrawPanelButton(prog, answer == 'Y' ? layout.yes : layout.no, ButtonLook::kPressed);
  WaitMouseRelease(prog);
  return answer == 'Y';
}
