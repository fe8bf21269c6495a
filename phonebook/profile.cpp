/*
 * Builds the program's profile on the first call and returns a reference to that one static object
 * on later calls too.
 */
#include "phonebook/profile.h"

const ProgramProfile& PhoneBookProfile() {
  using enum SettingsFile;
  static const ProgramProfile profile{
      // PHONPATH.DAT is read after FONTTYPE.DAT.
      .startup = {.filesRead = {kOrbaVer, kColorMod, kFontType, kPhonPath, kBackgrnd, kFontColr}},
      .panels = PanelStyle::kOutlineToEdge,
      .logOff = {LogOffRelease::kBeforeMarker, LogOffEnd::kEnds},
      .fieldEndingFunctionKeys = 3,
      .pickWindowSave = PickWindowSave::kOnePixelLarger,
  };
  return profile;
}
