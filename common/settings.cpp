/*
 * Fills the part of the shared settings that belongs to one settings file. ReadSettingsFile puts
 * that file's defaults in place first, then looks for the file, opens it and lets ReadFields
 * overwrite what it can read, so either early return leaves usable values. USEREXIT.DAT,
 * NOTEPATH.DAT and PHONPATH.DAT all land in ProgramText, so the one read last decides its value.
 */
#include "common/settings.h"

#include "common/dos_services.h"
#include "common/line_forms.h"

namespace {

// A directory path with a final "\": the value read, with "\" added unless it ends with one.
std::string WithFinalBackslash(std::string path) {
  // The test for an empty path comes first because back() needs at least one character. "C:\NOTES"
  // becomes "C:\NOTES\", "C:\" stays, and an empty path becomes "\".
  if (path.empty() || path.back() != '\\') path += '\\';
  return path;
}

void ReadNumber(TextReader& reader, int16_t& value) {
  int16_t number = 0;
  // The number goes through a local variable, so a failed read cannot disturb the default already
  // in value.
  if (InputField(reader, number) != 0) value = number;
}

// The defaults are those of a fresh SharedSettings.
void SetDefaults(SharedSettings& settings, SettingsFile file) {
  const SharedSettings defaults;
  switch (file) {
    case SettingsFile::kOrbaVer:
      settings.VersionText = defaults.VersionText;
      break;
    case SettingsFile::kColorMod:
      settings.ColourMode = defaults.ColourMode;
      break;
    case SettingsFile::kFontType:
      settings.FontNumber = defaults.FontNumber;
      break;
    case SettingsFile::kBackgrnd:
      settings.BackgroundColour = defaults.BackgroundColour;
      settings.Tint = defaults.Tint;
      break;
    case SettingsFile::kFontColr:
      settings.FontColour = defaults.FontColour;
      break;
    case SettingsFile::kUserExit:
    case SettingsFile::kNotePath:
    case SettingsFile::kPhonPath:
      settings.ProgramText = defaults.ProgramText;
      break;
  }
}

// The file's fields into settings; a field the file lacks (or a number that is not one) keeps its
// default.
void ReadFields(TextReader& reader, SharedSettings& settings, SettingsFile file) {
  switch (file) {
    case SettingsFile::kOrbaVer:
      InputField(reader, settings.VersionText);
      break;
    case SettingsFile::kColorMod:
      InputField(reader, settings.ColourMode);
      break;
    case SettingsFile::kFontType:
      ReadNumber(reader, settings.FontNumber);
      break;
    case SettingsFile::kBackgrnd:
      // The fields are read in file order, background colour before tint.
      ReadNumber(reader, settings.BackgroundColour);
      ReadNumber(reader, settings.Tint);
      break;
    case SettingsFile::kFontColr:
      ReadNumber(reader, settings.FontColour);
      break;
    case SettingsFile::kUserExit:
      InputField(reader, settings.ProgramText);
      break;
    case SettingsFile::kNotePath:
    case SettingsFile::kPhonPath:
      InputField(reader, settings.ProgramText);
      // This runs even when no field was read, so a default taken over from SetDefaults gets its
      // final "\" here too. A missing file returns before this point and leaves the default as it
      // stands.
      settings.ProgramText = WithFinalBackslash(settings.ProgramText);
      break;
  }
}

}  // namespace

std::string SettingsFileName(SettingsFile file) {
  switch (file) {
    case SettingsFile::kOrbaVer:
      return "ORBAVER.DAT";
    case SettingsFile::kColorMod:
      return "COLORMOD.DAT";
    case SettingsFile::kFontType:
      return "FONTTYPE.DAT";
    case SettingsFile::kBackgrnd:
      return "BACKGRND.DAT";
    case SettingsFile::kFontColr:
      return "FONTCOLR.DAT";
    case SettingsFile::kUserExit:
      return "USEREXIT.DAT";
    case SettingsFile::kNotePath:
      return "NOTEPATH.DAT";
    case SettingsFile::kPhonPath:
      return "PHONPATH.DAT";
  }
  return {};
}

void ReadSettingsFile(Program& prog, SettingsFile file) {
  SetDefaults(prog.settings, file);
  const std::string name = SettingsFileName(file);
  if (CheckFileExists(prog, name) == 0) return;
  TextReader reader(prog);
  if (OpenTextFile(reader, name) == 0) return;
  ReadFields(reader, prog.settings, file);
}
