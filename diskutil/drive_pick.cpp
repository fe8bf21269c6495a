// The drive pick windows of the format page and the single-pass copy.
#include <string>
#include <vector>

#include "common/dos_services.h"
#include "common/font.h"
#include "common/vgamenu.h"
#include "diskutil/diskutil.h"

// Walks the letters from A up to the character code FindLastDrive gives, so with last = 67 it
// tries A, B and C. The blank entry made first keeps list numbers equal to element numbers; with
// no drive accepted the list holds just that entry.
std::vector<std::string> DrivePickItems(Program& prog,
                                        const std::function<bool(const std::string&)>& offered) {
  std::vector<std::string> items(1);
  const int16_t last = FindLastDrive(prog);
  for (int16_t letter = 'A'; letter <= last; ++letter) {
    const std::string drive(1, static_cast<char>(letter));
    if (CheckDriveValid(prog, drive) != 0 && offered(drive)) items.push_back(drive + " Drive       ");
  }
  return items;
}

int16_t PickListEntry(Program& prog, const std::vector<std::string>& items, const std::string& title,
                      int16_t bottom) {
  // index goes in as the number of the last entry and comes back as the picked one, valid when
  // picked is not 0.
  int16_t index = static_cast<int16_t>(items.size() - 1), picked = 0;
  std::string result;
  PickFromList(prog, items, title, index, result, picked, 12, 25, bottom);
  LoadFont(prog, prog.settings.FontNumber);
  return picked != 0 ? index : 0;
}

std::string PickDrive(Program& prog, const std::vector<std::string>& items, const std::string& title) {
  const int16_t entry = PickListEntry(prog, items, title, 25);
  // Entry 0 is Esc; otherwise "B Drive       " is cut to its letter and becomes "B:".
  return entry == 0 ? "" : items[static_cast<size_t>(entry)].substr(0, 1) + ":";
}
