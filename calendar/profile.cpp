/*
 * Sets how the shared program code behaves for the calendar: the settings files read at the start,
 * the look of panels and buttons, and the way logging off ends.
 */
#include "calendar/profile.h"

const ProgramProfile& CalendarProfile() {
  using enum SettingsFile;
  // Built on the first call and kept, so the returned reference stays valid.
  static const ProgramProfile profile{
      // NOTEPATH.DAT is read last.
      .startup = {.filesRead = {kOrbaVer, kColorMod, kFontType, kBackgrnd, kFontColr, kNotePath}},
      .panels = PanelStyle::kOutlineToEdge,
      .labels = LabelSet::kWindows,
      .enterSymbol = EnterSymbol::kNarrow,
      .tabButton = TabButtonStyle::kPanel,
      .messagePanel = MessagePanel::kShort,
      .logOff = {LogOffRelease::kAfterMarker, LogOffEnd::kEnds},
      .fieldKeepsClock = false,
      .pickWindowSave = PickWindowSave::kOnePixelLarger,
      .font = FontRules::kCalendar,
      .clock = ClockRules::kCalendarFonts,
  };
  return profile;
}
