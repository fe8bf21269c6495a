#include "batchedit/profile.h"

const ProgramProfile& BatchEditorProfile() {
  using enum SettingsFile;
  static const ProgramProfile profile{
      // HomeDirectory is taken before FONTTYPE.DAT is read and the font loaded from it.
      .startup = {.filesRead = {kOrbaVer, kColorMod, kBackgrnd, kFontColr, kFontType},
                  .takesHomeDirectory = true,
                  .devices = StartupDevices::kFontThenMouse},
      .panels = PanelStyle::kFilledFirst,
      .labels = LabelSet::kWindowsWaitingForRelease,
      .fieldKeepsClock = false,
      .font = FontRules::kHomeDirectory,
  };
  return profile;
}
