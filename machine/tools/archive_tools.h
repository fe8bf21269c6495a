// The archive tools PKZIP.EXE and PKUNZIP.EXE, writing and reading the published ZIP format through
// libzip. Every file they read or write goes through the machine's DOS services, so they see the drives
// a program sees and never leave them; they print a line per member and a summary on standard output.
//
//   PKZIP [-a | -u | -f | -d] [-m] ARCHIVE[.ZIP] FILE... | @LIST
//     -a adds (the default; creates the archive), -u adds new and newer files, -f replaces members
//     whose file is newer, -d deletes members matching the names, -m deletes the files once stored.
//   PKUNZIP ARCHIVE[.ZIP] [DESTINATION\] [MEMBER... | @LIST] [-e] [-o] [-d] [-t] [-v | -vn]
//     -e extracts (the default), -o overwrites existing files, -d recreates stored directories,
//     -t tests every member, -v lists the members, -vn lists them sorted by name.
//
// Members are stored under the host file's own name. Extraction strips drive letters and leading
// slashes and skips, with a line saying so, members with a ".." part, links and device names.
#pragma once

#include "machine/shell/loader.h"

namespace machine {

void RegisterArchiveTools(Loader& loader);

}  // namespace machine
