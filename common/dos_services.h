// The routine library's file, directory, drive, volume-label and attribute services. Every routine but
// ValidateFileName and the three error accessors runs inside the error framework: it sets the last-error
// code to 0 when it starts and to a code of the error table when it fails, answers critical errors itself
// and returns a neutral result (0, -1, an empty text, an unchanged array). The caller asks afterwards
// with DosErrorOccurred / ReadDosErrorCode. "drive" is a text whose first character is the drive letter
// (an empty text means the current drive where noted). Truth values are -1 (true) and 0 (false).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/program.h"

// ---- Directories ----
void ChangeDirectory(Program& prog, const std::string& path);
void MakeDirectory(Program& prog, const std::string& path);
void RemoveDirectory(Program& prog, const std::string& path);
// Renames the directory oldPath (drive and path) to newName (1 to 12 characters, no path).
void RenameDirectory(Program& prog, const std::string& oldPath, const std::string& newName);
// "\" followed by the drive's current directory ("\" for the root), or empty after a failure.
std::string ReadCurrentDirectory(Program& prog, const std::string& drive);

// ---- Files ----
void DeleteDosFile(Program& prog, const std::string& name);
// newName may name another directory of the same drive; 58 when it exists.
void RenameDosFile(Program& prog, const std::string& oldName, const std::string& newName);
// -1 when a file matches name (wildcards allowed); a missing file leaves the code 0.
int16_t CheckFileExists(Program& prog, const std::string& name);
int32_t CountMatchingFiles(Program& prog, const std::string& pattern);
// names[0] holds the search pattern; each match is written, blank-padded to 12 characters, over the start of
// names[1], names[2], ... (which the caller has filled with blanks). A missing or short element: 83.
void ListMatchingNames(Program& prog, std::vector<std::string>& names);
// lines[0] holds the search pattern; each match is written as a 37-character listing line over the start of
// lines[1], lines[2], ...: name (13), size (8, right-aligned; from 100,000,000 bytes on in K, M or G, of the
// file's full 64-bit size), blank, mm-dd-yy, blank, hh:mm and a or p. A missing or short element: 83.
void ListDirectoryLines(Program& prog, std::vector<std::string>& lines);
// The same in one pass over every match: lines and sizes end with one element per match after element 0,
// each file's full size in sizes[1], sizes[2], ...
void ListDirectoryLines(Program& prog, std::vector<std::string>& lines, std::vector<int64_t>& sizes);
// The size that a listing line of ListDirectoryLines shows in columns 14 to 21 (a figure in K, M or G
// reads back rounded down to its unit).
int64_t ReadListingSize(const std::string& line);
// The attribute bits, or -1.
int16_t ReadFileAttributes(Program& prog, const std::string& name);
void WriteFileAttributes(Program& prog, const std::string& name, int16_t attributes);
// Lines of a file (carriage returns, plus one for an unterminated last line), read in pieces of the
// buffer's length (at least 256); -1 after any failure.
int32_t CountFileLines(Program& prog, const std::string& name, std::string& buffer);
// -1 when both DOS names reach one file or directory (two drive letters on one folder, a link), else 0.
// Sets no error code.
int16_t SameHostEntry(Program& prog, const std::string& a, const std::string& b);
// Copies source to target through buffer (more than 64 characters), giving target the source's date and
// time. status and the result: 0 buffer refused, 1 source stage, 2 target stage or finished; success is
// told by DosErrorOccurred. A new target is deleted again after any failure. An existing file is replaced
// only once its new contents are complete: they are written under a temporary name beside it (so for a
// moment the drive needs room for both, and a free directory entry), stamped, closed and renamed onto it
// in one step, keeping its host name; after any failure the old file stays as it was and nothing else is
// left. A read-only target is refused with 87 before anything is copied, a directory with 75, and a copy
// of a file onto itself with 75. The machine copies from file to file in pieces of kCopyPiece bytes
// (a device goes through buffer, a piece of its length). progress, when given, is called between two
// pieces of a file with the bytes copied so far, so that a long copy can show how far it is and keep the
// screen alive; it must leave the last-error code alone (no routine of this library in it).
using CopyProgress = std::function<void(int64_t copied)>;
constexpr uint32_t kCopyPiece = 1 << 20;
int16_t CopyFileKeepStamp(Program& prog, const std::string& source, const std::string& target,
                          std::string& buffer, int16_t& status, const CopyProgress& progress = {});

// ---- Drives ----
// Character code of the current drive letter.
int16_t ReadCurrentDrive(Program& prog);
void SelectDrive(Program& prog, const std::string& drive);
int16_t CheckDriveValid(Program& prog, const std::string& drive);
// -1 when the drive holds removable media (a diskette drive, with or without a diskette in it).
int16_t CheckDriveRemovable(Program& prog, const std::string& drive);
// -1 when the drive's (empty: the current drive's) current directory can be read.
int16_t CheckDriveReady(Program& prog, const std::string& drive);
// Character code of the last drive letter that can be selected.
int16_t FindLastDrive(Program& prog);
// Total and free bytes (empty drive text: the current drive); 0 with 77 for an invalid drive.
int32_t ReadDiskSize(Program& prog, const std::string& drive);
int32_t ReadDiskFree(Program& prog, const std::string& drive);
// The same in full, past the 2 GB that DOS's own call can tell, for the programs that show the figures.
int64_t ReadFullDiskSize(Program& prog, const std::string& drive);
int64_t ReadFullDiskFree(Program& prog, const std::string& drive);

// ---- Volume labels ----
// The 11-character label as stored (blank-padded), or empty (53 when the drive has none).
std::string ReadVolumeLabel(Program& prog, const std::string& drive);
// Sets the label (its first 11 characters, blank-padded), renaming an existing one.
void WriteVolumeLabel(Program& prog, const std::string& drive, const std::string& label);

// ---- The last-error code ----
int16_t DosErrorOccurred(Program& prog);
int16_t ReadDosErrorCode(Program& prog);
void SetDosErrorCode(Program& prog, int16_t code);

// -1 when name is a well-formed DOS path of 1 to 64 characters, else 0. Calls nothing.
int16_t ValidateFileName(const std::string& name);
