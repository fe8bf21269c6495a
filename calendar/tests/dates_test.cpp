// The calendar's date arithmetic and its note file names.
#include "calendar/dates.h"

#include <gtest/gtest.h>

#include "calendar/profile.h"
#include "common/tests/machine_fixture.h"

namespace {

// Century years are leap years only when 400 divides them: 2000 and 2400 are, 1900 and 2100 are
// not.
TEST(CalendarDates, LeapYearsAndMonthLengths) {
  for (int16_t year : {1996, 2000, 2400}) EXPECT_TRUE(IsLeapYear(year)) << year;
  for (int16_t year : {1900, 1995, 2100}) EXPECT_FALSE(IsLeapYear(year)) << year;
  EXPECT_EQ(GetDaysInMonth(2, 2000), 29);
  EXPECT_EQ(GetDaysInMonth(2, 1900), 28);
  // A month outside 1 to 12 has no days instead of being an error.
  EXPECT_EQ(GetDaysInMonth(13, 1996), 0);
  // The count starts at 1 January 1900: 100 years of 365 days plus the 24 leap days of 1904 to
  // 1996 make 36524. Earlier years count 0.
  EXPECT_EQ(CountDaysBeforeMonth(1, 1, 2000), 36524);
  EXPECT_EQ(CountDaysBeforeMonth(1, 1, 1899), 0);
}

// Weekdays run from 1 for Sunday to 7 for Saturday: 1 December 1996 was a Sunday.
struct WeekdayCase {
  int16_t month, year, weekday;
};

class FirstWeekdayTest : public ::testing::TestWithParam<WeekdayCase> {};

TEST_P(FirstWeekdayTest, IsTheTrueWeekday) {
  EXPECT_EQ(GetFirstWeekday(GetParam().month, 1, GetParam().year), GetParam().weekday);
}

// The cases reach both sides of 1900 to 2100. Months 0 and 13 are expected to give 7.
INSTANTIATE_TEST_SUITE_P(Months, FirstWeekdayTest,
                         ::testing::Values(WeekdayCase{1, 1900, 2}, WeekdayCase{2, 1900, 5},
                                           WeekdayCase{1, 2000, 7}, WeekdayCase{12, 2100, 4},
                                           WeekdayCase{12, 1996, 1}, WeekdayCase{3, 1996, 6},
                                           WeekdayCase{2, 2009, 1}, WeekdayCase{1, 1800, 4},
                                           WeekdayCase{1, 1, 2}, WeekdayCase{12, 9999, 4},
                                           WeekdayCase{0, 1996, 7}, WeekdayCase{13, 1996, 7}));

TEST(CalendarDates, MonthNames) {
  EXPECT_EQ(LookupMonthName(9), "September");
  EXPECT_EQ(LookupMonthName(0), "");
  EXPECT_EQ(LookupMonthName(13), "");
}

struct NameCase {
  NoteKind kind;
  int16_t month, day, year;
  std::string name;
};

class NoteNameTest : public MachineFixture, public ::testing::WithParamInterface<NameCase> {
 protected:
  NoteNameTest() : MachineFixture(CalendarProfile()) {}
};

TEST_P(NoteNameTest, NamesTheFile) {
  const NameCase& c = GetParam();
  EXPECT_EQ(MakeNoteFileName(prog, c.kind, c.month, c.day, c.year), c.name);
  // The folder goes in front of the name as it stands, so it must bring its own final backslash.
  prog.settings.ProgramText = "C:\\NOTES\\";
  EXPECT_EQ(MakeNoteFileName(prog, c.kind, c.month, c.day, c.year), "C:\\NOTES\\" + c.name);
}

// Dated names join month, day without leading zero and two year digits: 11 January 2000 is
// JAN1100, 1 January 2100 is JAN100. Years a century apart therefore share a name. The monthly
// case with 31 February shows that the day is not checked against the month.
INSTANTIATE_TEST_SUITE_P(
    Names, NoteNameTest,
    ::testing::Values(NameCase{'D', 3, 5, 1996, "MAR596.NOT"}, NameCase{'D', 1, 11, 2000, "JAN1100.NOT"},
                      NameCase{'D', 1, 1, 2100, "JAN100.NOT"}, NameCase{'D', 12, 25, 2096, "DEC2596.NOT"},
                      NameCase{'D', 6, 1, 2005, "JUN105.NOT"}, NameCase{'D', 6, 1, 1901, "JUN101.NOT"},
                      NameCase{'W', 12, 25, 1996, "WED0000.NOT"}, NameCase{'W', 7, 4, 1850, "THU0000.NOT"},
                      NameCase{'W', 1, 1, 2150, "THU0000.NOT"}, NameCase{'M', 2, 31, 1996, "MMM31YY.NOT"},
                      NameCase{'Y', 2, 29, 1996, "FEB29YY.NOT"}));

}  // namespace
