// TYPE, DEL, REN, MD and RD through the machine's DOS, with the messages DOS prints.
#include "machine/shell/file_commands.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "machine/dos/dos_names.h"
#include "machine/pc.h"
#include "machine/shell/command_line.h"
#include "machine/shell/console.h"
#include "machine/shell/file_paths.h"

namespace machine {

namespace {

// The largest piece read at once; it has to fit the 16-bit count of a DOS read.
constexpr uint16_t kPiece = 0x8000;

}  // namespace

// Stops at the first of four things: the size measured at the start, the end of the file, a failed
// read or a Ctrl+Z in the text.
int TypeCommand(Pc& pc, std::string_view arguments) {
  const auto parameters = file_paths::TakeParameters(pc, arguments, 1, 1);
  if (!parameters) return 1;
  Dos& dos = pc.dos();
  uint16_t handle = 0;
  if (const uint16_t code = dos.Open(parameters->front(), open_mode::kRead, handle)) {
    console::WriteLine(pc, file_paths::NotFoundMessage(code));
    return 1;
  }
  // Only what the file holds now is shown, so "TYPE X >> X" ends instead of reading what it appends.
  uint32_t size = 0, start = 0;
  // Where the size cannot be found by seeking, this bound is never reached and the reads
  // themselves end the loop.
  uint64_t left = UINT64_MAX;
  // The second seek is needed because the first leaves the position at the end, where a read would
  // give nothing.
  if (dos.Seek(handle, seek_origin::kEnd, 0, size) == 0 &&
      dos.Seek(handle, seek_origin::kStart, 0, start) == 0) {
    left = size;
  }
  std::string buffer(kPiece, '\0');
  uint16_t got = 0;
  // The smaller value is picked in 64 bits before it is narrowed; a size of 70000 is read as
  // 32768, 32768 and 4464 bytes.
  while (left > 0 &&
         dos.Read(handle, buffer.data(), static_cast<uint16_t>(std::min<uint64_t>(left, kPiece)), got) == 0 &&
         got > 0) {
    left -= got;
    const std::string_view piece(buffer.data(), got);
    const size_t end = piece.find('\x1A');  // a text ends at Ctrl+Z
    console::Write(pc, piece.substr(0, end));
    if (end != std::string_view::npos) break;
  }
  dos.Close(handle);
  return 0;
}

// The matches are all collected before the first is deleted, so the deletions cannot disturb the
// search.
int DeleteCommand(Pc& pc, std::string_view arguments) {
  const auto parameters = file_paths::TakeParameters(pc, arguments, 1, 1);
  if (!parameters) return 1;
  Dos& dos = pc.dos();
  const std::string& path = parameters->front();
  const std::string spec = file_paths::SearchSpec(dos, path);
  const std::string directory = file_paths::SearchDirectory(dos, path);
  // Comparing the 11-place form catches every spelling that matches all names. A directory counts
  // too, since SearchSpec has made it "*.*".
  if (dos_names::ToName11(command_line::NamePart(spec)) == std::string(11, '?')) {
    console::Write(pc, "All files in directory will be deleted!\r\nAre you sure (Y/N)?",
                   console::kStandardError);
    const console::TypedLine answer = console::ReadLine(pc);
    // Only an answer that begins with Y goes on; an empty line is a no, and declining is not a
    // failure.
    if (!answer.text.starts_with('Y') && !answer.text.starts_with('y')) return 0;
  }
  uint16_t searched = 0;
  const std::vector<FindData> found = file_paths::FindAll(dos, spec, 0, searched);
  if (found.empty()) {
    console::WriteLine(pc, file_paths::NotFoundMessage(searched));
    return 1;
  }
  int code = 0;
  for (const FindData& entry : found) {
    // A file that cannot be deleted gets its own message and the rest are still tried; one failure
    // is enough for the result 1.
    if (const uint16_t failed = dos.Delete(directory + entry.name)) {
      console::WriteLine(pc, console::FailureMessage(pc, failed, "Access denied"));
      code = 1;
    }
  }
  return code;
}

int RenameCommand(Pc& pc, std::string_view arguments) {
  const auto parameters = file_paths::TakeParameters(pc, arguments, 2, 2);
  if (!parameters) return 1;
  Dos& dos = pc.dos();
  const std::string& from = parameters->front();
  const std::string& to = (*parameters)[1];
  // The new name is put behind the directory of the old one, so it may not bring a drive or folder
  // itself.
  if (to.find_first_of("\\:") != std::string::npos) {
    console::WriteLine(pc, "Invalid parameter");
    return 1;
  }
  const std::string directory = command_line::DirectoryPart(from);
  uint16_t searched = 0;
  const std::vector<FindData> found = file_paths::FindAll(dos, from, 0, searched);
  // An empty search starts out as a failure, so it ends in the same single message as a rename
  // that failed.
  uint16_t failed = found.empty() ? dos_error::kFileNotFound : 0;
  for (const FindData& entry : found) {
    // Each new name is built from the name found: "*.BAK" turns A.TXT into A.BAK.
    const std::string name = command_line::ApplyWildcards(entry.name, to);
    // Only the first failure is kept for the message, and the remaining files are still renamed.
    if (const uint16_t renamed = dos.Rename(directory + entry.name, directory + name); renamed && !failed)
      failed = renamed;
  }
  if (failed)
    console::WriteLine(pc, console::FailureMessage(pc, failed, "Duplicate file name or file not found"));
  return failed ? 1 : 0;
}

int MakeDirectoryCommand(Pc& pc, std::string_view arguments) {
  const auto parameters = file_paths::TakeParameters(pc, arguments, 1, 1);
  if (!parameters) return 1;
  // A critical error is told as such; other failures share the one general message.
  if (const uint16_t failed = pc.dos().MakeDirectory(parameters->front())) {
    console::WriteLine(pc, console::FailureMessage(pc, failed, "Unable to create directory"));
    return 1;
  }
  return 0;
}

int RemoveDirectoryCommand(Pc& pc, std::string_view arguments) {
  const auto parameters = file_paths::TakeParameters(pc, arguments, 1, 1);
  if (!parameters) return 1;
  if (const uint16_t failed = pc.dos().RemoveDirectory(parameters->front())) {
    console::WriteLine(
        pc, console::FailureMessage(pc, failed, "Invalid path, not directory,\r\nor directory not empty"));
    return 1;
  }
  return 0;
}

}  // namespace machine
