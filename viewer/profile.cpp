#include "viewer/profile.h"

const ProgramProfile& ViewerProfile() {
  // The viewer reads no settings file but the version and opens its own text screen.
  static const ProgramProfile profile{.startup = {.missingMessage = std::string(kNotPartOfOrba) + ".",
                                                  .filesRead = {SettingsFile::kOrbaVer},
                                                  .screen = StartupScreen::kNone,
                                                  .devices = StartupDevices::kNone}};
  return profile;
}
