/*
 * Saves and deletes settings files and reports a failure in one place: Refused shows the message
 * for a while, redraws the background and returns false. Callers can thus ignore the result unless
 * a later step depends on it.
 */
#include "setup/settings_files.h"

#include "common/devices.h"
#include "common/dos_services.h"
#include "common/frame.h"

namespace {

constexpr int16_t kMessageTicks = 40;

bool Refused(Program& prog, const std::string& name) {
  std::string text = name + " could not be changed !!";
  GetErrorText(prog, text);
  ShowMessagePanel(prog, text);
  WaitTicks(prog, kMessageTicks);
  DrawBackground(prog);
  return false;
}

}  // namespace

bool SaveSettingsFile(Program& prog, const std::string& name, int16_t saveResult) {
  // A saveResult of 0 means failure, and only then does Refused run.
  return saveResult != 0 || Refused(prog, name);
}

bool SaveSettingsFile(Program& prog, const std::string& name, const TextWriter& writer) {
  return SaveSettingsFile(prog, name, SaveTextFile(prog, name, writer));
}

bool DeleteSettingsFile(Program& prog, const std::string& name) {
  if (CheckFileExists(prog, name) == 0) return true;
  DeleteDosFile(prog, name);
  return DosErrorOccurred(prog) == 0 || Refused(prog, name);
}
