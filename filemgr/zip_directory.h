// The one thing the file manager reads of an archive: the central directory of a ZIP file, read through
// DOS handle calls. Nothing in the archive is trusted: the end record is searched in the last 65,557
// bytes (a full-length comment), no read goes past the end of the file, every central header must carry
// its own signature or the reading stops, and the members are those actually read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/program.h"

// One member of the directory: its whole name, as stored, and its uncompressed size.
struct ZipMember {
  std::string name;
  uint32_t size = 0;
};

// Reads the members of the archive path into members. False when no end record is found, the file
// cannot be read, or the end record names members of which not one header can be read; true for an
// archive that holds no members.
bool ReadZipDirectory(Program& prog, const std::string& path, std::vector<ZipMember>& members);
