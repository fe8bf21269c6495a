/*
 * Works out Gregorian dates in plain integer arithmetic, turns a date and a note kind into a file
 * name, and reads and writes notes. ValidDate guards both the day count and the weekday, and the
 * weekday picks the prefix of a weekly note's name. Reading splits a note into the lines the
 * editor holds and the overflow; saving joins the two again. Apart from constant tables, nothing
 * is kept between calls.
 */
#include "calendar/dates.h"

#include <string_view>

#include "common/dos_services.h"
#include "common/line_forms.h"

namespace {

constexpr std::string_view kMonthNames[] = {"January",   "February", "March",    "April",
                                            "May",       "June",     "July",     "August",
                                            "September", "October",  "November", "December"};
constexpr std::string_view kWeekdayAbbreviations[] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};

bool ValidDate(int16_t month, int16_t day, int16_t year, int16_t firstYear) {
  return year >= firstYear && year <= kLastYear && month >= 1 && month <= 12 && day >= 1 &&
         day <= GetDaysInMonth(month, year);
}

std::string Upper3(std::string_view name) {
  std::string text(name.substr(0, 3));
  for (char& c : text) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  return text;
}

std::string TwoDigitYear(int16_t year) {
  const int last = year % 100;
  return std::string(1, static_cast<char>('0' + last / 10)) + static_cast<char>('0' + last % 10);
}

}  // namespace

// True is -1 and false 0, so test the result for nonzero, not against 1.
int16_t IsLeapYear(int16_t year) {
  return (year % 4 == 0 && (year % 100 != 0 || year % 400 == 0)) ? -1 : 0;
}

int16_t GetDaysInMonth(int16_t month, int16_t year) {
  static constexpr int16_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// The day is checked but not counted. For March 1996: 365 * 96 = 35040, plus 23 leap days (1904 to
// 1992), plus 31 + 29, gives 35123.
int32_t CountDaysBeforeMonth(int16_t month, int16_t day, int16_t year) {
  if (!ValidDate(month, day, year, 1900)) return 0;
  int32_t days = 365 * static_cast<int32_t>(year - 1900);
  // Steps of 4 from 1900 meet each candidate year; IsLeapYear then drops 1900 itself and 2100.
  for (int16_t y = 1900; y < year; y += 4) {
    if (IsLeapYear(y)) ++days;
  }
  for (int16_t m = 1; m < month; ++m) days += GetDaysInMonth(m, year);
  return days;
}

int16_t DateWeekday(int16_t month, int16_t day, int16_t year) {
  if (!ValidDate(month, day, year, kFirstYear)) return 7;
  // Days since the (proleptic Gregorian) 1 March of the year 0, shifted so that months run March to
  // February; 1 January of the year 1 is a Monday.
  const int32_t y = month <= 2 ? year - 1 : year;
  const int32_t m = month <= 2 ? month + 9 : month - 3;
  // For 25 December 1996, y = 1996 and m = 9: 728540 + 499 - 19 + 4 + 275 + 24 = 729323; (729323 +
  // 3) % 7 + 1 = 4, a Wednesday.
  const int32_t days = 365 * y + y / 4 - y / 100 + y / 400 + (153 * m + 2) / 5 + day - 1;
  return static_cast<int16_t>((days + 3) % 7 + 1);
}

int16_t GetFirstWeekday(int16_t month, int16_t /*day*/, int16_t year) {
  return DateWeekday(month, 1, year);
}

std::string LookupMonthName(int16_t month) {
  if (month < 1 || month > 12) return {};
  return std::string(kMonthNames[month - 1]);
}

std::string MakeNoteFileName(Program& prog, NoteKind kind, int16_t month, int16_t day, int16_t year) {
  const std::string& path = prog.settings.ProgramText;
  const std::string dayText = std::to_string(day);
  switch (kind) {
    case kDateNote:
      return path + Upper3(LookupMonthName(month)) + dayText + TwoDigitYear(year) + ".NOT";
    case kWeekdayNote:
      // DateWeekday gives 7 even for a bad date, so the index stays within 0 to 6.
      return path + std::string(kWeekdayAbbreviations[DateWeekday(month, day, year) - 1]) + "0000.NOT";
    case kMonthlyNote:
      return path + "MMM" + dayText + "YY.NOT";
    default:
      return path + Upper3(LookupMonthName(month)) + dayText + "YY.NOT";
  }
}

int16_t ReadNoteFile(Program& prog, const std::string& name, NoteText& note) {
  note = NoteText{};
  // No file and no DOS error means a new note, which counts as read.
  if (!CheckFileExists(prog, name)) return DosErrorOccurred(prog) ? 0 : -1;
  TextReader reader(prog);
  if (!OpenTextFile(reader, name)) return 0;
  for (int i = 1; !EndOfText(reader); ++i) {
    std::string line;
    WholeLine(reader, line);
    if (i <= kNoteLines) {
      note.lines[static_cast<size_t>(i)] = line;
    } else {
      note.keptLines.push_back(line);
    }
  }
  CloseTextFile(reader);
  return DosErrorOccurred(prog) ? 0 : -1;
}

int16_t SaveNoteFile(Program& prog, const std::string& name, const NoteText& note, int16_t count) {
  TextWriter writer;
  // Element 0 is skipped, so count must not exceed kNoteLines.
  for (int i = 1; i <= count; ++i) PlainLine(writer, note.lines[static_cast<size_t>(i)]);
  for (const std::string& line : note.keptLines) PlainLine(writer, line);
  return SaveTextFile(prog, name, writer);
}
