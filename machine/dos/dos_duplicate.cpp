// Handle duplication (functions 45h and 46h), with which a shell points standard input and output at a
// file and back, and the machine's memory pipes for the command interpreter's "|".
#include <unistd.h>

#include "machine/dos/dos_impl.h"

namespace machine {

namespace {

// Makes `slot` name what `file` names: a host file by a duplicated descriptor (one file position for
// both), a pipe by its shared buffer, a device as it is.
uint16_t Duplicate(const OpenFile& file, std::optional<OpenFile>& slot) {
  int fd = -1;
  if (file.fd >= 0) {
    fd = dup(file.fd);
    if (fd < 0) return dos_error::kTooManyOpenFiles;
  }
  slot.emplace(file.kind, fd, file.drive, file.mode, file.port);
  slot->written = file.written;
  slot->stamp = file.stamp;
  slot->pipe = file.pipe;
  return 0;
}

}  // namespace

uint16_t Dos::Impl::DuplicateHandle(uint16_t handle, uint16_t& duplicate) {
  const OpenFile* file = FileOf(handle);
  if (!file) return dos_error::kInvalidHandle;
  const int slot = FreeHandle();
  if (slot < 0) return dos_error::kTooManyOpenFiles;
  if (uint16_t code = Duplicate(*file, handles[static_cast<size_t>(slot)])) return code;
  duplicate = static_cast<uint16_t>(slot);
  return 0;
}

uint16_t Dos::Impl::ForceDuplicate(uint16_t handle, uint16_t target) {
  const OpenFile* file = FileOf(handle);
  if (!file || target >= handles.size()) return dos_error::kInvalidHandle;
  if (handle == target) return 0;
  if (handles[target]) Close(target);
  return Duplicate(*file, handles[target]);
}

uint16_t Dos::Impl::OpenPipe(uint16_t& handle) {
  const int slot = FreeHandle();
  if (slot < 0) return dos_error::kTooManyOpenFiles;
  std::optional<OpenFile>& opened = handles[static_cast<size_t>(slot)];
  opened.emplace(OpenFile::Kind::kPipe, -1, 0, open_mode::kReadWrite, 0);
  opened->pipe = std::make_shared<PipeBuffer>();
  handle = static_cast<uint16_t>(slot);
  return 0;
}

}  // namespace machine
