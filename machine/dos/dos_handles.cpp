// File handles: the five preassigned devices, files on the drives and the devices a path names (CON,
// NUL, AUX, COM1..COM4, PRN, LPT1..LPT3, in any directory and with any extension). Writes honour the
// drive's write protection, its capacity (a diskette's, or a size limit: "disk full" is a short write)
// and fault count; a file's date and time are put on the host file when it is closed.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "machine/dos/dos_impl.h"
#include "machine/dos/dos_names.h"
#include "machine/pc.h"

namespace machine {

namespace {

// The device that the last part of a path names, with or without drive, directory or extension.
std::optional<dos_names::Device> DeviceOf(std::string_view path) {
  // The last part starts after the last backslash, slash or colon, so "C:\DOS\NUL.TXT" is judged
  // by "NUL.TXT" and "A:CON" by "CON". A last part that cannot be cut to an 8.3 name gives no
  // device, and the caller goes on to treat the path as a file.
  size_t start = path.find_last_of("\\/:");
  std::optional<std::string> name =
      dos_names::CutTo83(path.substr(start == std::string_view::npos ? 0 : start + 1), false);
  return name ? dos_names::DeviceNamed(*name) : std::nullopt;
}

// Opens the device in the free handle `slot`.
void OpenDevice(std::optional<OpenFile>& slot, const dos_names::Device& device, uint8_t access) {
  using Kind = dos_names::Device::Kind;
  // Devices have no host descriptor: -1 keeps the destructor from closing anything, and the drive
  // 0 is a filler, since reads and writes of a device leave before the file's drive is checked.
  // The port counts for serial and printer handles alone.
  switch (device.kind) {
    case Kind::kConsole:
      slot.emplace(OpenFile::Kind::kConsoleOut, -1, 0, access, 0);
      break;
    case Kind::kNull:
      slot.emplace(OpenFile::Kind::kNull, -1, 0, access, 0);
      break;
    case Kind::kSerial:
      slot.emplace(OpenFile::Kind::kAux, -1, 0, access, device.port);
      break;
    case Kind::kPrinter:
      slot.emplace(OpenFile::Kind::kPrinter, -1, 0, access, device.port);
      break;
  }
}

void SetFdTime(int fd, int64_t seconds) {
  // The first time is the last access, left as it is; the second is the modification time, in
  // whole seconds.
  struct timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(seconds), 0}};
  futimens(fd, times);
}

// Copies up to `count` bytes from `in`'s position to `out`'s inside the host, both positions moving on;
// where the host cannot copy between the two files directly, through a buffer. 0 at the end of `in`.
ssize_t CopyRange(int in, int out, uint64_t count) {
  // Null offsets make the host use and advance the positions of both descriptors, which is what
  // DOS handles need afterwards.
  ssize_t copied = copy_file_range(in, nullptr, out, nullptr, count, 0);
  // These four errors mean that this way of copying is not on offer here. Others, such as a full
  // disk, go back with errno untouched, because PutIntoFile tells a short write from a refusal by
  // it.
  if (copied >= 0 || (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)) {
    return copied;
  }
  char buffer[65536];
  const off_t at = lseek(in, 0, SEEK_CUR);
  // pread leaves the source position alone, so a failed or short write loses nothing: with 65536
  // bytes read and 4096 written, the source moves on by 4096 and the next call starts there. One
  // call moves at most one buffer; the loop in PutIntoFile asks for the rest.
  ssize_t got = pread(in, buffer, std::min<uint64_t>(count, sizeof buffer), at);
  if (got <= 0) return got;
  ssize_t wrote = write(out, buffer, static_cast<size_t>(got));
  if (wrote > 0) lseek(in, at + wrote, SEEK_SET);  // the source moves on by what the target took
  return wrote;
}

// Whether the file's position is at (or past) its end.
bool AtEnd(int fd) {
  struct stat info;
  // A file whose status cannot be had counts as ended, so CopyData does not report a full disk on
  // a guess.
  return fstat(fd, &info) != 0 || lseek(fd, 0, SEEK_CUR) >= info.st_size;
}

}  // namespace

OpenFile::~OpenFile() {
  if (fd >= 0) close(fd);
}

OpenFile* Dos::Impl::FileOf(uint16_t handle) {
  // The pointer leads into the handle table and is good until that slot is reset; a free slot and
  // a number past the table both give null.
  return handle < handles.size() && handles[handle] ? &*handles[handle] : nullptr;
}

int Dos::Impl::FreeHandle() const {
  // DOS gives out the lowest free handle, and programs count on it: closing handle 1 and opening a
  // file redirects their output.
  for (size_t handle = 0; handle < handles.size(); ++handle) {
    if (!handles[handle]) return static_cast<int>(handle);
  }
  return -1;
}

uint16_t Dos::Impl::Create(std::string_view path, uint8_t bits, uint16_t& handle) {
  // The handle is looked for first, so that a full table fails before the host file is created.
  int slot = FreeHandle();
  if (slot < 0) return dos_error::kTooManyOpenFiles;
  // Devices are tested before the path is resolved, so NUL opens even in a directory that does not
  // exist.
  if (std::optional<dos_names::Device> device = DeviceOf(path)) {
    OpenDevice(handles[slot], *device, open_mode::kReadWrite);
  } else {
    Location where;
    if (uint16_t code = Resolve(path, {.badName = dos_error::kPathNotFound, .write = true}, where))
      return code;
    int fd = -1;
    if (uint16_t code = CreateHostFile(where, bits, fd)) return code;
    handles[slot].emplace(OpenFile::Kind::kFile, fd, where.drive, open_mode::kReadWrite, 0);
    // Marks even an empty new file as written, so that Close dates it by the machine's clock.
    handles[slot]->written = true;
  }
  handle = static_cast<uint16_t>(slot);
  return 0;
}

uint16_t Dos::Impl::Open(std::string_view path, uint8_t mode, uint16_t& handle) {
  // The low three bits are the access and the others are ignored: 42h opens for reading and
  // writing. Refusing 3 to 7 also keeps the index into kFlags in range.
  uint8_t access = mode & 0x07;
  if (access > open_mode::kReadWrite) return dos_error::kInvalidAccess;
  int slot = FreeHandle();
  if (slot < 0) return dos_error::kTooManyOpenFiles;
  if (std::optional<dos_names::Device> device = DeviceOf(path)) {
    OpenDevice(handles[slot], *device, access);
  } else {
    Location where;
    if (uint16_t code = Resolve(path, {}, where)) return code;
    if (!where.Exists()) return dos_error::kFileNotFound;
    struct stat info;
    if (where.IsDirectory() || !where.Stat(info)) return dos_error::kAccessDenied;
    if (access != open_mode::kRead && (AttributesOf(where.Host(), false, info) & attr::kReadOnly)) {
      return dos_error::kAccessDenied;
    }
    constexpr int kFlags[] = {O_RDONLY, O_WRONLY, O_RDWR};
    int fd = where.Open(kFlags[access]);
    if (fd < 0) return dos_error::kAccessDenied;
    handles[slot].emplace(OpenFile::Kind::kFile, fd, where.drive, access, 0);
  }
  handle = static_cast<uint16_t>(slot);
  return 0;
}

uint16_t Dos::Impl::Close(uint16_t handle) {
  OpenFile* file = FileOf(handle);
  if (!file) return dos_error::kInvalidHandle;
  if (file->kind == OpenFile::Kind::kFile) {
    // A date set by the program wins over the time of the last write, and a file that was neither
    // written nor stamped keeps its date. This must come before the reset, which closes the
    // descriptor.
    if (file->stamp) {
      SetFdTime(file->fd, dos_time::ToUnix(*file->stamp));
    } else if (file->written) {
      SetFdTime(file->fd, MachineNow());
    }
  }
  handles[handle].reset();
  return 0;
}

uint16_t Dos::Impl::Read(uint16_t handle, void* buffer, uint16_t count, uint16_t& done) {
  done = 0;
  OpenFile* file = FileOf(handle);
  if (!file) return dos_error::kInvalidHandle;
  if (file->mode == open_mode::kWrite) return dos_error::kAccessDenied;
  if (file->kind == OpenFile::Kind::kPipe) {
    PipeBuffer& pipe = *file->pipe;
    // With 100 bytes in the pipe, 90 of them read, a request for 50 gives 10. An emptied pipe
    // gives 0 and no error, which a program takes as the end of the file.
    done = static_cast<uint16_t>(std::min<size_t>(count, pipe.bytes.size() - pipe.readAt));
    std::copy_n(pipe.bytes.data() + pipe.readAt, done, static_cast<char*>(buffer));
    pipe.readAt += done;
    return 0;
  }
  if (file->kind != OpenFile::Kind::kFile) return 0;  // the devices have nothing to read
  if (uint16_t code = CheckReady(file->drive, false)) return code;
  auto* bytes = static_cast<uint8_t*>(buffer);
  // The host may return less than asked before the end, so reading goes on until the count is met
  // or a read gives 0.
  while (done < count) {
    ssize_t got = read(file->fd, bytes + done, count - done);
    if (got < 0) return dos_error::kAccessDenied;
    if (got == 0) break;
    done += static_cast<uint16_t>(got);
  }
  return 0;
}

uint16_t Dos::Impl::Write(uint16_t handle, const void* buffer, uint16_t count, uint16_t& done) {
  done = 0;
  OpenFile* file = FileOf(handle);
  if (!file) return dos_error::kInvalidHandle;
  if (file->mode == open_mode::kRead) return dos_error::kAccessDenied;
  const auto* bytes = static_cast<const uint8_t*>(buffer);
  // Files and printers report their own `done`, as they can take less than asked; the other kinds
  // fall through to the end and count everything as written.
  switch (file->kind) {
    case OpenFile::Kind::kFile:
      return WriteFile(*file, bytes, count, done);
    case OpenFile::Kind::kPrinter:
      return WritePrinter(file->port, bytes, count, done);
    case OpenFile::Kind::kConsoleIn:
    case OpenFile::Kind::kConsoleOut:
      for (uint16_t i = 0; i < count; ++i) pc.video().Teletype(static_cast<char>(bytes[i]));
      break;
    case OpenFile::Kind::kPipe:
      file->pipe->bytes.append(static_cast<const char*>(buffer), count);
      break;
    case OpenFile::Kind::kAux:
    case OpenFile::Kind::kNull:
      break;
  }
  done = count;
  return 0;
}

uint16_t Dos::Impl::WriteFile(OpenFile& file, const uint8_t* data, uint16_t count, uint16_t& done) {
  // `put` cannot pass `count`, so it fits 16 bits again; it is handed on even with an error, as
  // part of the data may be in the file by then.
  uint64_t put = 0;
  const uint16_t code = PutIntoFile(
      file, count, put, [&](uint64_t at, uint64_t chunk) { return write(file.fd, data + at, chunk); });
  done = static_cast<uint16_t>(put);
  return code;
}

// The common path of WriteFile and CopyData. `put` is given the offset into the data and a chunk
// size; it must write at the file's position, move it on, and return like write(), with errno set
// on failure.
uint16_t Dos::Impl::PutIntoFile(OpenFile& file, uint64_t count, uint64_t& done, const FilePut& put) {
  done = 0;
  if (uint16_t code = CheckWritable(file.drive)) return code;
  file.written = true;
  off_t position = lseek(file.fd, 0, SEEK_CUR);
  // A write of nothing sets the end of the file where the file stands.
  if (count == 0) return ftruncate(file.fd, position) == 0 ? 0 : dos_error::kAccessDenied;
  DriveConfig& config = drives[file.drive].config;
  uint64_t allowed = count;
  const std::optional<uint64_t> capacity = Capacity(file.drive);
  if (struct stat info; capacity && fstat(file.fd, &info) == 0) {
    uint64_t used = UsedBytes(config.folder);
    // A folder can already hold more than the capacity; the inner minimum makes that no free space
    // instead of a wrapped huge number.
    uint64_t free = *capacity - std::min(*capacity, used);
    uint64_t size = static_cast<uint64_t>(info.st_size);
    // Overwriting existing bytes takes no space, so the limit is the file's size plus the free
    // space. Size 1000, free 200, position 900: the end is 1200 and a write of 500 is cut to 300.
    // A position beyond that limit becomes the end itself, which allows 0 rather than wrapping
    // below zero.
    uint64_t end = std::max<uint64_t>(size + free, static_cast<uint64_t>(position));
    allowed = std::min<uint64_t>(count, end - static_cast<uint64_t>(position));
  }
  uint16_t code = 0;
  while (done < allowed) {
    uint64_t chunk = allowed - done;
    // The count runs down with the bytes written. With 300 left, a write of 512 puts 300, then
    // meets the fault on the next round with `done` at 300. The setting is tested again inside and
    // after Retrying because it is read through a reference and may be gone by then.
    if (config.faultAfterBytes) {
      code = Retrying({file.drive, true, false}, [&]() -> std::optional<uint8_t> {
        if (config.faultAfterBytes && *config.faultAfterBytes == 0) return critical::kWriteFault;
        return std::nullopt;
      });
      if (code) break;
      if (config.faultAfterBytes) chunk = std::min(chunk, *config.faultAfterBytes);
    }
    ssize_t wrote = put(done, chunk);
    if (wrote <= 0) {
      if (wrote < 0 && errno != ENOSPC)
        code = dos_error::kAccessDenied;  // a full host disk is a short write too
      break;
    }
    done += static_cast<uint64_t>(wrote);
    if (config.faultAfterBytes) *config.faultAfterBytes -= static_cast<uint64_t>(wrote);
  }
  return code;
}

uint16_t Dos::Impl::CopyData(uint16_t from, uint16_t to, uint32_t count, uint32_t& done, bool& full) {
  done = 0;
  full = false;
  OpenFile* source = FileOf(from);
  OpenFile* target = FileOf(to);
  if (!source || !target) return dos_error::kInvalidHandle;
  if (source->mode == open_mode::kWrite || target->mode == open_mode::kRead) return dos_error::kAccessDenied;
  if (source->kind != OpenFile::Kind::kFile || target->kind != OpenFile::Kind::kFile) {
    return dos_error::kInvalidFunction;  // a device or a pipe: the caller reads and writes
  }
  if (uint16_t code = CheckReady(source->drive, false)) return code;
  // Must return here: in PutIntoFile a count of 0 would cut the target off at its position.
  if (count == 0) return 0;
  bool ended = false;
  uint64_t copied = 0;
  const uint16_t code = PutIntoFile(*target, count, copied, [&](uint64_t, uint64_t chunk) {
    ssize_t got = CopyRange(source->fd, target->fd, chunk);
    ended = got == 0;
    return got;
  });
  done = static_cast<uint32_t>(copied);
  // A short copy without an error has two causes. With 1000 bytes in the source and room for 600,
  // the target is full. With room for exactly 1000, the loop stops before a read gives 0, so
  // `ended` is still false and the source's position shows that everything fitted.
  if (code == 0 && done < count && !ended) full = !AtEnd(source->fd);
  return code;
}

uint16_t Dos::Impl::WritePrinter(int port, const uint8_t* data, uint16_t count, uint16_t& done) {
  uint16_t code = Retrying({0, true, true}, [&]() -> std::optional<uint8_t> {
    // The printer's state is asked for after a refusal, to choose the critical error; one that is
    // online but refused the data gives a write fault. `done` is then all or nothing.
    if (pc.printers().WriteDevice(port, data, count)) return std::nullopt;
    switch (pc.printers().State(port)) {
      case PrinterState::kOutOfPaper:
        return critical::kOutOfPaper;
      case PrinterState::kOffline:
        return critical::kNotReady;
      case PrinterState::kOnline:
        break;
    }
    return critical::kWriteFault;
  });
  done = code ? 0 : count;
  return code;
}

uint16_t Dos::Impl::Seek(uint16_t handle, uint8_t origin, int32_t offset, uint32_t& position) {
  OpenFile* file = FileOf(handle);
  if (!file) return dos_error::kInvalidHandle;
  if (origin > seek_origin::kEnd) return dos_error::kInvalidFunction;
  position = 0;
  if (file->kind != OpenFile::Kind::kFile) return 0;
  constexpr int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
  off_t at = lseek(file->fd, offset, kWhence[origin]);
  // The upper test turns away positions that the 32-bit result cannot hold, as in a host file over
  // 4 GB.
  if (at < 0 || at > UINT32_MAX) return dos_error::kInvalidFunction;  // before the start of the file
  position = static_cast<uint32_t>(at);
  return 0;
}

uint16_t Dos::Impl::GetFileTime(uint16_t handle, uint16_t& time, uint16_t& date) {
  OpenFile* file = FileOf(handle);
  if (!file) return dos_error::kInvalidHandle;
  dos_time::Stamp stamp = dos_time::FromUnix(MachineNow());  // a device is always "now"
  // A date set through this handle is not on the host file until Close, so it has to be looked at
  // before the host's own time.
  if (file->stamp) {
    stamp = *file->stamp;
  } else if (struct stat info; file->kind == OpenFile::Kind::kFile && fstat(file->fd, &info) == 0) {
    stamp = dos_time::FromUnix(info.st_mtime);
  }
  time = stamp.time;
  date = stamp.date;
  return 0;
}

uint16_t Dos::Impl::SetFileTime(uint16_t handle, uint16_t time, uint16_t date) {
  OpenFile* file = FileOf(handle);
  if (!file) return dos_error::kInvalidHandle;
  // Kept until Close, since later writes through the handle would move the host's time again.
  // Devices accept the call and ignore it.
  if (file->kind == OpenFile::Kind::kFile) file->stamp = dos_time::Stamp{time, date};
  return 0;
}

}  // namespace machine
