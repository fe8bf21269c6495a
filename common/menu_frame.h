// The frame of a lettered menu page (a panel with the Esc button and a striped title strip) and the map
// from a click on it to a key. What differs between the programs' menus is the MenuFrameLayout of their
// profile.
#pragma once

#include <cstdint>
#include <string>

#include "common/program.h"

// The frame of a page drawn like a menu's: the panel from (115, 115) to (right, bottom), the rule under
// the title to x ruleEnd, the title strip to x stripEnd and the Esc button.
void DrawPageFrame(Program& prog, int16_t right, int16_t bottom, int16_t ruleEnd, int16_t stripEnd);

// The panel, the rule under the title, the title strip, the Esc button and title in large shadowed text.
void DrawMenuFrame(Program& prog, const std::string& title);

// The frame's Esc button pressed, as a menu draws it when it is left with Esc.
void DrawMenuEscPressed(Program& prog);

// With the left button alone down, replaces key by the key of the hot area under the pointer: the Tab
// button (Tab), the frame's Esc button (Esc) or one of the letterCount lettered rows ("A" on). Otherwise
// key stays as it was.
void MapMenuClickToKey(Program& prog, int16_t& key, int16_t letterCount);
