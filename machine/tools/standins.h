// The stand-ins for programs the suite calls but does not contain, registered with the loader by their
// DOS names.
#pragma once

#include "machine/shell/loader.h"

namespace machine {

void RegisterStandIns(Loader& loader);

}  // namespace machine
