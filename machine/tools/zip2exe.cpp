// ZIP2EXE: NAME.ZIP becomes NAME.EXE, a small DOS program followed by the archive, whose offsets are
// moved by the program's length so that the file is still a ZIP every reader takes. The loader runs
// such a file as PKUNZIP with the file as its archive.
#include <array>

#include "machine/tools/archive_common.h"
#include "machine/tools/zip_records.h"

namespace machine::archive {

namespace {

// An MZ program that prints kStubText and ends with exit code 1: push cs; pop ds; mov dx,000Eh;
// mov ah,9; int 21h; mov ax,4C01h; int 21h; then the text.
constexpr std::array<uint8_t, 14> kStubCode = {0x0E, 0x1F, 0xBA, 0x0E, 0x00, 0xB4, 0x09,
                                               0xCD, 0x21, 0xB8, 0x01, 0x4C, 0xCD, 0x21};
constexpr char kStubText[] = "ORBA self-extracting archive: run it under ORBA to extract its files.\r\n$";
constexpr size_t kHeaderSize = 32;
constexpr uint16_t kStackBytes = 0x100;

std::string Stub() {
  std::string body(reinterpret_cast<const char*>(kStubCode.data()), kStubCode.size());
  body += kStubText;
  body.resize((body.size() + 15) / 16 * 16, '\0');
  const size_t image = kHeaderSize + body.size();
  std::string header = "MZ";
  Append16(header, static_cast<uint16_t>(image % 512));
  Append16(header, static_cast<uint16_t>((image + 511) / 512));
  Append16(header, 0);                                        // relocations
  Append16(header, kHeaderSize / 16);                         // header paragraphs
  Append16(header, kStackBytes / 16);                         // minimum extra paragraphs
  Append16(header, kStackBytes / 16);                         // maximum extra paragraphs
  Append16(header, static_cast<uint16_t>(body.size() / 16));  // SS, just past the code
  Append16(header, kStackBytes);                              // SP
  Append16(header, 0);                                        // checksum
  Append16(header, 0);                                        // IP
  Append16(header, 0);                                        // CS
  Append16(header, 0x1C);                                     // relocation table
  Append16(header, 0);                                        // overlay
  header.resize(kHeaderSize, '\0');
  return header + body;
}

// The central directory with every header offset moved by `shift`; false when a header is not one.
bool MoveOffsets(std::string& directory, uint64_t entries, uint64_t shift) {
  size_t at = 0;
  for (uint64_t i = 0; i < entries; ++i) {
    if (at + kCentralHeaderSize > directory.size() || Get32(directory, at) != kCentralSignature) return false;
    const size_t name = Get16(directory, at + 28), extra = Get16(directory, at + 30),
                 comment = Get16(directory, at + 32);
    const std::string header = directory.substr(at, kCentralHeaderSize + name + extra);
    const uint32_t values[3] = {Get32(header, 24), Get32(header, 20), Get32(header, 42)};
    if (const auto field = Zip64Field(header, kCentralHeaderSize, name, extra, 2, values)) {
      Put64(directory, at + *field, Get64(header, *field) + shift);
    } else if (values[2] + shift < 0xFFFFFFFF) {
      Put32(directory, at + 42, static_cast<uint32_t>(values[2] + shift));
    } else {
      return false;
    }
    at += kCentralHeaderSize + name + extra + comment;
  }
  return true;
}

}  // namespace

int Zip2exe(Pc& pc, const std::string& tail) {
  Dos& dos = pc.dos();
  const std::optional<std::string> archiveName = OnlyArchive(dos, tail, "ZIP2EXE");
  if (!archiveName) return 1;
  const std::string& zipName = *archiveName;
  const std::string exeName = zipName.substr(0, zipName.find_last_of('.')) + ".EXE";
  DosReader file(dos);
  if (!file.Open(zipName)) {
    Print(dos, "ZIP2EXE: " + zipName + " not found");
    return 1;
  }
  Archive check;
  std::optional<EndRecord> end = FindEndRecord(file);
  std::string directory;
  if (end) directory = file.ReadAt(end->directoryOffset, static_cast<size_t>(end->directorySize));
  const std::string stub = Stub();
  if (!end || !check.Open(dos, zipName, ZIP_RDONLY | ZIP_CHECKCONS) ||
      directory.size() != end->directorySize || !MoveOffsets(directory, end->entries, stub.size())) {
    Print(dos, "ZIP2EXE: " + zipName + " is not a readable ZIP archive, nothing changed");
    return 1;
  }
  const uint64_t shift = stub.size();
  const uint64_t directoryEnd = end->directoryOffset + end->directorySize;
  const uint64_t recordsStart = end->zip64Position.value_or(end->position);
  const auto write = [&](const Sink& sink) {
    if (!sink(stub.data(), stub.size()) || !file.CopyTo(0, end->directoryOffset, sink) ||
        !sink(directory.data(), directory.size()) ||
        (recordsStart > directoryEnd && !file.CopyTo(directoryEnd, recordsStart - directoryEnd, sink))) {
      return false;
    }
    std::string records = file.ReadAt(recordsStart, static_cast<size_t>(file.Size() - recordsStart));
    const size_t record = static_cast<size_t>(end->position - recordsStart);
    if (end->zip64Position) {
      Put64(records, 48, end->directoryOffset + shift);
      Put64(records, record - kZip64LocatorSize + 8, *end->zip64Position + shift);
    }
    if (Get32(records, record + 16) != 0xFFFFFFFF)
      Put32(records, record + 16, static_cast<uint32_t>(end->directoryOffset + shift));
    return sink(records.data(), records.size());
  };
  if (!ReplaceStreamed(dos, exeName, kTemporaryName, write)) {
    Print(dos, "ZIP2EXE: " + exeName + " cannot be written, nothing changed");
    return 1;
  }
  Print(dos, "  " + exeName + " made from " + zipName + ", " + std::to_string(end->entries) + " member(s)");
  return 0;
}

}  // namespace machine::archive
