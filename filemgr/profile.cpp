#include "filemgr/profile.h"

const ProgramProfile& FileManagerProfile() {
  // The common start-up; the log-off starts the main menu in the file manager's place.
  static const ProgramProfile profile{
      .logOff = {LogOffRelease::kNone, LogOffEnd::kStartsMainMenu},
  };
  return profile;
}
