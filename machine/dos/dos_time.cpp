/*
 * Converts between host seconds and packed DOS stamps by way of a civil date. FromUnix splits the
 * seconds into fields and packs them. ToUnix unpacks a stamp and FromDateTime takes the machine's
 * fields as they are, and both hand them to Seconds.
 */
#include "machine/dos/dos_time.h"

#include <algorithm>
#include <chrono>

namespace machine::dos_time {

namespace {

using std::chrono::sys_days;
using std::chrono::year_month_day;

constexpr int kFirstYear = 1980;
constexpr int kLastYear = kFirstYear + 127;
constexpr int64_t kSecondsPerDay = 86400;

int64_t Seconds(int year, int month, int day, int hour, int minute, int second) {
  year_month_day ymd{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                     std::chrono::day{static_cast<unsigned>(day)}};
  int64_t days = sys_days{ymd}.time_since_epoch().count();
  return days * kSecondsPerDay + hour * 3600 + minute * 60 + second;
}

}  // namespace

Stamp FromUnix(int64_t seconds) {
  // Clamping first keeps the year offset within its seven bits and the seconds non-negative, so
  // the division and remainder below round down.
  seconds = std::clamp(seconds, Seconds(kFirstYear, 1, 1, 0, 0, 0), Seconds(kLastYear, 12, 31, 23, 59, 59));
  int64_t days = seconds / kSecondsPerDay;
  int64_t ofDay = seconds % kSecondsPerDay;
  year_month_day ymd{sys_days{std::chrono::days{days}}};
  int year = static_cast<int>(ymd.year());
  auto month = static_cast<unsigned>(ymd.month());
  auto day = static_cast<unsigned>(ymd.day());
  Stamp stamp;
  // 2024-03-15 gives 44 << 9 | 3 << 5 | 15 = 0x586F.
  stamp.date = static_cast<uint16_t>((year - kFirstYear) << 9 | month << 5 | day);
  stamp.time = static_cast<uint16_t>(ofDay / 3600 << 11 | ofDay % 3600 / 60 << 5 | ofDay % 60 / 2);
  return stamp;
}

int64_t ToUnix(Stamp stamp) {
  int year = kFirstYear + (stamp.date >> 9);
  int month = std::clamp((stamp.date >> 5) & 0x0F, 1, 12);
  // A day past the month's end runs on into the next month: 31 February 2023 becomes 3 March.
  int day = std::clamp(stamp.date & 0x1F, 1, 31);
  int hour = std::min(stamp.time >> 11, 23);
  int minute = std::min((stamp.time >> 5) & 0x3F, 59);
  // The five bits can hold up to 31, which would be 62 seconds.
  int second = std::min((stamp.time & 0x1F) * 2, 59);
  return Seconds(year, month, day, hour, minute, second);
}

int64_t FromDateTime(const DateTime& when) {
  return Seconds(when.year, when.month, when.day, when.hour, when.minute, when.second);
}

}  // namespace machine::dos_time
