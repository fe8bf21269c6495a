// The settings files that the programs read at start into their SharedSettings. Each file is read only
// when CheckFileExists finds it; a missing file gives the default, silently.
#pragma once

#include <string>

#include "common/program.h"  // SettingsFile

// The file's DOS name, as "FONTTYPE.DAT".
std::string SettingsFileName(SettingsFile file);
// Reads one settings file into prog.settings, or sets its defaults.
void ReadSettingsFile(Program& prog, SettingsFile file);
