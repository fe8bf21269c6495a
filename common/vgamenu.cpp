/*
 * Offers the first entries of a list in a pick window and hands back the chosen one's text and
 * number. Element 0 of the list is never offered.
 */
#include "common/vgamenu.h"

#include <algorithm>
#include <span>

#include "common/pick_window.h"

void PickFromList(Program& prog, const std::vector<std::string>& items, const std::string& title,
                  int16_t& countIndex, std::string& result, int16_t& picked, int16_t top, int16_t left,
                  int16_t bottom) {
  const int available = static_cast<int>(items.size()) - 1;
  const int count = std::clamp<int>(countIndex, 0, std::max(available, 0));
  // Cleared before any return, so an empty list or a cancelled window reports 0 in both and leaves
  // result as it was.
  countIndex = 0;
  picked = 0;
  if (count < 1) return;

  const auto width = static_cast<int16_t>(items[1].size());
  const PickWindowPlace place{top, left, bottom, width, width};
  const int chosen = RunPickWindow(prog, std::span(items).subspan(1, count), title, place, {.titleDx = 9});
  if (chosen == 0) return;
  // The window's answer counts from 1, as the entries do, so it indexes items directly.
  const std::string& entry = items[static_cast<size_t>(chosen)];
  // For an entry of blanks alone, the minimum turns "not found" into the entry's length, giving an
  // empty text.
  result = entry.substr(std::min(entry.find_first_not_of(' '), entry.size()));
  countIndex = static_cast<int16_t>(chosen);  // at most count
  picked = 1;
}
