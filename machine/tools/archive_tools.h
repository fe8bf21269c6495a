// The archive tools PKZIP.EXE, PKUNZIP.EXE, ZIP2EXE.EXE and PKZIPFIX.EXE, writing and reading the
// published ZIP format through libzip. Every file they read or write goes through the machine's DOS services,
// so they see the drives a program sees and never leave them; they print a line per member and a summary on
// standard output.
//
//   PKZIP [-a | -u | -f | -d] [-m] ARCHIVE[.ZIP] FILE... | @LIST
//     -a adds (the default; creates the archive), -u adds new and newer files, -f replaces members
//     whose file is newer, -d deletes members matching the names, -m deletes the files once stored.
//   PKUNZIP ARCHIVE[.ZIP] [DESTINATION\] [MEMBER... | @LIST] [-e] [-o] [-d] [-t] [-v | -vn]
//     -e extracts (the default), -o overwrites existing files, -d recreates stored directories,
//     -t tests every member, -v lists the members, -vn lists them sorted by name. Without -o an existing
//     file brings a question: overwrite it (y), leave it (n), overwrite all (a) or give a new name (r).
//   ZIP2EXE ARCHIVE[.ZIP]
//     makes ARCHIVE.EXE: a small DOS program with the archive behind it, still a ZIP to every reader;
//     the loader runs it as PKUNZIP ARCHIVE.EXE with the rest of the command line.
//   PKZIPFIX ARCHIVE[.ZIP]
//     rebuilds the directory from the members' local headers into PKFIXED.ZIP; the archive is only read.
//
// Archives and members are read and written piece by piece. Members are stored under the host file's own
// name. Extraction strips drive letters and leading slashes and skips, with a line saying so, members with a
// ".." part, links and device names.
#pragma once

#include "machine/shell/loader.h"

namespace machine {

void RegisterArchiveTools(Loader& loader);

}  // namespace machine
