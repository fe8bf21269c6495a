// The folder editor's report of a file it could not write or delete.
#pragma once

#include "common/program.h"

// A message panel with the text of the last disk error (or a general text for other codes) for 40
// ticks; the caller redraws what it covered.
void ShowWriteFailure(Program& prog);
