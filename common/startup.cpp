/*
 * Takes a program from its first checks to a ready screen, mouse and font, in an order that its
 * StartupRules select. The tests that can end the program come before the graphics mode and the
 * devices, and the settings are read before LoadFont needs FontNumber.
 */
#include "common/startup.h"

#include "common/devices.h"
#include "common/dos_services.h"
#include "common/font.h"
#include "common/settings.h"
#include "machine/pc.h"

namespace {

[[noreturn]] void EndNotPartOfOrba(Program& prog, const std::string& message) {
  // Text mode is set first, so that the message is written to a text screen.
  prog.pc.video().SetMode(machine::video_mode::kText);
  prog.pc.video().WriteString(message + "\r\n");
  prog.pc.loader().EndProgram(0);
}

// The start drive and directory with a final "\" ("C:\ORBA\", "C:\" for the root).
std::string StartDirectory(Program& prog) {
  std::string directory = std::string(1, static_cast<char>(ReadCurrentDrive(prog))) + ":" +
                          ReadCurrentDirectory(prog, std::string());
  // The string holds at least the drive letter and ":", so back() has a character to look at.
  if (directory.back() != '\\') directory += '\\';
  return directory;
}

void StartMouse(Program& prog) {
  int16_t present = 0;
  ResetMouse(prog, present);
  SetMouseTextCursor(prog, -2, -2);
}

}  // namespace

void StartProgram(Program& prog, const std::function<bool(Program&)>& acceptsRequest) {
  const StartupRules& rules = prog.profile.startup;
  for (const std::string& required : rules.requiredFiles) {
    if (CheckFileExists(prog, required) == 0) EndNotPartOfOrba(prog, rules.missingMessage);
  }
  // Files that share a settings field overwrite each other, so the order of filesRead matters.
  for (SettingsFile file : rules.filesRead) ReadSettingsFile(prog, file);
  // An empty function object tests as false, which skips the question.
  if (acceptsRequest && !acceptsRequest(prog)) EndNotPartOfOrba(prog, rules.missingMessage);
  if (rules.takesHomeDirectory) prog.HomeDirectory = StartDirectory(prog);
  if (rules.screen == StartupScreen::kGraphics) prog.pc.video().SetMode(machine::video_mode::kGraphics);
  switch (rules.devices) {
    case StartupDevices::kMouseThenFont:
      StartMouse(prog);
      LoadFont(prog, prog.settings.FontNumber);
      break;
    case StartupDevices::kFontThenMouse:
      LoadFont(prog, prog.settings.FontNumber);
      StartMouse(prog);
      break;
    case StartupDevices::kMouseOnly:
      StartMouse(prog);
      break;
    case StartupDevices::kNone:
      break;
  }
}
