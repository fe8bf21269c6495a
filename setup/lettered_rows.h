// One row of the set-up program's lettered lists (the menu, the module passwords, the fonts): the item
// bar of row k + 10 with the letter of code 64 + k and the row's text, raised or pressed.
#pragma once

#include <cstdint>
#include <string>

#include "common/program.h"

struct LetteredRowLook {
  int16_t letterX = 130;
  int16_t textX = 140;
  int16_t pressedLetterColour = 15;
};

// A row whose text is blank when trimmed is a flat bar; drawLabelsWhenBlank keeps its letter and text.
void DrawLetteredRow(Program& prog, int k, const std::string& text, bool pressed,
                     const LetteredRowLook& look = {}, bool drawLabelsWhenBlank = false);

// The row pressed, then the wait until no mouse button is down.
void PressLetteredRow(Program& prog, int k, const std::string& text, const LetteredRowLook& look = {});

// Polls for a key of a lettered page: the letters "A" to the last letter, Esc or Tab, typed or clicked on
// the frame's rows (the fifteen of the set-up menu); the clock runs meanwhile.
int16_t AwaitLetteredKey(Program& prog, char lastLetter);
