// The system date and time, the clock at the bottom right of the frame and the names of the long date
// line.
#include <array>
#include <cstdio>
#include <string>

#include "common/devices.h"
#include "common/dos_services.h"
#include "common/drawvga.h"
#include "common/font.h"
#include "common/frame.h"

namespace {

constexpr std::array<const char*, 7> kWeekdays{"Sunday, ",   "Monday, ", "Tuesday, ", "Wednesday, ",
                                               "Thursday, ", "Friday, ", "Saturday, "};
constexpr std::array<const char*, 12> kMonths{"January ",   "February ", "March ",    "April ",
                                              "May ",       "June ",     "July ",     "August ",
                                              "September ", "October ",  "November ", "December "};

// Builds the clock text and redraws the clock when the minute has changed.
void RedrawClock(Program& prog, std::string& clock) {
  const std::string time = SystemTimeText(prog);
  int h = std::stoi(time.substr(0, 2)) + 100;
  const std::string suffix = h >= 112 ? "PM" : "AM";
  if (h > 112) h -= 12;
  clock = std::to_string(h).substr(1) + time.substr(time.size() - 6) + " " + suffix;
  const std::string hoursAndMinutes = clock.substr(0, 5);
  if (hoursAndMinutes == prog.lastClockText) return;

  HideMouseCursor(prog);
  DrawStripedStrip(prog, 430, 443, 598, 462);
  int16_t x = 440, y = 446;
  DrawShadowText(prog, "Time: " + hoursAndMinutes + " " + suffix, x, y, 9, 0, 1);
  ShowMouseCursor(prog);
  prog.lastClockText = hoursAndMinutes;
}

}  // namespace

std::string SystemDateText(Program& prog) {
  int year = 0, month = 0, day = 0, weekday = 0;
  prog.pc.dos().GetDate(year, month, day, weekday);
  std::array<char, 16> text{};
  std::snprintf(text.data(), text.size(), "%02d-%02d-%04d", month, day, year);
  return text.data();
}

std::string SystemTimeText(Program& prog) {
  int hour = 0, minute = 0, second = 0, hundredths = 0;
  prog.pc.dos().GetTime(hour, minute, second, hundredths);
  std::array<char, 16> text{};
  std::snprintf(text.data(), text.size(), "%02d:%02d:%02d", hour, minute, second);
  return text.data();
}

void GetWeekdayName(Program&, int16_t weekday, std::string& name) {
  if (weekday >= 1 && weekday <= 7) name = kWeekdays[weekday - 1];
}

void GetMonthName(Program&, int16_t month, std::string& name) {
  if (month >= 1 && month <= 12) name = kMonths[month - 1];
}

void GetDaySuffix(Program&, int16_t day, std::string& suffix) {
  if (day < 1 || day > 31) return;
  switch (day % 10) {
    case 1:
      suffix = day == 11 ? "th, " : "st, ";
      break;
    case 2:
      suffix = day == 12 ? "th, " : "nd, ";
      break;
    case 3:
      suffix = day == 13 ? "th, " : "rd, ";
      break;
    default:
      suffix = "th, ";
  }
}

// Under the calendar's rules the clock is drawn in the user's font and font file 1, which the calendar
// shows, is loaded again after it; when FONT1.FNT is missing the user's font stays.
void UpdateClock(Program& prog, std::string& clock) {
  const bool calendar = prog.profile.clock == ClockRules::kCalendarFonts;
  if (calendar) LoadFont(prog, prog.settings.FontNumber);
  RedrawClock(prog, clock);
  if (calendar && CheckFileExists(prog, "FONT1.FNT") != 0) LoadFont(prog, 1);
}
