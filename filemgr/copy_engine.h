// The copy and move engine: every tagged file of the file list copied (or moved) one at a time from the
// listed directory to a destination directory on a progress screen; a disk error stops on the failing
// file with its text, to be retried or abandoned.
#pragma once

#include <string>

#include "common/program.h"
#include "filemgr/file_list.h"

// source and destination end in "\"; key "C" copies, any other letter moves. Returns when every
// tagged file was handled or the user pressed Esc; tags and totals stay.
void CopyTaggedFiles(Program& prog, FileList& list, const std::string& source, const std::string& destination,
                     char key);

// Source and destination directory paths (each ending in "\") that reach the same host directory.
bool IsSameDirectory(Program& prog, const std::string& source, const std::string& destination);
