/*
 * Reads, writes and checks the timed events kept as text files on the suite drive. The index holds
 * the ten titles, and each row's event lies in a file whose name is worked out from the row
 * number. Readers take the fields in the same order as the writers put them, so the two must
 * change together. Writing does not check an event: the caller runs CheckTimedEvent first.
 */
#include "setup/timed_event_file.h"

#include <cctype>

#include "common/disk_routines.h"
#include "common/dos_services.h"
#include "common/line_forms.h"
#include "setup/settings_files.h"

namespace {

// The number of two digits at text[at], or -1 when they are not two digits.
int TwoDigits(const std::string& text, size_t at) {
  if (at + 2 > text.size()) return -1;
  // isdigit is undefined for negative values, which a plain char above 127 can have, hence the
  // cast.
  const auto digit = [&](size_t i) { return std::isdigit(static_cast<unsigned char>(text[i])) != 0; };
  if (!digit(at) || !digit(at + 1)) return -1;
  return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

bool ValidTime(const std::string& time) {
  // The length is tested first, so that positions 2 and 5 exist.
  if (time.size() != 8 || time[2] != ':' || time[5] != ':') return false;
  const int hours = TwoDigits(time, 0), minutes = TwoDigits(time, 3), seconds = TwoDigits(time, 6);
  if (hours < 0 || hours > 12 || minutes < 0 || minutes > 59 || seconds < 0 || seconds > 59) return false;
  // 00:00:00 is the time of a new event, so one that was never edited is refused, while 00:15:00
  // passes.
  return time != "00:00:00";
}

bool ValidDate(const std::string& typed) {
  const std::string date = TrimBothEnds(typed);
  if (date.empty()) return true;
  // Seven characters leave room for the year after the day, which ends at position 4.
  if (date.size() < 7) return false;
  // February has 29 days in every year, as the year is not looked at for leap years.
  constexpr int kMonthLength[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const int month = TwoDigits(date, 0), day = TwoDigits(date, 3), year = TwoDigits(date, date.size() - 2);
  // The month range is tested before the month is used as an index into kMonthLength.
  return month >= 1 && month <= 12 && day >= 1 && day <= kMonthLength[month - 1] && year >= 0;
}

}  // namespace

std::string TimedEventFileName(int k) {
  return "TIMED" + std::to_string(k) + ".DAT";
}

bool ReadTimedEventIndex(Program& prog, TimedEventIndex& index) {
  if (CheckFileExists(prog, kTimedEventIndexFile) == 0) return false;
  TextReader reader(prog);
  if (OpenTextFile(reader, kTimedEventIndexFile) == 0) return false;
  for (std::string& title : index.titles) {
    std::string fileName;
    // The stored file name is read only to get past it to the title.
    InputField(reader, fileName);
    InputField(reader, title);
  }
  return true;
}

bool WriteTimedEventIndex(Program& prog, const TimedEventIndex& index) {
  TextWriter writer;
  for (int k = 1; k <= kTimedEventCount; ++k) {
    QuotedLine(writer, {TimedEventFileName(k), TrimBothEnds(index.titles[k - 1])});
  }
  return SaveSettingsFile(prog, kTimedEventIndexFile, writer);
}

TimedEvent ReadTimedEvent(Program& prog, int k) {
  TimedEvent event;
  const std::string name = TimedEventFileName(k);
  if (CheckFileExists(prog, name) == 0) return event;
  TextReader reader(prog);
  if (OpenTextFile(reader, name) == 0) return event;
  std::string line;
  InputField(reader, line);
  event.time = line.substr(0, 8);
  // "12:30:00 AM" splits into its first eight and last two characters. The size test keeps size()
  // - 2 from wrapping round on a shorter line.
  event.ampm = line.size() >= 2 ? line.substr(line.size() - 2) : line;
  InputField(reader, event.date);
  InputField(reader, line);
  event.drive = line.substr(0, 1);
  InputField(reader, event.directory);
  if (event.directory.size() < 40) event.directory.resize(40, ' ');
  InputField(reader, event.command);
  if (event.command.size() < 41) event.command.resize(41, ' ');
  for (std::string& day : event.days) InputField(reader, day);
  return event;
}

bool WriteTimedEvent(Program& prog, int k, const TimedEvent& event) {
  TextWriter writer;
  PlainLine(writer, TrimBothEnds(event.time) + " " + event.ampm);
  PlainLine(writer, TrimBothEnds(event.date));
  PlainLine(writer, event.drive + ":");
  PlainLine(writer, TrimBothEnds(event.directory));
  PlainLine(writer, TrimBothEnds(event.command));
  for (const std::string& day : event.days) QuotedLine(writer, {day});
  return SaveSettingsFile(prog, TimedEventFileName(k), writer);
}

// The checks follow the order of the fields on the form, and the first failure is the one
// reported.
EventFault CheckTimedEvent(const TimedEvent& event) {
  if (!ValidTime(event.time)) return EventFault::kTime;
  if (event.ampm != "AM" && event.ampm != "PM") return EventFault::kAmPm;
  if (!ValidDate(event.date)) return EventFault::kDate;
  if (event.drive == " " || event.drive.empty()) return EventFault::kDrive;
  return EventFault::kNone;
}
