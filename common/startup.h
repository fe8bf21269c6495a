// The start-up of the suite's programs: the version file test, the settings files in the program's
// order, the screen, the mouse and the font. The programs differ only in the StartupRules of their
// profile.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/program.h"

// The whole start-up by prog.profile.startup: ends the program (through the loader) when a required file is
// missing, else fills prog.settings, opens the screen, resets the mouse (ResetMouse, SetMouseTextCursor
// -2, -2) and loads the font (LoadFont with FontNumber) in the rules' order.
// `acceptsRequest`, when given, is asked after the settings are read and before the screen changes
// whether the program's hand-over file is usable; when it is not, the program ends as if a required file
// were missing.
void StartProgram(Program& prog, const std::function<bool(Program&)>& acceptsRequest = {});
