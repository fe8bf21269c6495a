#include "filemgr/zip_directory.h"

#include <algorithm>
#include <climits>
#include <optional>

#include "common/error_framework.h"
#include "machine/dos/dos.h"
#include "machine/pc.h"

namespace {

constexpr uint32_t kEndRecordSize = 22;
constexpr uint32_t kLongestComment = 65535;
constexpr uint32_t kHeaderSize = 46;
constexpr char kEndSignature[] = "PK\x05\x06";
constexpr char kHeaderSignature[] = "PK\x01\x02";
constexpr size_t kSignatureSize = 4;
// DOS reads at most this much at once; the headers are walked through windows of kWindow bytes.
constexpr uint32_t kPiece = 0x8000;
constexpr uint32_t kWindow = 0x10000;

uint32_t Word16(const char* bytes) {
  return static_cast<uint32_t>(static_cast<unsigned char>(bytes[0]) | static_cast<unsigned char>(bytes[1])
                                                                          << 8);
}

uint32_t Word32(const char* bytes) {
  return Word16(bytes) | Word16(bytes + 2) << 16;
}

bool HasSignature(const char* bytes, const char* signature) {
  return std::equal(bytes, bytes + kSignatureSize, signature);
}

// The archive open for reading, and the window of its bytes read last.
struct ArchiveReader {
  Program& prog;
  DosCall& call;
  uint16_t handle = 0;
  uint32_t length = 0;
  std::string window;
  uint32_t windowStart = 0;
};

bool SeekTo(ArchiveReader& r, uint32_t position) {
  machine::Dos& dos = r.prog.pc.dos();
  uint32_t at = 0;
  // DOS moves by a signed distance: a position past 2 GiB takes two moves.
  const uint32_t first = std::min<uint32_t>(position, INT32_MAX);
  if (r.call.Failed(dos.Seek(r.handle, machine::seek_origin::kStart, static_cast<int32_t>(first), at)))
    return false;
  return first == position || !r.call.Failed(dos.Seek(r.handle, machine::seek_origin::kCurrent,
                                                      static_cast<int32_t>(position - first), at));
}

// Exactly the bytes [position, position + count) of the file into bytes; false past its end.
bool ReadBytes(ArchiveReader& r, uint32_t position, uint32_t count, std::string& bytes) {
  bytes.clear();
  if (position > r.length || count > r.length - position || !SeekTo(r, position)) return false;
  bytes.resize(count);
  for (uint32_t done = 0; done < count;) {
    const auto piece = static_cast<uint16_t>(std::min(kPiece, count - done));
    uint16_t got = 0;
    if (r.call.Failed(r.prog.pc.dos().Read(r.handle, bytes.data() + done, piece, got)) || got == 0) {
      bytes.clear();
      return false;
    }
    done += got;
  }
  return true;
}

// count bytes at position, from the window (read again when they lie outside it); nullptr when they
// do not all lie in the file.
const char* BytesAt(ArchiveReader& r, uint32_t position, uint32_t count) {
  if (position >= r.windowStart && position - r.windowStart <= r.window.size() &&
      count <= r.window.size() - (position - r.windowStart))
    return r.window.data() + (position - r.windowStart);
  if (position > r.length || count > r.length - position) return nullptr;
  r.windowStart = position;
  if (!ReadBytes(r, position, std::max(count, std::min(kWindow, r.length - position)), r.window))
    return nullptr;
  return r.window.data();
}

// The end record: the last signature in the file's last bytes whose record and comment end the file
// exactly, else the last signature there whose record fits.
std::optional<uint32_t> FindEndRecord(ArchiveReader& r, std::string& record) {
  if (r.length < kEndRecordSize) return std::nullopt;
  const uint32_t searched = std::min(r.length, kEndRecordSize + kLongestComment);
  const uint32_t tailStart = r.length - searched;
  std::string tail;
  if (!ReadBytes(r, tailStart, searched, tail)) return std::nullopt;
  std::optional<size_t> found;
  for (size_t p = tail.size() - kEndRecordSize + 1; p-- > 0;) {
    if (!HasSignature(tail.data() + p, kEndSignature)) continue;
    if (!found) found = p;
    if (p + kEndRecordSize + Word16(tail.data() + p + 20) == tail.size()) {
      found = p;
      break;
    }
  }
  if (!found) return std::nullopt;
  record = tail.substr(*found, kEndRecordSize);
  return tailStart + static_cast<uint32_t>(*found);
}

// Where the headers start: the offset the end record gives or, for an archive behind a stub whose
// offsets count from the archive's own start, the directory's size back from the end record. A
// directory said to lie at or past the end record is not there.
std::optional<uint32_t> FindFirstHeader(ArchiveReader& r, const std::string& record, uint32_t endAt) {
  const uint32_t size = Word32(record.data() + 12);
  const uint32_t offset = Word32(record.data() + 16);
  if (offset >= endAt) return std::nullopt;
  for (const uint32_t start : {offset, size <= endAt ? endAt - size : offset}) {
    const char* header = BytesAt(r, start, kHeaderSize);
    if (header && HasSignature(header, kHeaderSignature)) return start;
  }
  return std::nullopt;
}

void ReadHeaders(ArchiveReader& r, uint32_t position, uint32_t count, std::vector<ZipMember>& members) {
  for (uint32_t i = 0; i < count; ++i) {
    const char* header = BytesAt(r, position, kHeaderSize);
    if (!header || !HasSignature(header, kHeaderSignature)) return;
    const uint32_t size = Word32(header + 24);
    const uint32_t nameLength = Word16(header + 28);
    const uint64_t next =
        uint64_t{position} + kHeaderSize + nameLength + Word16(header + 30) + Word16(header + 32);
    const char* name = BytesAt(r, position + kHeaderSize, nameLength);
    if (!name) return;
    members.push_back({std::string(name, nameLength), size});
    if (next > r.length) return;
    position = static_cast<uint32_t>(next);
  }
}

}  // namespace

bool ReadZipDirectory(Program& prog, const std::string& path, std::vector<ZipMember>& members) {
  members.clear();
  DosCall call(prog);
  if (!MakeAsciizPath(call, path)) return false;
  ArchiveReader r{prog, call};
  machine::Dos& dos = prog.pc.dos();
  if (call.Failed(dos.Open(path, machine::open_mode::kRead, r.handle))) return false;
  struct Closer {
    machine::Dos& dos;
    uint16_t handle;
    ~Closer() { dos.Close(handle); }
  } closer{dos, r.handle};
  if (call.Failed(dos.Seek(r.handle, machine::seek_origin::kEnd, 0, r.length))) return false;

  std::string record;
  const std::optional<uint32_t> endAt = FindEndRecord(r, record);
  if (!endAt) return false;
  const uint32_t count = Word16(record.data() + 10);
  if (count == 0) return true;
  const std::optional<uint32_t> first = FindFirstHeader(r, record, *endAt);
  if (!first) return false;
  ReadHeaders(r, *first, count, members);
  return !members.empty();
}
