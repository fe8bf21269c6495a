// The calendar's date arithmetic and the names of its note files. Days are counted from 1 January
// 1900; weekdays run 1 (Sunday) to 7 (Saturday).
#pragma once

#include <cstdint>
#include <string>

#include "common/program.h"
#include "editor/edit_routines.h"

// The years the year and day keys reach.
constexpr int16_t kFirstYear = 1;
constexpr int16_t kLastYear = 9999;

int16_t IsLeapYear(int16_t year);
// 28 to 31; 0 for a month outside 1 .. 12.
int16_t GetDaysInMonth(int16_t month, int16_t year);
// The days from 1 January 1900 to the first of the month; 0 for a date that is not valid.
int32_t CountDaysBeforeMonth(int16_t month, int16_t day, int16_t year);
// The true weekday of a date of the years 1 to 9999 (Gregorian); 7 for a date that is not valid.
int16_t DateWeekday(int16_t month, int16_t day, int16_t year);
// The weekday of the first of the month.
int16_t GetFirstWeekday(int16_t month, int16_t day, int16_t year);
// "March"; empty for a month outside 1 .. 12.
std::string LookupMonthName(int16_t month);

// The kinds of dated notes: this date, its weekday, its day of every month, its date of every year.
using NoteKind = char;
constexpr NoteKind kDateNote = 'D', kWeekdayNote = 'W', kMonthlyNote = 'M', kYearlyNote = 'Y';

// The note's name after NotesPath (prog.settings.ProgramText), e.g. DEC2596.NOT, WED0000.NOT.
std::string MakeNoteFileName(Program& prog, NoteKind kind, int16_t month, int16_t day, int16_t year);

// The lines the note editor holds; a note's further lines are kept apart and written back after them.
constexpr int kNoteLines = 159;

struct NoteText {
  EditLines lines = EditLines(kNoteLines + 1);  // element 0 unused
  std::vector<std::string> keptLines;           // the lines after the 159th, as they were read
};

// Reads the note (missing: empty). -1 when read, 0 when it could not be read (code set).
int16_t ReadNoteFile(Program& prog, const std::string& name, NoteText& note);
// Writes lines 1 .. count and then the kept lines, each ended by CR LF, replacing the file whole.
// -1 when written, else 0 (code set; the old file is as it was).
int16_t SaveNoteFile(Program& prog, const std::string& name, const NoteText& note, int16_t count);
