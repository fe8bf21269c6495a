// The FORMAT command for the machine's diskettes: "FORMAT A:/N:9/T:80/S", "FORMAT B: /F:720 /U /V".
// It asks for the diskette before it starts, empties it, gives it the capacity of its size switch (the
// drive type's standard capacity without one), writes placeholder system files for /S and a label for
// /V, and reports on the text screen. A fixed disk, a drive that is not there and an unknown switch are
// refused with a message and left unchanged.
#pragma once

#include "machine/shell/loader.h"

namespace machine {

void RegisterFormat(Loader& loader);

}  // namespace machine
