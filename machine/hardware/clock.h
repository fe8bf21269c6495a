// The machine's time: the BIOS tick count (1193182 / 65536 ticks a second, counted from midnight, with the
// midnight flag) and the date, both the machine's own and never the host's. A real clock follows the
// host's steady time; a virtual clock advances only as the program polls.
#pragma once

#include <chrono>
#include <cstdint>

namespace machine {

struct DateTime {
  int year = 2026, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0, hundredths = 0;
};

class Clock {
 public:
  static constexpr double kTicksPerSecond = 1193182.0 / 65536.0;
  static constexpr uint32_t kTicksPerDay = 0x1800B0;

  // `virtualTime`: time advances by `pollStep` microseconds on each Advance() instead of with the host.
  Clock(DateTime start, bool virtualTime);

  // Brings the time up to date (the host's steady clock, or one poll step of virtual time).
  void Advance();
  // Virtual time only: moves on by whole ticks at once.
  void AdvanceTicks(uint32_t ticks);

  uint32_t Ticks() const;  // ticks since midnight
  // Ticks that have passed since the clock started, however the date and time were set meanwhile.
  uint64_t RunTicks() const { return runTicks_; }
  bool TakeMidnightFlag();  // true once for each midnight passed since the last call
  DateTime Now() const;
  int Weekday() const;                         // 0 = Sunday
  bool SetDate(int year, int month, int day);  // false for a date DOS refuses (1980..2099)
  bool SetTime(int hour, int minute, int second, int hundredths);
  bool IsVirtual() const { return virtual_; }
  // Microseconds of machine time until the next tick, for the host's sleep.
  int64_t MicrosToNextTick() const;

  static constexpr int64_t kPollStepMicros = 1000;

 private:
  void Normalize();
  // Adds the ticks passed since the day `dayBefore` at tick `tickBefore` to the run's count.
  void CountTicks(int64_t dayBefore, uint32_t tickBefore);
  bool virtual_;
  int64_t dayNumber_;    // days since 1980-01-01
  int64_t microsOfDay_;  // since midnight
  int midnights_ = 0;
  uint64_t runTicks_ = 0;
  std::chrono::steady_clock::time_point lastHost_;
};

}  // namespace machine
