#include "setup/profile.h"

const ProgramProfile& SetUpProfile() {
  using enum SettingsFile;
  static const ProgramProfile profile{
      // USEREXIT.DAT is read after FONTTYPE.DAT; the font is loaded before the mouse is reset.
      .startup = {.filesRead = {kOrbaVer, kColorMod, kFontType, kUserExit, kBackgrnd, kFontColr},
                  .devices = StartupDevices::kFontThenMouse},
      .menuFrame = kTallMenuFrame,
  };
  return profile;
}
