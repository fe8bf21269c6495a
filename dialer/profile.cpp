#include "dialer/profile.h"

const ProgramProfile& DialerProfile() {
  // No version test and no settings file at start; the graphics screen and the mouse, no font.
  static const ProgramProfile profile{
      .startup = {
          .requiredFiles = {}, .missingMessage = {}, .filesRead = {}, .devices = StartupDevices::kMouseOnly}};
  return profile;
}
