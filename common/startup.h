// The start-up of the suite's programs: the version file test, the settings files in the program's
// order, the screen, the mouse and the font. The programs differ only in the data of their
// StartupVariant; StartProgram runs the sequence for prog.id.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/program.h"
#include "common/settings.h"

enum class StartupScreen { kNone, kGraphics };
enum class StartupDevices { kMouseThenFont, kFontThenMouse, kMouseOnly, kNone };

struct StartupVariant {
  // Files that must exist, tested before anything is read (empty: no test).
  std::vector<std::string> requiredFiles;
  // Shown on the cleared text screen when one of them is missing; the program then ends.
  std::string missingMessage;
  std::vector<SettingsFile> filesRead;  // in the order they are read
  bool takesHomeDirectory = false;      // HomeDirectory is set before the font is loaded
  StartupScreen screen = StartupScreen::kGraphics;
  StartupDevices devices = StartupDevices::kMouseThenFont;
};

const StartupVariant& StartupVariantFor(ProgramId id);

// The whole start-up of prog.id's program: ends the program (through the loader) when a required file is
// missing, else fills prog.settings, opens the screen, resets the mouse (ResetMouse, SetMouseTextCursor
// -2, -2) and loads the font (LoadFont with FontNumber) in the variant's order. ORBA09 gets no screen,
// mouse or font here (its viewer sets up the text screen); ORBA10 reads LASTDIAL.DAT itself before.
// `acceptsRequest`, when given, is asked after the settings are read and before the screen changes
// whether the program's hand-over file is usable; when it is not, the program ends as if a required file
// were missing.
void StartProgram(Program& prog, const std::function<bool(Program&)>& acceptsRequest = {});
