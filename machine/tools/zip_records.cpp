/*
 * Reads and writes the little-endian fields of ZIP records, and reads an archive through a DOS
 * handle to find and decode its central directory. ReadDirectory asks FindEndRecord where the
 * directory lies, then takes each header's sizes from its 32-bit fields or, through Zip64Field,
 * from its extra field. File data passes through CopyTo, which seeks first, so reads may come in
 * any order once Open has succeeded.
 */
#include "machine/tools/zip_records.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace machine::archive {

namespace {
// One DOS read takes a 16-bit count, which this piece size fits.
constexpr uint16_t kPiece = 0x8000;
constexpr size_t kLongestComment = 0xFFFF;
}  // namespace

// The casts to uint8_t keep a byte above 0x7F from sign-extending over the other one: bytes 34 12
// give 0x1234. Both bytes must lie inside the string, as nothing is checked here.
uint16_t Get16(const std::string& bytes, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
}

uint32_t Get32(const std::string& bytes, size_t at) {
  return Get16(bytes, at) | static_cast<uint32_t>(Get16(bytes, at + 2)) << 16;
}

uint64_t Get64(const std::string& bytes, size_t at) {
  return Get32(bytes, at) | static_cast<uint64_t>(Get32(bytes, at + 4)) << 32;
}

void Put32(std::string& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

void Put64(std::string& bytes, size_t at, uint64_t value) {
  Put32(bytes, at, static_cast<uint32_t>(value));
  Put32(bytes, at + 4, static_cast<uint32_t>(value >> 32));
}

void Append16(std::string& bytes, uint16_t value) {
  bytes += static_cast<char>(value);
  bytes += static_cast<char>(value >> 8);
}

void Append32(std::string& bytes, uint32_t value) {
  Append16(bytes, static_cast<uint16_t>(value));
  Append16(bytes, static_cast<uint16_t>(value >> 16));
}

void Append64(std::string& bytes, uint64_t value) {
  Append32(bytes, static_cast<uint32_t>(value));
  Append32(bytes, static_cast<uint32_t>(value >> 32));
}

DosReader::~DosReader() {
  if (open_) dos_.Close(handle_);
}

bool DosReader::Open(const std::string& path) {
  if (dos_.Open(path, open_mode::kRead, handle_) != 0) return false;
  // Set before the seek, so the destructor closes the handle even when the seek fails.
  open_ = true;
  uint32_t end = 0;
  if (dos_.Seek(handle_, seek_origin::kEnd, 0, end) != 0) return false;
  size_ = end;
  return true;
}

// The count is cut at the end of the file, and a failed read leaves what came before it, so
// callers must compare the length they get with the length they asked for.
std::string DosReader::ReadAt(uint64_t offset, size_t count) {
  std::string bytes;
  CopyTo(offset, std::min<uint64_t>(count, offset < size_ ? size_ - offset : 0),
         [&](const char* data, size_t n) {
           bytes.append(data, n);
           return true;
         });
  return bytes;
}

bool DosReader::CopyTo(uint64_t offset, uint64_t count, const Sink& sink) {
  uint32_t at = 0;
  // The seek offset is a signed 32-bit number; a larger offset would turn negative in the cast.
  if (offset > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()) ||
      dos_.Seek(handle_, seek_origin::kStart, static_cast<int32_t>(offset), at) != 0) {
    return false;
  }
  std::vector<char> buffer(kPiece);
  while (count > 0) {
    const uint16_t want = static_cast<uint16_t>(std::min<uint64_t>(kPiece, count));
    uint16_t done = 0;
    // A short read counts as a failure, but the sink has by then received the earlier pieces.
    if (dos_.Read(handle_, buffer.data(), want, done) != 0 || done != want || !sink(buffer.data(), done))
      return false;
    count -= done;
  }
  return true;
}

std::optional<EndRecord> FindEndRecord(DosReader& file) {
  const uint64_t size = file.Size();
  if (size < kEndRecordSize) return std::nullopt;
  // An archive comment of up to 65535 bytes may follow the end record, so the search covers that
  // much more than the record itself.
  const uint64_t start = size - std::min<uint64_t>(size, kEndRecordSize + kLongestComment);
  const std::string tail = file.ReadAt(start, static_cast<size_t>(size - start));
  if (tail.size() != size - start) return std::nullopt;
  // Runs from the last possible position down to 0, so the record nearest the end wins. A
  // signature whose comment length would run past the end of the file is passed over.
  for (size_t at = tail.size() - kEndRecordSize + 1; at-- > 0;) {
    if (Get32(tail, at) != kEndSignature || at + kEndRecordSize + Get16(tail, at + 20) > tail.size())
      continue;
    EndRecord end;
    end.position = start + at;
    end.entries = Get16(tail, at + 10);
    end.directorySize = Get32(tail, at + 12);
    end.directoryOffset = Get32(tail, at + 16);
    if (end.position >= kZip64LocatorSize) {
      const std::string locator = file.ReadAt(end.position - kZip64LocatorSize, kZip64LocatorSize);
      if (locator.size() == kZip64LocatorSize && Get32(locator, 0) == kZip64LocatorSignature) {
        const uint64_t position = Get64(locator, 8);
        const std::string record = file.ReadAt(position, kZip64EndSize);
        // A locator that does not lead to a ZIP64 record fails the whole search; the short fields
        // are not used in its place.
        if (record.size() != kZip64EndSize || Get32(record, 0) != kZip64EndSignature) return std::nullopt;
        end.zip64Position = position;
        end.entries = Get64(record, 32);
        end.directorySize = Get64(record, 40);
        end.directoryOffset = Get64(record, 48);
      }
    }
    return end;
  }
  return std::nullopt;
}

// Gives the index in `header` of a 64-bit value, or nothing when the 32-bit one holds. `values`
// must be in the order size, compressed size, offset, because the extra field stores just the
// saturated ones in that order. With size and offset at 0xFFFFFFFF and compressed size 500, field
// 2 skips one value and lies at `at` + 4 + 8.
std::optional<size_t> Zip64Field(const std::string& header, size_t fixed, size_t nameLength,
                                 size_t extraLength, int field, const uint32_t (&values)[3]) {
  if (values[field] != 0xFFFFFFFF) return std::nullopt;
  size_t at = fixed + nameLength;
  const size_t end = std::min(at + extraLength, header.size());
  while (at + 4 <= end) {
    const uint16_t id = Get16(header, at), length = Get16(header, at + 2);
    if (id == kZip64Extra) {
      size_t value = at + 4;
      for (int i = 0; i < field; ++i) {
        if (values[i] == 0xFFFFFFFF) value += 8;
      }
      return value + 8 <= std::min(at + 4 + length, end) ? std::optional<size_t>(value) : std::nullopt;
    }
    at += 4 + length;
  }
  return std::nullopt;
}

std::optional<std::vector<DirectoryEntry>> ReadDirectory(DosReader& file) {
  const std::optional<EndRecord> end = FindEndRecord(file);
  if (!end || end->directoryOffset > end->position ||
      end->directorySize > end->zip64Position.value_or(end->position) - end->directoryOffset) {
    return std::nullopt;
  }
  const std::string directory = file.ReadAt(end->directoryOffset, static_cast<size_t>(end->directorySize));
  if (directory.size() != end->directorySize) return std::nullopt;
  std::vector<DirectoryEntry> entries;
  size_t at = 0;
  // Bytes that are not a header end the loop without an error; the count check after it then
  // refuses a directory with fewer or more headers than the end record states. An archive with no
  // entries gives an empty list, not a failure.
  while (at + kCentralHeaderSize <= directory.size() && Get32(directory, at) == kCentralSignature) {
    const size_t name = Get16(directory, at + 28), extra = Get16(directory, at + 30),
                 comment = Get16(directory, at + 32);
    // Checked before the header is cut out, so the name and extra field are known to be whole.
    if (at + kCentralHeaderSize + name + extra + comment > directory.size()) return std::nullopt;
    const std::string header = directory.substr(at, kCentralHeaderSize + name + extra);
    const uint32_t values[3] = {Get32(header, 24), Get32(header, 20), Get32(header, 42)};
    DirectoryEntry entry{header.substr(kCentralHeaderSize, name),
                         values[0],
                         values[1],
                         Get32(header, 16),
                         Get16(header, 10),
                         Get16(header, 12),
                         Get16(header, 14)};
    if (const auto field = Zip64Field(header, kCentralHeaderSize, name, extra, 0, values))
      entry.size = Get64(header, *field);
    if (const auto field = Zip64Field(header, kCentralHeaderSize, name, extra, 1, values))
      entry.compressedSize = Get64(header, *field);
    entries.push_back(std::move(entry));
    at += kCentralHeaderSize + name + extra + comment;
  }
  if (entries.size() != end->entries) return std::nullopt;
  return entries;
}

}  // namespace machine::archive
