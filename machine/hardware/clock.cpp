/*
 * Keeps machine time as a day number and the microseconds since midnight, and works out the ticks,
 * date and time of day from those two. Advance and AdvanceTicks note the day and tick before they
 * move, let Normalize carry full days over, then have CountTicks add the difference to the run's
 * total. SetDate and SetTime bypass that total, so setting the clock does not disturb it.
 */
#include "machine/hardware/clock.h"

namespace machine {

namespace {

constexpr int64_t kMicrosPerDay = 86'400'000'000;
constexpr int64_t kTimerHz = 1'193'182;
constexpr int64_t kMicrosPerTimerCycles = 65'536'000'000;  // 65536 timer cycles make one tick

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
constexpr int64_t DaysFromCivil(int64_t y, int m, int d) {
  // Years are counted from March, so the leap day falls last and one formula gives the day of the
  // year. 1980-01-01 becomes year 1979, month 10: era 4, yoe 379, doy 306, doe 138732, and 584388
  // + 138732 - 719468 = 3652.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

constexpr int64_t kEpoch = DaysFromCivil(1980, 1, 1);

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // The leap days gone by are taken out before dividing by 365. The last term keeps the era's
  // final day, 146096, in year 399 instead of 400.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

bool LeapYear(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && LeapYear(year) ? 29 : kDays[month - 1];
}

bool ValidDate(int year, int month, int day) {
  // The month must be checked before DaysInMonth, which uses it as an array index.
  return year >= 1980 && year <= 2099 && month >= 1 && month <= 12 && day >= 1 &&
         day <= DaysInMonth(year, month);
}

bool ValidTime(int hour, int minute, int second, int hundredths) {
  return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60 &&
         hundredths >= 0 && hundredths < 100;
}

int64_t MicrosOfTime(int hour, int minute, int second, int hundredths) {
  return ((int64_t{hour} * 60 + minute) * 60 + second) * 1'000'000 + int64_t{hundredths} * 10'000;
}

// The first microsecond of the day at which the tick count reaches `tick`.
int64_t MicrosOfTick(int64_t tick) {
  // Rounds up because Ticks rounds down: tick 1 falls at 54925.4 microseconds, so 54925 still
  // reads as tick 0 and 54926 is the first to read as 1.
  return (tick * kMicrosPerTimerCycles + kTimerHz - 1) / kTimerHz;
}

}  // namespace

Clock::Clock(DateTime start, bool virtualTime)
    : virtual_(virtualTime), dayNumber_(0), microsOfDay_(0), lastHost_(std::chrono::steady_clock::now()) {
  if (!SetDate(start.year, start.month, start.day)) SetDate(1980, 1, 1);
  if (!SetTime(start.hour, start.minute, start.second, start.hundredths)) SetTime(0, 0, 0, 0);
}

void Clock::Advance() {
  const int64_t dayBefore = dayNumber_;
  const uint32_t tickBefore = Ticks();
  if (virtual_) {
    microsOfDay_ += kPollStepMicros;
  } else {
    // One reading serves as both the end of this interval and the start of the next, so no time is
    // lost between them.
    const auto now = std::chrono::steady_clock::now();
    microsOfDay_ += std::chrono::duration_cast<std::chrono::microseconds>(now - lastHost_).count();
    lastHost_ = now;
  }
  Normalize();
  CountTicks(dayBefore, tickBefore);
}

void Clock::AdvanceTicks(uint32_t ticks) {
  const int64_t dayBefore = dayNumber_;
  const uint32_t tickBefore = Ticks();
  int64_t left = ticks;
  while (left > 0) {
    const int64_t target = int64_t{Ticks()} + left;
    if (target < kTicksPerDay) {
      microsOfDay_ = MicrosOfTick(target);
      break;
    }
    // Midnight uses up the ticks left in this day, and the rest carry on from tick 0. From tick
    // 1573039, advancing by 3 gives a target of 1573042, so 2 are left and the clock stops at tick
    // 2 of the next day.
    left = target - kTicksPerDay;
    microsOfDay_ = kMicrosPerDay;
    Normalize();
  }
  CountTicks(dayBefore, tickBefore);
}

void Clock::CountTicks(int64_t dayBefore, uint32_t tickBefore) {
  // A day counts as kTicksPerDay ticks here, matching the cap in Ticks. From tick 1573039 to tick
  // 2 of the next day is 1573040 + 2 - 1573039 = 3.
  runTicks_ += static_cast<uint64_t>((dayNumber_ - dayBefore) * kTicksPerDay + Ticks() - tickBefore);
}

// The count the timer would have reached since midnight. The BIOS starts a new day at 1800B0h ticks,
// a fraction of a second before the true midnight; the last tick of the day lasts until then.
uint32_t Clock::Ticks() const {
  // A full day would come to about 1573042.7 ticks, past the limit of 1573040, hence the cap. The
  // product stays near 10^17, well within 64 bits.
  const int64_t ticks = microsOfDay_ * kTimerHz / kMicrosPerTimerCycles;
  return static_cast<uint32_t>(ticks < kTicksPerDay ? ticks : kTicksPerDay - 1);
}

bool Clock::TakeMidnightFlag() {
  if (midnights_ == 0) return false;
  --midnights_;
  return true;
}

DateTime Clock::Now() const {
  DateTime now;
  CivilFromDays(kEpoch + dayNumber_, now.year, now.month, now.day);
  const int64_t hundredths = microsOfDay_ / 10'000;
  now.hundredths = static_cast<int>(hundredths % 100);
  now.second = static_cast<int>(hundredths / 100 % 60);
  now.minute = static_cast<int>(hundredths / 6000 % 60);
  now.hour = static_cast<int>(hundredths / 360000);
  return now;
}

int Clock::Weekday() const {
  return static_cast<int>((dayNumber_ + 2) % 7);
}  // 1980-01-01: Tuesday

bool Clock::SetDate(int year, int month, int day) {
  if (!ValidDate(year, month, day)) return false;
  dayNumber_ = DaysFromCivil(year, month, day) - kEpoch;
  return true;
}

bool Clock::SetTime(int hour, int minute, int second, int hundredths) {
  if (!ValidTime(hour, minute, second, hundredths)) return false;
  microsOfDay_ = MicrosOfTime(hour, minute, second, hundredths);
  lastHost_ = std::chrono::steady_clock::now();  // the time set is the time now, for a real clock too
  return true;
}

int64_t Clock::MicrosToNextTick() const {
  const int64_t next = int64_t{Ticks()} + 1;
  // The day's last tick has no successor before midnight, so the wait then runs to midnight
  // itself. The result is at least 1.
  const int64_t at = next < kTicksPerDay ? MicrosOfTick(next) : kMicrosPerDay;
  return at - microsOfDay_;
}

void Clock::Normalize() {
  // A loop, since a real clock may go several days between calls; each midnight is counted for
  // TakeMidnightFlag.
  while (microsOfDay_ >= kMicrosPerDay) {
    microsOfDay_ -= kMicrosPerDay;
    ++dayNumber_;
    ++midnights_;
  }
}

}  // namespace machine
