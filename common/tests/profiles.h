// The profiles of the suite's nine programs as test data, so that the toolkit's tests run each variant
// in the combination its program states.
#pragma once

#include "common/program_profile.h"

namespace test_profile {

using enum SettingsFile;

// Builds program profiles from designated initializers, so a field that is not named keeps the
// default ProgramProfile gives it and a function spells out just what it sets. The results are
// returned by value, so a test can assign one to prog.profile without affecting another test. The
// order inside filesRead matters: the start-up tests compare it with the order in which files are
// opened. Designators must follow the declaration order in ProgramProfile, or the code does not
// compile.
inline ProgramProfile FileManager() {
  return {.logOff = {LogOffRelease::kNone, LogOffEnd::kStartsMainMenu}};
}

inline ProgramProfile DiskUtilities() {
  return {.titleFrame = TitleFrame::kStriped,
          .messagePanel = MessagePanel::kNarrow,
          .logOff = {LogOffRelease::kNone, LogOffEnd::kStartsMainMenu}};
}

inline ProgramProfile SetUp() {
  return {.startup = {.filesRead = {kOrbaVer, kColorMod, kFontType, kUserExit, kBackgrnd, kFontColr},
                      .devices = StartupDevices::kFontThenMouse},
          .menuFrame = kTallMenuFrame};
}

// Two files are required here, so the start-up ends when either is absent. With
// fieldEndingFunctionKeys at 1, F1 ends an input field while F2 and F3 leave it open.
inline ProgramProfile FolderEditor() {
  return {.startup = {.requiredFiles = {"ORBAVER.DAT", "APP.DAT"},
                      .filesRead = {kOrbaVer, kColorMod, kUserExit, kFontType, kBackgrnd, kFontColr},
                      .devices = StartupDevices::kFontThenMouse},
          .workArea = WorkArea::kWithEdgeLine,
          .logOff = {LogOffRelease::kBeforeMarker, LogOffEnd::kEnds},
          .fieldEndingFunctionKeys = 1,
          .menuFrame = kFolderEditorMenuFrame,
          .treeScanTarget = TreeScanTarget::kRoot};
}

inline ProgramProfile PhoneBook() {
  return {.startup = {.filesRead = {kOrbaVer, kColorMod, kFontType, kPhonPath, kBackgrnd, kFontColr}},
          .panels = PanelStyle::kOutlineToEdge,
          .logOff = {LogOffRelease::kBeforeMarker, LogOffEnd::kEnds},
          .fieldEndingFunctionKeys = 3,
          .pickWindowSave = PickWindowSave::kOnePixelLarger};
}

inline ProgramProfile Calendar() {
  return {.startup = {.filesRead = {kOrbaVer, kColorMod, kFontType, kBackgrnd, kFontColr, kNotePath}},
          .panels = PanelStyle::kOutlineToEdge,
          .labels = LabelSet::kWindows,
          .enterSymbol = EnterSymbol::kNarrow,
          .tabButton = TabButtonStyle::kPanel,
          .messagePanel = MessagePanel::kShort,
          .logOff = {LogOffRelease::kAfterMarker, LogOffEnd::kEnds},
          .fieldKeepsClock = false,
          .pickWindowSave = PickWindowSave::kOnePixelLarger,
          .font = FontRules::kCalendar,
          .clock = ClockRules::kCalendarFonts};
}

// takesHomeDirectory stores the current directory, and the font is then opened by its full path
// instead of by its bare name.
inline ProgramProfile BatchEditor() {
  return {.startup = {.filesRead = {kOrbaVer, kColorMod, kBackgrnd, kFontColr, kFontType},
                      .takesHomeDirectory = true,
                      .devices = StartupDevices::kFontThenMouse},
          .panels = PanelStyle::kFilledFirst,
          .labels = LabelSet::kWindowsWaitingForRelease,
          .fieldKeepsClock = false,
          .font = FontRules::kHomeDirectory};
}

inline ProgramProfile Viewer() {
  return {.startup = {.missingMessage = std::string(kNotPartOfOrba) + ".",
                      .filesRead = {kOrbaVer},
                      .screen = StartupScreen::kNone,
                      .devices = StartupDevices::kNone}};
}

// The empty lists are written out because the default is not empty: FileManager names no required
// file and still ends when ORBAVER.DAT is absent.
inline ProgramProfile Dialer() {
  return {
      .startup = {
          .requiredFiles = {}, .missingMessage = {}, .filesRead = {}, .devices = StartupDevices::kMouseOnly}};
}

}  // namespace test_profile
