// One run of `orba`: the machine set up from the options, the program run on it, and the exit status.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/options.h"
#include "machine/host/host.h"

// Exit statuses of `orba`.
namespace exit_status {
constexpr int kEnded = 0;      // the program ended
constexpr int kFailed = 1;     // the run could not go on (no window, a file that cannot be written)
constexpr int kBadUsage = 2;   // a bad option, an unknown program, a script line that cannot be read
constexpr int kExhausted = 3;  // the script was used up and the program kept waiting for input
}  // namespace exit_status

// Opens the window; nullptr with `error` set when there is no display.
using WindowOpener = std::function<std::unique_ptr<machine::Host>(std::string& error)>;

// Runs options.program; headless runs use the script, the others the window `openWindow` gives.
int RunSession(const Options& options, const WindowOpener& openWindow);

// `orba init DIR`.
int RunInit(const std::filesystem::path& folder);
