// The file commands of the file list that are not copying or sorting: the volume label, the
// attributes, printing the tagged list, Edit and View hand-overs, Start, rename and delete.
#pragma once

#include <cstdint>
#include <string>

#include "common/program.h"
#include "filemgr/file_list.h"

// The commands that act on one file take the first tagged entry, else `current` (0: an empty list, no
// file). dir is the directory path followed by "\" (Start: without it).
void EditVolumeLabel(Program& prog, const std::string& dir, std::string& label);
void EditAttributes(Program& prog, FileList& list, int32_t current, const std::string& dir);
void PrintTaggedList(Program& prog, FileList& list, const std::string& dir);
void EditTaggedFile(Program& prog, FileList& list, const std::string& dir);
void ViewTaggedFile(Program& prog, FileList& list, int32_t current, const std::string& dir);
void StartProgram(Program& prog, FileList& list, int32_t current, const std::string& path);
void RenameFile(Program& prog, FileList& list, int32_t current, const std::string& dir);
void DeleteTaggedFiles(Program& prog, FileList& list, const std::string& dir);

// The current drive and its directory, noted before a command goes into the listed directory.
struct NotedPlace {
  std::string drive;
  std::string directory;
};
// Notes the current place, then runs through the command interpreter the drive of path ("C:" or
// "C:\DOS") and "CD" with the rest of it ("CD\" for a drive's root).
NotedPlace IntoListedDirectory(Program& prog, const std::string& path);
// "CD\" on the listed drive, then the noted drive and "CD" with its noted directory.
void BackFromListedDirectory(Program& prog, const NotedPlace& noted);

// The file name of an entry: its name field squeezed.
std::string EntryName(const FileList& list, int32_t entry);

// The entry a single-file command acts on: the first tagged one, else current.
int32_t ChosenEntry(const FileList& list, int32_t current);
