// The file sort: the file list ordered by name, extension, size or date, ascending or descending, and
// the order kept in FILESORT.DAT, which the list applies whenever it reads a directory.
#pragma once

#include <cstdint>

#include "common/program.h"
#include "filemgr/file_list.h"

// Sort key (2 name, 3 extension, 4 size, 5 date and time) and direction (0 ascending, 1 descending).
inline constexpr char kFileSortFile[] = "FILESORT.DAT";

// mode 3 in: apply the saved order (mode 1 out). Any other mode: ask the user; mode out 0 for "No
// Sorting" (the caller reads the directory again), 1 otherwise. Every sort clears the tags.
void SortFileList(Program& prog, FileList& list, int16_t& mode);

// Orders the list by key k and direction d.
void ApplyFileSort(FileList& list, int16_t key, int16_t descending);
