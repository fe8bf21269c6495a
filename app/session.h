// One run of `orba`: the machine set up from the options, the program run on it, and the exit status.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/exit_status.h"
#include "app/options.h"
#include "machine/host/host.h"

// Opens the window; nullptr with `error` set when there is no display.
using WindowOpener = std::function<std::unique_ptr<machine::Host>(std::string& error)>;

// Runs options.program; headless runs use the script, the others the window `openWindow` gives.
int RunSession(const Options& options, const WindowOpener& openWindow);

// `orba init DIR`.
int RunInit(const std::filesystem::path& folder);
