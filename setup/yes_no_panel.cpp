/*
 * Passes AskYesNo a fixed panel layout and returns its answer unchanged, so a page supplies just
 * the question, its x and dx, and whatever must be drawn before the answer.
 */
#include "setup/yes_no_panel.h"

#include "common/yes_no_question.h"

bool AskSetupQuestion(Program& prog, const std::string& question, int16_t x, int16_t dx,
                      const std::function<void()>& drawBeforeAnswer) {
  const YesNoQuestion layout{.panel = {125, 200, 502, 255},
                             .strip = {133, 208, 405, 246},
                             .text = {x, 212, dx},
                             .yes = {{408, 207, 454, 248}, 10, 2, "Yes", 419, 223, 8, 1},
                             .no = {{455, 207, 495, 248}, 12, 4, "No", 467, 223, 8, 1},
                             .tabLogsOff = true};
  return AskYesNo(prog, layout, question, drawBeforeAnswer);
}
