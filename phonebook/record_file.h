// Files of fixed-size records opened for random access (the phone databases, TMP.TMP, MACROS.DAT).
// Record n counts from 1; a record that reaches past the end of the file reads as zero bytes where the
// file has none. Every routine runs inside the DOS error framework: false (or a neutral result) after a
// failure, with the routine library's last-error code set.
#pragma once

#include <cstdint>
#include <string>

#include "common/program.h"

struct RecordFile {
  explicit RecordFile(Program& program, int32_t size) : prog(program), recordSize(size) {}
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  Program& prog;
  int32_t recordSize;
  uint16_t handle = 0;
  bool isOpen = false;
};

enum class OpenKind {
  kExisting,  // open an existing file
  kCreate,    // open, or create it empty when it is missing
  kReplace,   // create it empty, replacing an old one
};
bool OpenRecordFile(RecordFile& file, const std::string& name, OpenKind kind);
void CloseRecordFile(RecordFile& file);

// The file's length in bytes, or -1.
int64_t RecordFileLength(RecordFile& file);
// The record count of a length: length / record size rounded to the nearest whole number, a half to
// the even neighbour.
int32_t RecordCountOf(int64_t length, int32_t recordSize);
int32_t RecordCount(RecordFile& file);

// count records from record first into buffer (count x record size bytes).
bool ReadRecords(RecordFile& file, int32_t first, int32_t count, char* buffer);
bool WriteRecords(RecordFile& file, int32_t first, int32_t count, const char* buffer);
// Cuts the file after its first count records (a DOS write of no bytes there).
bool TruncateRecords(RecordFile& file, int32_t count);
// Copies count records of from, starting at fromFirst, to `to` from toFirst on, in large pieces.
bool CopyRecords(RecordFile& from, int32_t fromFirst, int32_t count, RecordFile& to, int32_t toFirst);

// Replaces the file target with the complete file temporary (both DOS paths) by one rename onto the
// target's host name: the old file is whole until then, and the name is never free.
bool ReplaceWithFile(Program& prog, const std::string& temporary, const std::string& target);
