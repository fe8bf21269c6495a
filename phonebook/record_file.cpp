/*
 * Reads and writes runs of fixed-size records through DOS file calls, turning a record number into
 * a byte offset and splitting long transfers into pieces. An opened RecordFile carries the handle
 * from call to call, and its destructor closes it. CopyRecords is built on ReadRecords and
 * WriteRecords and stops at the first failure.
 */
#include "phonebook/record_file.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "common/error_framework.h"
#include "machine/dos/dos.h"
#include "machine/pc.h"

namespace {

// DOS takes the byte count of one read or write as 16 bits, so a piece has to stay below 0x10000
// bytes.
constexpr int32_t kLargestPiece = 0xFFF0;

bool SeekTo(DosCall& call, RecordFile& file, int64_t offset) {
  uint32_t position = 0;
  return !call.Failed(file.prog.pc.dos().Seek(file.handle, machine::seek_origin::kStart,
                                              static_cast<int32_t>(offset), position));
}

// Records per piece of at most kLargestPiece bytes (at least one).
int32_t RecordsPerPiece(int32_t recordSize) {
  return std::max<int32_t>(1, kLargestPiece / recordSize);
}

}  // namespace

RecordFile::~RecordFile() {
  CloseRecordFile(*this);
}

bool OpenRecordFile(RecordFile& file, const std::string& name, OpenKind kind) {
  // Closing first keeps a reused RecordFile from losing a handle that is still open.
  CloseRecordFile(file);
  DosCall call(file.prog);
  if (!MakeAsciizPath(call, name)) return false;
  auto& dos = file.prog.pc.dos();
  uint16_t result = kind == OpenKind::kReplace ? dos.Create(name, 0, file.handle)
                                               : dos.Open(name, machine::open_mode::kReadWrite, file.handle);
  // Only a missing file leads to a create here; after any other error kCreate fails, so it does
  // not empty a file it could not open.
  if (kind == OpenKind::kCreate && result == machine::dos_error::kFileNotFound) {
    result = dos.Create(name, 0, file.handle);
  }
  if (call.Failed(result)) return false;
  file.isOpen = true;
  return true;
}

void CloseRecordFile(RecordFile& file) {
  if (!file.isOpen) return;
  // The flag is cleared before the close, so the handle is not closed twice even when the close
  // reports an error.
  file.isOpen = false;
  DosCall call(file.prog);
  call.Failed(file.prog.pc.dos().Close(file.handle));
}

int64_t RecordFileLength(RecordFile& file) {
  DosCall call(file.prog);
  if (!file.isOpen) {
    call.Fail(lib_error::kInvalidHandle);
    return -1;
  }
  uint32_t length = 0;
  if (call.Failed(file.prog.pc.dos().Seek(file.handle, machine::seek_origin::kEnd, 0, length))) return -1;
  return length;
}

int32_t RecordCountOf(int64_t length, int32_t recordSize) {
  if (length <= 0) return 0;
  const int64_t whole = length / recordSize;
  const int64_t rest = length % recordSize;
  // With 302-byte records, 453 bytes are 1.5 records and give 2, while 755 bytes are 2.5 records
  // and also give 2.
  const bool up = 2 * rest > recordSize || (2 * rest == recordSize && whole % 2 == 1);
  return static_cast<int32_t>(whole + (up ? 1 : 0));
}

int32_t RecordCount(RecordFile& file) {
  // A failed length of -1 comes out as 0 records.
  return RecordCountOf(RecordFileLength(file), file.recordSize);
}

bool ReadRecords(RecordFile& file, int32_t first, int32_t count, char* buffer) {
  DosCall call(file.prog);
  const int64_t total = int64_t{count} * file.recordSize;
  // Zeroing the whole buffer first is what makes records past the end read as zero bytes. The
  // result is still true then, so it does not tell whether the records exist.
  std::memset(buffer, 0, static_cast<size_t>(total));
  if (!SeekTo(call, file, int64_t{first - 1} * file.recordSize)) return false;
  int64_t done = 0;
  while (done < total) {
    const uint16_t piece = static_cast<uint16_t>(std::min<int64_t>(total - done, kLargestPiece));
    uint16_t got = 0;
    if (call.Failed(file.prog.pc.dos().Read(file.handle, buffer + done, piece, got))) return false;
    if (got == 0) break;  // past the end: the rest stays zero bytes
    done += got;
  }
  return true;
}

bool WriteRecords(RecordFile& file, int32_t first, int32_t count, const char* buffer) {
  DosCall call(file.prog);
  const int64_t total = int64_t{count} * file.recordSize;
  if (!SeekTo(call, file, int64_t{first - 1} * file.recordSize)) return false;
  int64_t done = 0;
  while (done < total) {
    const uint16_t piece = static_cast<uint16_t>(std::min<int64_t>(total - done, kLargestPiece));
    uint16_t written = 0;
    if (call.Failed(file.prog.pc.dos().Write(file.handle, buffer + done, piece, written))) return false;
    // DOS reports a full disk as a short count and not as an error, so the code is set here.
    // Pieces written before stay in the file.
    if (written < piece) {
      call.Fail(lib_error::kDiskFull);
      return false;
    }
    done += written;
  }
  return true;
}

bool TruncateRecords(RecordFile& file, int32_t count) {
  DosCall call(file.prog);
  if (!SeekTo(call, file, int64_t{count} * file.recordSize)) return false;
  uint16_t written = 0;
  return !call.Failed(file.prog.pc.dos().Write(file.handle, "", 0, written));
}

bool CopyRecords(RecordFile& from, int32_t fromFirst, int32_t count, RecordFile& to, int32_t toFirst) {
  const int32_t perPiece = RecordsPerPiece(from.recordSize);
  // The buffer and the count of records in it follow the source's record size, so both files must
  // have the same one.
  std::vector<char> buffer(static_cast<size_t>(perPiece) * static_cast<size_t>(from.recordSize));
  for (int32_t done = 0; done < count;) {
    const int32_t n = std::min(perPiece, count - done);
    if (!ReadRecords(from, fromFirst + done, n, buffer.data())) return false;
    if (!WriteRecords(to, toFirst + done, n, buffer.data())) return false;
    done += n;
  }
  return true;
}

bool ReplaceWithFile(Program& prog, const std::string& temporary, const std::string& target) {
  DosCall call(prog);
  if (!MakeAsciizPath(call, temporary) || !MakeAsciizPath(call, target)) return false;
  return !call.Failed(prog.pc.dos().ReplaceFile(temporary, target));
}
