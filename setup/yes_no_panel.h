// The one-line Yes/No question that most set-up pages share: the panel with its Yes and No buttons over
// the menu, the question in large shadowed text at (x, 212). Tab logs off.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "common/program.h"

// True for Yes; the chosen button is drawn pressed and the mouse released before it returns.
// drawBeforeAnswer draws more of the page once the question is shown.
bool AskSetupQuestion(Program& prog, const std::string& question, int16_t x, int16_t dx,
                      const std::function<void()>& drawBeforeAnswer = {});
