// Exit statuses of `orba`.
#pragma once

namespace exit_status {
constexpr int kEnded = 0;      // the program ended
constexpr int kFailed = 1;     // the run could not go on (no window, a file that cannot be written)
constexpr int kBadUsage = 2;   // a bad option, an unknown program, a script line that cannot be read
constexpr int kExhausted = 3;  // the script was used up and the program kept waiting for input
}  // namespace exit_status
