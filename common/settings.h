// The settings files that the programs read at start into their SharedSettings. Each file is read only
// when CheckFileExists finds it; a missing file gives the default, silently.
#pragma once

#include <string>

#include "common/program.h"

enum class SettingsFile {
  kOrbaVer,   // ORBAVER.DAT: VersionText (no default: the start-up tests the file first)
  kColorMod,  // COLORMOD.DAT: ColourMode, "1"
  kFontType,  // FONTTYPE.DAT: FontNumber, 4
  kBackgrnd,  // BACKGRND.DAT: BackgroundColour then Tint, 8 and 0
  kFontColr,  // FONTCOLR.DAT: FontColour, 3
  kUserExit,  // USEREXIT.DAT: the program text (UserExitText), empty
  kNotePath,  // NOTEPATH.DAT: the program text (NotesPath), with a final "\", empty when missing
  kPhonPath,  // PHONPATH.DAT: the program text (PhoneBookPath), with a final "\", empty when missing
};

// The file's DOS name, as "FONTTYPE.DAT".
std::string SettingsFileName(SettingsFile file);
// Reads one settings file into prog.settings, or sets its defaults.
void ReadSettingsFile(Program& prog, SettingsFile file);
