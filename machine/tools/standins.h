// The stand-ins for programs the suite calls but does not contain, registered with the loader by their
// DOS names.
#pragma once

#include <functional>

#include "machine/shell/loader.h"

namespace machine {

// `menuStart` runs at every start of the main menu stand-in, before it draws.
void RegisterStandIns(Loader& loader, std::function<void(Pc&)> menuStart = {});

}  // namespace machine
