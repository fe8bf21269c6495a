#include "folders/profile.h"

#include "common/application_entry.h"

const ProgramProfile& FolderEditorProfile() {
  using enum SettingsFile;
  static const ProgramProfile profile{
      // APP.DAT must be there too; USEREXIT.DAT is read before FONTTYPE.DAT; the font comes first.
      .startup = {.requiredFiles = {"ORBAVER.DAT", kFolderEditRequestFile},
                  .filesRead = {kOrbaVer, kColorMod, kUserExit, kFontType, kBackgrnd, kFontColr},
                  .devices = StartupDevices::kFontThenMouse},
      .workArea = WorkArea::kWithEdgeLine,
      .logOff = {LogOffRelease::kBeforeMarker, LogOffEnd::kEnds},
      .fieldEndingFunctionKeys = 1,  // the entry form's "F1=Delete"
      .menuFrame = kFolderEditorMenuFrame,
      .treeScanTarget = TreeScanTarget::kRoot,
  };
  return profile;
}
