#include "diskutil/profile.h"

const ProgramProfile& DiskUtilitiesProfile() {
  // The title frame striped, a narrower message panel, and the log-off starts the main menu.
  static const ProgramProfile profile{.titleFrame = TitleFrame::kStriped,
                                      .messagePanel = MessagePanel::kNarrow,
                                      .logOff = {LogOffRelease::kNone, LogOffEnd::kStartsMainMenu}};
  return profile;
}
