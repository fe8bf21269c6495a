// The tree scanners ORBA03.EXE and TOLVSCAN.EXE: "ORBA03 C:CDIRTREE.001" lists the directories of drive
// C: into CDIRTREE.001 in the current directory, one full path a line ("C:\DOS"), parents before their
// children, the root not listed. Siblings are sorted by name (then extension) when DIRSORT.DAT is in the
// current directory, else they keep the order find first/next gives. Paths longer than 64 characters
// are left out. The list replaces the old file only once it is complete; a scan that fails (a drive not
// ready, a bad argument, a full disk) writes nothing and leaves the old file, with exit code 1.
#pragma once

#include "machine/shell/loader.h"

namespace machine {

void RegisterTreeScanners(Loader& loader);

}  // namespace machine
