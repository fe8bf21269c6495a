// libzip sources on files of the machine's drives, so that archives and their members are read and
// written through DOS handles piece by piece and never held whole in memory.
#pragma once

#include <zip.h>

#include <string>

#include "machine/dos/dos.h"

namespace machine::archive {

// The archive at `path`: read from the file; written to `temporaryName` beside it and put in place by
// one rename when libzip commits (deleted when no member is left). A missing file is a new archive.
zip_source_t* ArchiveSource(Dos& dos, const std::string& path, const std::string& temporaryName,
                            zip_error_t* error);
// A file to store: opened and read when libzip asks for its data.
zip_source_t* FileSource(Dos& dos, const std::string& path, zip_error_t* error);

}  // namespace machine::archive
