/*
 * Pins down how Clock turns a start date and time into a count of timer ticks since midnight, a
 * calendar date and a midnight flag. Each test builds its own clock with true as the second
 * argument, which leaves time standing until Advance, AdvanceTicks, SetDate or SetTime moves it,
 * so results are exact and need no waiting. Ticks, date and flag have to agree when the count
 * wraps, while RunTicks counts on whatever the time is set to.
 */
#include "machine/hardware/clock.h"

#include <gtest/gtest.h>

namespace machine {
namespace {

DateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int hundredths = 0) {
  return DateTime{year, month, day, hour, minute, second, hundredths};
}

void ExpectDate(const Clock& clock, int year, int month, int day) {
  const DateTime now = clock.Now();
  EXPECT_EQ(now.year, year);
  EXPECT_EQ(now.month, month);
  EXPECT_EQ(now.day, day);
}

TEST(Clock, TicksFollowTheTimerRate) {
  struct Case {
    int hour, minute, second, hundredths;
    uint32_t ticks;
  };
  // floor(seconds * 1193182 / 65536)
  const Case cases[] = {
      {0, 0, 0, 0, 0},     {0, 0, 0, 5, 0},       {0, 0, 0, 6, 1},          {0, 0, 1, 0, 18},
      {1, 0, 0, 0, 65543}, {12, 0, 0, 0, 786521}, {23, 59, 59, 0, 1573024}, {23, 59, 59, 99, 1573039},
  };
  // A tick is about 54.9 ms, so 5 hundredths give 0.91 and stay at 0, while 6 give 1.09 and count
  // 1. The last row is held back: the formula alone gives 1573042, but the count stops at 1573039
  // until the day ends.
  for (const Case& c : cases) {
    const Clock clock(At(2024, 5, 6, c.hour, c.minute, c.second, c.hundredths), true);
    EXPECT_EQ(clock.Ticks(), c.ticks) << c.hour << ":" << c.minute << ":" << c.second << "." << c.hundredths;
  }
}

TEST(Clock, VirtualTimeMovesOnlyWhenAdvanced) {
  Clock clock(At(2024, 5, 6, 10), true);
  const uint32_t start = clock.Ticks();
  EXPECT_EQ(clock.Ticks(), start);
  for (int i = 0; i < 55; ++i) clock.Advance();  // 55 ms: one tick is 54.9 ms
  EXPECT_EQ(clock.Ticks(), start + 1);
  clock.AdvanceTicks(100);
  EXPECT_EQ(clock.Ticks(), start + 101);
  EXPECT_EQ(clock.Now().hour, 10);
  EXPECT_EQ(clock.Now().second, 5);
}

TEST(Clock, MicrosToNextTickSaysWhenTheCountChanges) {
  Clock clock(At(2024, 5, 6, 8, 30), true);
  for (int round = 0; round < 5; ++round) {
    const uint32_t before = clock.Ticks();
    const int64_t wait = clock.MicrosToNextTick();
    ASSERT_GT(wait, 0);
    // 65536 / 1193182 s is 54925.4 microseconds, so a wait rounded up is at most 54926.
    ASSERT_LE(wait, 54926);
    int64_t waited = 0;
    while (clock.Ticks() == before) {
      clock.Advance();
      waited += Clock::kPollStepMicros;
    }
    EXPECT_GE(waited, wait);
    // Together with the check above, this means that the last step and no earlier one reached the
    // tick: from 8:30 the wait is about 39.5 ms, which takes 40 steps of 1 ms.
    EXPECT_LT(waited - Clock::kPollStepMicros, wait);
  }
}

TEST(Clock, TicksWrapAtMidnightIntoTheNextDay) {
  // At 59.90 s the count is already held at its last value, so a single tick is enough to cross
  // midnight.
  Clock clock(At(2023, 12, 31, 23, 59, 59, 90), true);
  EXPECT_EQ(clock.Ticks(), Clock::kTicksPerDay - 1);
  EXPECT_FALSE(clock.TakeMidnightFlag());
  clock.AdvanceTicks(1);
  EXPECT_EQ(clock.Ticks(), 0u);
  ExpectDate(clock, 2024, 1, 1);
  EXPECT_EQ(clock.Weekday(), 1);  // Monday
  EXPECT_TRUE(clock.TakeMidnightFlag());
  EXPECT_FALSE(clock.TakeMidnightFlag()) << "the flag is taken once for each midnight";
}

TEST(Clock, PollingAcrossMidnightWrapsToo) {
  Clock clock(At(2024, 2, 28, 23, 59, 59, 95), true);
  for (int i = 0; i < 100; ++i) clock.Advance();
  EXPECT_LT(clock.Ticks(), 2u);
  ExpectDate(clock, 2024, 2, 29);
  EXPECT_TRUE(clock.TakeMidnightFlag());
}

TEST(Clock, TheTickCountNeverReachesTheWrapValue) {
  Clock clock(At(2024, 3, 1, 23, 59, 59, 95), true);
  for (int i = 0; i < 49; ++i) {
    clock.Advance();
    EXPECT_LT(clock.Ticks(), Clock::kTicksPerDay);
  }
}

TEST(Clock, AdvanceTicksOverManyDaysCountsEachMidnight) {
  Clock clock(At(2024, 1, 1, 12), true);
  const uint32_t start = clock.Ticks();
  // The count must come back exactly to start, though three days at the plain timer rate would be
  // about 8 ticks longer. Midnights add up until they are taken, so a caller that polls late
  // misses none.
  clock.AdvanceTicks(3 * Clock::kTicksPerDay);
  ExpectDate(clock, 2024, 1, 4);
  EXPECT_EQ(clock.Ticks(), start);
  int midnights = 0;
  while (clock.TakeMidnightFlag()) ++midnights;
  EXPECT_EQ(midnights, 3);
}

TEST(Clock, RunTicksCountWhatPassedWhateverTheTimeIsSetTo) {
  Clock clock(At(2024, 1, 1, 23, 59, 59), true);
  clock.AdvanceTicks(100);  // across midnight
  EXPECT_EQ(clock.RunTicks(), 100u);
  ASSERT_TRUE(clock.SetTime(5, 0, 0, 0));
  ASSERT_TRUE(clock.SetDate(2030, 6, 1));
  EXPECT_EQ(clock.RunTicks(), 100u);
  for (int i = 0; i < 55; ++i) clock.Advance();
  EXPECT_EQ(clock.RunTicks(), 101u);
  ASSERT_TRUE(clock.SetTime(1, 0, 0, 0));  // back
  clock.AdvanceTicks(Clock::kTicksPerDay);
  EXPECT_EQ(clock.RunTicks(), 101u + Clock::kTicksPerDay);
}

TEST(Clock, SetDateAcceptsOnlyWhatDosAccepts) {
  struct Case {
    int year, month, day;
    bool valid;
  };
  const Case cases[] = {
      {1980, 1, 1, true},   {2099, 12, 31, true}, {1979, 12, 31, false}, {2100, 1, 1, false},
      {2000, 2, 29, true},  {2023, 2, 29, false}, {1996, 2, 29, true},   {1995, 2, 29, false},
      {2024, 4, 31, false}, {2024, 13, 1, false}, {2024, 0, 10, false},  {2024, 6, 0, false},
  };
  for (const Case& c : cases) {
    Clock clock(At(2024, 7, 1), true);
    EXPECT_EQ(clock.SetDate(c.year, c.month, c.day), c.valid) << c.year << "-" << c.month << "-" << c.day;
    if (c.valid) {
      ExpectDate(clock, c.year, c.month, c.day);
    } else {
      ExpectDate(clock, 2024, 7, 1);
    }
  }
}

TEST(Clock, SetTimeChecksItsRangesAndKeepsTheDate) {
  Clock clock(At(2024, 7, 1, 9), true);
  EXPECT_FALSE(clock.SetTime(24, 0, 0, 0));
  EXPECT_FALSE(clock.SetTime(0, 60, 0, 0));
  EXPECT_FALSE(clock.SetTime(0, 0, 60, 0));
  EXPECT_FALSE(clock.SetTime(0, 0, 0, 100));
  EXPECT_EQ(clock.Now().hour, 9);
  EXPECT_TRUE(clock.SetTime(13, 45, 30, 50));
  const DateTime now = clock.Now();
  EXPECT_EQ(now.hour, 13);
  EXPECT_EQ(now.minute, 45);
  EXPECT_EQ(now.second, 30);
  // A tick spans about 5.5 hundredths, so getting 50 back shows that the time set is not rounded
  // to a tick.
  EXPECT_EQ(now.hundredths, 50);
  ExpectDate(clock, 2024, 7, 1);
}

TEST(Clock, Weekdays) {
  struct Case {
    int year, month, day, weekday;
  };
  // Days count from Sunday as 0, so Saturday is 6.
  const Case cases[] = {
      {1980, 1, 1, 2}, {2000, 1, 1, 6}, {2000, 2, 29, 2}, {2024, 12, 25, 3}, {2099, 12, 31, 4}};
  for (const Case& c : cases) {
    const Clock clock(At(c.year, c.month, c.day), true);
    EXPECT_EQ(clock.Weekday(), c.weekday) << c.year << "-" << c.month << "-" << c.day;
  }
}

TEST(Clock, AnImpossibleStartFallsBackToTheFirstDosDate) {
  // Year 1970 and hour 25 are both out of range; date and time are replaced together, giving
  // midnight.
  const Clock clock(At(1970, 1, 1, 25), true);
  ExpectDate(clock, 1980, 1, 1);
  EXPECT_EQ(clock.Ticks(), 0u);
}

}  // namespace
}  // namespace machine
