// The records of the ZIP format that ZIP2EXE and PKZIPFIX rewrite themselves (libzip has no way to put
// a program in front of an archive or to rebuild a lost directory), and a file read at any position.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "machine/dos/dos.h"
#include "machine/tools/dos_file.h"

namespace machine::archive {

constexpr uint32_t kLocalSignature = 0x04034b50;
constexpr uint32_t kCentralSignature = 0x02014b50;
constexpr uint32_t kEndSignature = 0x06054b50;
constexpr uint32_t kZip64EndSignature = 0x06064b50;
constexpr uint32_t kZip64LocatorSignature = 0x07064b50;
constexpr uint32_t kDescriptorSignature = 0x08074b50;
constexpr size_t kLocalHeaderSize = 30;
constexpr size_t kCentralHeaderSize = 46;
constexpr size_t kEndRecordSize = 22;
constexpr size_t kZip64EndSize = 56;
constexpr size_t kZip64LocatorSize = 20;
constexpr uint16_t kZip64Extra = 0x0001;

// Little-endian fields of a record held in a string.
uint16_t Get16(const std::string& bytes, size_t at);
uint32_t Get32(const std::string& bytes, size_t at);
uint64_t Get64(const std::string& bytes, size_t at);
void Put32(std::string& bytes, size_t at, uint32_t value);
void Put64(std::string& bytes, size_t at, uint64_t value);
void Append16(std::string& bytes, uint16_t value);
void Append32(std::string& bytes, uint32_t value);
void Append64(std::string& bytes, uint64_t value);

// A file opened for reading through DOS.
class DosReader {
 public:
  explicit DosReader(Dos& dos) : dos_(dos) {}
  DosReader(const DosReader&) = delete;
  DosReader& operator=(const DosReader&) = delete;
  ~DosReader();

  bool Open(const std::string& path);
  uint64_t Size() const { return size_; }
  // The bytes at `offset`, fewer at the end of the file (none on a read error).
  std::string ReadAt(uint64_t offset, size_t count);
  // Hands `count` bytes from `offset` to `sink` piece by piece; false when they cannot all be read.
  bool CopyTo(uint64_t offset, uint64_t count, const Sink& sink);

 private:
  Dos& dos_;
  uint16_t handle_ = 0;
  bool open_ = false;
  uint64_t size_ = 0;
};

// Where an archive's directory is, as its end records say.
struct EndRecord {
  uint64_t position = 0;  // of the end record
  uint64_t entries = 0;
  uint64_t directoryOffset = 0;
  uint64_t directorySize = 0;
  std::optional<uint64_t> zip64Position;  // of the ZIP64 end record, when the archive has one
};

// The end record searched in the last 65,557 bytes (the last signature whose record and comment fit in
// the file), or nothing.
std::optional<EndRecord> FindEndRecord(DosReader& file);

// One member as the central directory gives it.
struct DirectoryEntry {
  std::string name;
  uint64_t size = 0, compressedSize = 0;
  uint32_t crc = 0;
  uint16_t method = 0, time = 0, date = 0;  // the time and date as DOS keeps them
};

// The members of the archive's directory; nothing when there is no end record, the directory does not
// lie inside the file before it, a header lacks its signature or the count is not what was read.
std::optional<std::vector<DirectoryEntry>> ReadDirectory(DosReader& file);

// The position of the ZIP64 extra field's value at `field` (0 the uncompressed size, 1 the compressed
// size, 2 the header offset) within `header`, whose fixed part is `fixed` bytes long and whose 32-bit
// values say which fields the extra holds; nothing when it has none.
std::optional<size_t> Zip64Field(const std::string& header, size_t fixed, size_t nameLength,
                                 size_t extraLength, int field, const uint32_t (&values)[3]);

}  // namespace machine::archive
