// DOS packed file dates and times. Host file times are taken as civil time in UTC, so a stamp reads the
// same on every host whatever its time zone.
#pragma once

#include <cstdint>

#include "machine/hardware/clock.h"

namespace machine::dos_time {

struct Stamp {
  uint16_t time = 0;  // hour << 11 | minute << 5 | second / 2
  uint16_t date = 0;  // (year - 1980) << 9 | month << 5 | day
};

// Seconds since 1970-01-01 00:00 UTC to a stamp; times before 1980 or after 2107 are clamped.
Stamp FromUnix(int64_t seconds);
int64_t ToUnix(Stamp stamp);
// The machine's date and time as host seconds (taken as UTC).
int64_t FromDateTime(const DateTime& when);

}  // namespace machine::dos_time
