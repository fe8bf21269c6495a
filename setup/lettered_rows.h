// The rows of the set-up program's lettered lists (the menu, the module passwords, the fonts): the item
// bar of row k + 10 with the letter of code 64 + k and the row's text, and the polls of these pages.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "common/key_input.h"
#include "common/program.h"

struct LetteredRowLook {
  int16_t letterX = 130;
  int16_t textX = 140;
  int16_t pressedLetterColour = 15;
};

enum class RowState {
  kRaised,
  kPressed,
  kFlat,          // a row without an item: the bar alone
  kFlatLabelled,  // a flat bar with its letter and text
};

// The state of a menu row: flat when its text is blank once trimmed.
RowState MenuRowState(const std::string& text);

void DrawLetteredRow(Program& prog, int k, const std::string& text, RowState state,
                     const LetteredRowLook& look = {});

// The row pressed, then the wait until no mouse button is down.
void PressLetteredRow(Program& prog, int k, const std::string& text, const LetteredRowLook& look = {});

// Polls for a key of a lettered menu page: the letters "A" to lastLetter, Esc or Tab, typed or clicked on
// the frame's rows (the fifteen of the set-up menu); the clock runs meanwhile.
int16_t AwaitLetteredKey(Program& prog, char lastLetter);

// A lettered menu page's choice with the pointer shown meanwhile: Tab logs off; Esc is drawn pressed and
// returned once the button is let go; otherwise the letter.
int16_t AwaitLetteredChoice(Program& prog, char lastLetter);

// Where a click on a page's list gives a letter: strictly between x1 and x2, from y top down, the letter
// of code (y - origin) \ 16 + 64.
struct ListClicks {
  int16_t x1, x2, top, origin;
};

// The poll of the appearance pages: a letter "A" to lastLetter, Esc or a key of extra, typed or clicked
// (the frame's Esc button, the list, the areas of extra). Tab, typed or clicked, logs off.
int16_t AwaitListKey(Program& prog, const ListClicks& list, char lastLetter,
                     std::initializer_list<AnswerArea> extra = {});
