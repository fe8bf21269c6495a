// What the main menu does at its start, in this suite: it makes the directory tree files of drive C:
// afresh, so the directory pick works on a fresh drive.
#pragma once

#include "machine/pc.h"

// Scans drive C: into CDIRTREE.001 and rebuilds CDIRTREE.002 from it, both in the current directory,
// unless NOTREE.DAT is there (the user's "do not update at start").
void UpdateTreeAtStart(machine::Pc& pc);
