// The editors' Yes/No box: a panel with the question in tall shadowed text on a striped band and a Yes
// and a No button, answered with Y, N or a left click inside a button. The box stays on the screen; the
// caller draws again what it covered. The layouts below are the two looks the editors use; the question
// and its letter step are the caller's.
#pragma once

#include <cstdint>
#include <string>

#include "common/program.h"
#include "common/rectangle.h"

struct YesNoBox {
  Rectangle panel;
  int16_t bandRight;  // the striped band runs from (158, 117) to (bandRight, 151)
  Rectangle yes, no;  // a press strictly inside answers
  // Wait until no mouse button is down and return with the pointer hidden; otherwise return at once
  // with the pointer shown.
  bool waitForRelease;
};

// The buttons side by side on x 371, which belongs to neither; returns with the pointer shown.
inline constexpr YesNoBox kJoinedButtonsBox{
    {150, 109, 418, 160}, 328, {330, 115, 371, 153}, {371, 115, 411, 153}, false};
// The buttons apart; returns once the mouse is released, the pointer hidden.
inline constexpr YesNoBox kSeparateButtonsBox{
    {150, 109, 420, 160}, 327, {330, 116, 371, 152}, {372, 116, 412, 152}, true};

// Shows the box with question (letters questionStep apart) and waits; answer becomes "Y" or "N". The
// chosen button is drawn pressed.
void AskSaveChanges(Program& prog, const YesNoBox& box, const std::string& question, int16_t questionStep,
                    std::string& answer);
