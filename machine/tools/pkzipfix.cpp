// PKZIPFIX: rebuilds an archive whose central directory is lost or cut from the local headers in front
// of each member's data, into PKFIXED.ZIP in the current directory. The damaged archive is only read.
#include <zlib.h>

#include <vector>

#include "machine/tools/archive_common.h"
#include "machine/tools/zip_records.h"

namespace machine::archive {

namespace {

constexpr char kFixedName[] = "PKFIXED.ZIP";
constexpr uint16_t kEncryptedFlag = 0x0001, kDescriptorFlag = 0x0008;
constexpr uint16_t kDeflated = 8;
constexpr uint16_t kMadeByDos20 = 20;
constexpr uint32_t kDirectoryAttribute = 0x10, kArchiveAttribute = 0x20;
constexpr size_t kScanPiece = 1 << 16;

// One member found: where its local header, data and descriptor lie, and its central header.
struct Recovered {
  uint64_t start = 0, length = 0;
  std::string central;
};

// The length of the deflated data at `offset`, found by inflating it; nothing when it does not end.
std::optional<uint64_t> DeflatedLength(DosReader& file, uint64_t offset) {
  z_stream stream{};
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return std::nullopt;
  std::vector<unsigned char> out(kScanPiece);
  uint64_t at = offset;
  int status = Z_OK;
  while (status == Z_OK && at < file.Size()) {
    std::string in = file.ReadAt(at, kScanPiece);
    if (in.empty()) break;
    stream.next_in = reinterpret_cast<unsigned char*>(in.data());
    stream.avail_in = static_cast<uInt>(in.size());
    while (status == Z_OK && stream.avail_in > 0) {
      stream.next_out = out.data();
      stream.avail_out = static_cast<uInt>(out.size());
      status = inflate(&stream, Z_NO_FLUSH);
    }
    at += in.size() - stream.avail_in;
  }
  inflateEnd(&stream);
  if (status != Z_STREAM_END) return std::nullopt;
  return at - offset;
}

// The length of the data at `offset` that a signed descriptor after it gives as its compressed size;
// nothing when no descriptor there fits.
std::optional<uint64_t> DescribedLength(DosReader& file, uint64_t offset, size_t wide) {
  const std::string signature("PK\x07\x08", 4);
  const size_t reach = signature.size() + 4 + wide;
  for (uint64_t at = offset; at < file.Size(); at += kScanPiece) {
    const std::string piece = file.ReadAt(at, kScanPiece + reach);
    for (size_t found = piece.find(signature); found != std::string::npos && found < kScanPiece;
         found = piece.find(signature, found + 1)) {
      if (found + reach > piece.size()) continue;
      const uint64_t length = at + found - offset;
      if ((wide == 8 ? Get64(piece, found + 8) : Get32(piece, found + 8)) == length) return length;
    }
  }
  return std::nullopt;
}

// The next local header signature after `from`, or the file's size.
uint64_t NextLocalHeader(DosReader& file, uint64_t from) {
  const std::string signature("PK\x03\x04", 4);
  for (uint64_t at = from; at < file.Size(); at += kScanPiece) {
    const std::string piece = file.ReadAt(at, kScanPiece + signature.size() - 1);
    const size_t found = piece.find(signature);
    if (found != std::string::npos) return at + found;
  }
  return file.Size();
}

// The local extra field without its ZIP64 part, which the new central header does not need (every size
// and offset of an archive on a DOS drive fits in 32 bits).
std::string ExtraWithoutZip64(const std::string& extra) {
  std::string kept;
  size_t at = 0;
  while (at + 4 <= extra.size()) {
    const size_t length = 4 + Get16(extra, at + 2);
    if (Get16(extra, at) != kZip64Extra) kept += extra.substr(at, length);
    at += length;
  }
  return kept;
}

// Reads the member whose local header starts at `at`; nothing when it is not a whole member.
std::optional<Recovered> ReadMember(DosReader& file, uint64_t at) {
  const std::string header = file.ReadAt(at, kLocalHeaderSize);
  if (header.size() != kLocalHeaderSize || Get32(header, 0) != kLocalSignature) return std::nullopt;
  const uint16_t flags = Get16(header, 6), method = Get16(header, 8);
  const size_t nameLength = Get16(header, 26), extraLength = Get16(header, 28);
  const std::string variable = file.ReadAt(at + kLocalHeaderSize, nameLength + extraLength);
  if (variable.size() != nameLength + extraLength || nameLength == 0) return std::nullopt;
  const std::string name = variable.substr(0, nameLength), extra = variable.substr(nameLength);
  const std::string whole = header + variable;
  const uint32_t values[3] = {Get32(header, 22), Get32(header, 18), 0};
  uint64_t crc = Get32(header, 14), compressed = values[1], size = values[0];
  const auto big = Zip64Field(whole, kLocalHeaderSize, nameLength, extraLength, 1, values);
  if (big) compressed = Get64(whole, *big);
  if (const auto field = Zip64Field(whole, kLocalHeaderSize, nameLength, extraLength, 0, values))
    size = Get64(whole, *field);
  const uint64_t data = at + kLocalHeaderSize + nameLength + extraLength;
  uint64_t end = data + compressed;
  if ((flags & kDescriptorFlag) != 0) {
    // A member with a ZIP64 extra field gives 64-bit sizes in its descriptor.
    const size_t wide = ExtraWithoutZip64(extra).size() != extra.size() ? 8 : 4;
    // The sizes follow the data; deflated data tells its own end, other data (stored or encrypted) ends
    // at the descriptor that gives its length.
    std::optional<uint64_t> length =
        method == kDeflated && (flags & kEncryptedFlag) == 0 ? DeflatedLength(file, data) : std::nullopt;
    if (!length) length = DescribedLength(file, data, wide);
    if (!length) return std::nullopt;
    end = data + *length;
    std::string descriptor = file.ReadAt(end, 4 + 4 + 2 * wide);
    if (descriptor.size() >= 4 && Get32(descriptor, 0) == kDescriptorSignature) {
      descriptor.erase(0, 4);
      end += 4;
    }
    if (descriptor.size() < 4 + 2 * wide) return std::nullopt;
    crc = Get32(descriptor, 0);
    compressed = wide == 8 ? Get64(descriptor, 4) : Get32(descriptor, 4);
    size = wide == 8 ? Get64(descriptor, 12) : Get32(descriptor, 8);
    if (compressed != *length) return std::nullopt;
    end += 4 + 2 * wide;
  }
  if (end > file.Size() || compressed >= 0xFFFFFFFF || size >= 0xFFFFFFFF) return std::nullopt;
  Recovered member{at, end - at, ""};
  std::string& c = member.central;
  const std::string centralExtra = ExtraWithoutZip64(extra);
  Append32(c, kCentralSignature);
  Append16(c, kMadeByDos20);
  c += header.substr(4, 10);  // version needed, flags, method, time, date
  Append32(c, static_cast<uint32_t>(crc));
  Append32(c, static_cast<uint32_t>(compressed));
  Append32(c, static_cast<uint32_t>(size));
  Append16(c, static_cast<uint16_t>(nameLength));
  Append16(c, static_cast<uint16_t>(centralExtra.size()));
  Append16(c, 0);  // comment
  Append16(c, 0);  // disk
  Append16(c, 0);  // internal attributes
  Append32(c, name.ends_with('/') ? kDirectoryAttribute : kArchiveAttribute);
  Append32(c, 0);  // the offset, set once the member's place in the new file is known
  c += name + centralExtra;
  return member;
}

// The end records of a directory of `count` headers, `size` bytes long, at `offset`; a ZIP64 end
// record too when the count does not fit in 16 bits.
std::string EndRecords(uint64_t count, uint64_t size, uint64_t offset) {
  std::string records;
  const bool wide = count >= 0xFFFF;
  if (wide) {
    Append32(records, kZip64EndSignature);
    Append64(records, kZip64EndSize - 12);
    Append16(records, 45);  // made by, version 4.5
    Append16(records, 45);  // needed
    Append32(records, 0);   // this disk
    Append32(records, 0);   // directory's disk
    Append64(records, count);
    Append64(records, count);
    Append64(records, size);
    Append64(records, offset);
    Append32(records, kZip64LocatorSignature);
    Append32(records, 0);
    Append64(records, offset + size);
    Append32(records, 1);  // disks
  }
  const uint16_t shortCount = wide ? 0xFFFF : static_cast<uint16_t>(count);
  Append32(records, kEndSignature);
  Append16(records, 0);
  Append16(records, 0);
  Append16(records, shortCount);
  Append16(records, shortCount);
  Append32(records, static_cast<uint32_t>(size));
  Append32(records, static_cast<uint32_t>(offset));
  Append16(records, 0);  // comment
  return records;
}

}  // namespace

int Pkzipfix(Pc& pc, const std::string& tail) {
  Dos& dos = pc.dos();
  const std::optional<std::string> archiveName = OnlyArchive(dos, tail, "PKZIPFIX");
  if (!archiveName) return 1;
  const std::string& name = *archiveName;
  bool same = false;
  if (dos.SameFile(name, kFixedName, same) == 0 && same) {
    Print(dos, "PKZIPFIX: " + name + " would be replaced by its own repair; rename it first");
    return 1;
  }
  DosReader file(dos);
  if (!file.Open(name)) {
    Print(dos, "PKZIPFIX: " + name + " not found");
    return 1;
  }
  Print(dos, "PKZIPFIX: Reconstructing " + name);
  std::vector<Recovered> members;
  uint64_t skipped = 0;
  for (uint64_t at = NextLocalHeader(file, 0); at < file.Size();) {
    if (const std::optional<Recovered> member = ReadMember(file, at)) {
      Print(dos, "  Recovered: " + member->central.substr(kCentralHeaderSize, Get16(member->central, 28)));
      at += member->length;
      members.push_back(std::move(*member));
      continue;
    }
    // Not a whole member here: the directory's first header, the end, or damage to step over.
    const std::string signature = file.ReadAt(at, 4);
    if (signature.size() == 4 && Get32(signature, 0) == kCentralSignature) break;
    const uint64_t next = NextLocalHeader(file, at + 1);
    skipped += next - at;
    at = next;
  }
  if (members.empty()) {
    Print(dos, "PKZIPFIX: no member found in " + name + ", nothing written");
    return 1;
  }
  const auto write = [&](const Sink& sink) {
    std::string directory;
    uint64_t offset = 0, runStart = 0, runLength = 0;  // members that lie one after another copy as one
    for (Recovered& member : members) {
      Put32(member.central, 42, static_cast<uint32_t>(offset));
      directory += member.central;
      if (member.start != runStart + runLength) {
        if (!file.CopyTo(runStart, runLength, sink)) return false;
        runStart = member.start;
        runLength = 0;
      }
      runLength += member.length;
      offset += member.length;
    }
    if (!file.CopyTo(runStart, runLength, sink)) return false;
    directory += EndRecords(members.size(), directory.size(), offset);
    return sink(directory.data(), directory.size());
  };
  if (!ReplaceStreamed(dos, kFixedName, kTemporaryName, write)) {
    Print(dos, "PKZIPFIX: " + std::string(kFixedName) + " cannot be written");
    return 1;
  }
  Print(dos, "  " + std::to_string(members.size()) + " member(s) recovered into " + kFixedName +
                 (skipped == 0 ? "" : ", " + std::to_string(skipped) + " damaged byte(s) left out"));
  return 0;
}

}  // namespace machine::archive
