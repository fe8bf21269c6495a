// The timed events: TIMED.FOL, the index of ten titles, and the event file of each row, with the checks
// an event must pass before it is saved.
#pragma once

#include <array>
#include <string>

#include "common/program.h"

constexpr int kTimedEventCount = 10;
inline constexpr char kTimedEventIndexFile[] = "TIMED.FOL";

// The event of row k (1 to 10) is always the file "TIMED" + k + ".DAT".
std::string TimedEventFileName(int k);

struct TimedEventIndex {
  std::array<std::string, kTimedEventCount> titles;  // empty: the row holds no event
};

// One event as the form holds it.
struct TimedEvent {
  std::string time = "00:00:00";  // hh:mm:ss
  std::string ampm = "  ";
  std::string date = std::string(8, ' ');  // mm-dd-yy with any separators, or blank
  std::string drive = "C";                 // the letter alone
  std::string directory = std::string(40, ' ');
  std::string command = std::string(41, ' ');
  std::array<std::string, 7> days{"Yes", "Yes", "Yes", "Yes", "Yes", "Yes", "Yes"};  // Sunday first
};

// The titles of TIMED.FOL; false when the file is missing. The file names it holds are not used.
bool ReadTimedEventIndex(Program& prog, TimedEventIndex& index);
// All ten lines, each the row's own file name and its title trimmed; false after a message when the
// file could not be written.
bool WriteTimedEventIndex(Program& prog, const TimedEventIndex& index);

// The event of row k, or a new event when its file is missing.
TimedEvent ReadTimedEvent(Program& prog, int k);
// The twelve lines of the event file of row k.
bool WriteTimedEvent(Program& prog, int k, const TimedEvent& event);

// The field an event is refused at, in the order of the checks.
enum class EventFault { kNone, kTime, kAmPm, kDate, kDrive };
EventFault CheckTimedEvent(const TimedEvent& event);
