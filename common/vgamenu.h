// VGAMENU: the pick window over a list the caller supplies.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/program.h"

// Lets the user choose one of items[1] .. items[countIndex] (element 0 is not used, as in the routine
// library's name lists) in a window titled title, its rows from text row top and column left + 1, its
// last row at most bottom; the rows are as wide as items[1]. Enter or a click on a row: countIndex = the
// chosen number, picked = 1, result = the entry without leading blanks. Esc: countIndex = 0, picked = 0,
// result unchanged; an empty list gives the same without opening a window. Tab calls prog.LogOff.
void PickFromList(Program& prog, const std::vector<std::string>& items, const std::string& title,
                  int16_t& countIndex, std::string& result, int16_t& picked, int16_t top, int16_t left,
                  int16_t bottom);
