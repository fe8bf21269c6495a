#include "common/startup.h"

#include <map>

#include "common/devices.h"
#include "common/dos_services.h"
#include "common/font.h"
#include "machine/pc.h"

namespace {

const std::string kNotPartOfOrba = "This application may only be run as part of tolvaren ORBA";

using enum SettingsFile;

const std::map<ProgramId, StartupVariant>& Variants() {
  static const std::map<ProgramId, StartupVariant> variants = {
      {ProgramId::kOrba08,
       {{"ORBAVER.DAT"}, kNotPartOfOrba, {kOrbaVer, kColorMod, kFontType, kBackgrnd, kFontColr}}},
      {ProgramId::kOrba06,
       {{"ORBAVER.DAT"}, kNotPartOfOrba, {kOrbaVer, kColorMod, kFontType, kBackgrnd, kFontColr}}},
      {ProgramId::kOrba02,
       {{"ORBAVER.DAT"},
        kNotPartOfOrba,
        {kOrbaVer, kColorMod, kFontType, kUserExit, kBackgrnd, kFontColr},
        false,
        StartupScreen::kGraphics,
        StartupDevices::kFontThenMouse}},
      {ProgramId::kOrba01,
       {{"ORBAVER.DAT", "APP.DAT"},
        kNotPartOfOrba,
        {kOrbaVer, kColorMod, kUserExit, kFontType, kBackgrnd, kFontColr},
        false,
        StartupScreen::kGraphics,
        StartupDevices::kFontThenMouse}},
      {ProgramId::kOrba05,
       {{"ORBAVER.DAT"}, kNotPartOfOrba, {kOrbaVer, kColorMod, kFontType, kPhonPath, kBackgrnd, kFontColr}}},
      {ProgramId::kOrba04,
       {{"ORBAVER.DAT"}, kNotPartOfOrba, {kOrbaVer, kColorMod, kFontType, kBackgrnd, kFontColr, kNotePath}}},
      {ProgramId::kOrba07,
       {{"ORBAVER.DAT"},
        kNotPartOfOrba,
        {kOrbaVer, kColorMod, kBackgrnd, kFontColr, kFontType},
        true,
        StartupScreen::kGraphics,
        StartupDevices::kFontThenMouse}},
      {ProgramId::kOrba09,
       {{"ORBAVER.DAT"},
        kNotPartOfOrba + ".",
        {kOrbaVer},
        false,
        StartupScreen::kNone,
        StartupDevices::kNone}},
      {ProgramId::kOrba10, {{}, {}, {}, false, StartupScreen::kGraphics, StartupDevices::kMouseOnly}},
  };
  return variants;
}

[[noreturn]] void EndNotPartOfOrba(Program& prog, const std::string& message) {
  prog.pc.video().SetMode(machine::video_mode::kText);
  prog.pc.video().WriteString(message + "\r\n");
  prog.pc.loader().EndProgram(0);
}

// The start drive and directory with a final "\" ("C:\ORBA\", "C:\" for the root).
std::string StartDirectory(Program& prog) {
  std::string directory = std::string(1, static_cast<char>(ReadCurrentDrive(prog))) + ":" +
                          ReadCurrentDirectory(prog, std::string());
  if (directory.back() != '\\') directory += '\\';
  return directory;
}

void StartMouse(Program& prog) {
  int16_t present = 0;
  ResetMouse(prog, present);
  SetMouseTextCursor(prog, -2, -2);
}

}  // namespace

const StartupVariant& StartupVariantFor(ProgramId id) {
  return Variants().at(id);
}

void StartProgram(Program& prog, const std::function<bool(Program&)>& acceptsRequest) {
  const StartupVariant& variant = StartupVariantFor(prog.id);
  for (const std::string& required : variant.requiredFiles) {
    if (CheckFileExists(prog, required) == 0) EndNotPartOfOrba(prog, variant.missingMessage);
  }
  for (SettingsFile file : variant.filesRead) ReadSettingsFile(prog, file);
  if (acceptsRequest && !acceptsRequest(prog)) EndNotPartOfOrba(prog, variant.missingMessage);
  if (variant.takesHomeDirectory) prog.HomeDirectory = StartDirectory(prog);
  if (variant.screen == StartupScreen::kGraphics) prog.pc.video().SetMode(machine::video_mode::kGraphics);
  switch (variant.devices) {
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
