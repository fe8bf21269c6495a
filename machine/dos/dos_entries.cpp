// Directory entries: make and remove directories, delete and rename files, attributes, and making the
// host file behind a create.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>

#include "machine/dos/dos_impl.h"
#include "machine/pc.h"

namespace fs = std::filesystem;

namespace machine {

namespace {

constexpr uint8_t kKeptBits = attr::kHidden | attr::kSystem | attr::kArchive;
constexpr uint8_t kNeverSet = attr::kVolume | 0xC0;

bool IsReadOnlyFile(const fs::path& host) {
  struct stat info;
  return stat(host.c_str(), &info) == 0 && !(info.st_mode & S_IWUSR);
}

bool SetReadOnly(const fs::path& host, bool readOnly) {
  std::error_code ec;
  fs::perms write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  if (readOnly) {
    fs::permissions(host, write, fs::perm_options::remove, ec);
  } else {
    fs::permissions(host, fs::perms::owner_write, fs::perm_options::add, ec);
  }
  return !ec;
}

void SetHostTime(const fs::path& host, int64_t seconds) {
  struct timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(seconds), 0}};
  utimensat(AT_FDCWD, host.c_str(), times, 0);
}

}  // namespace

int64_t Dos::Impl::MachineNow() {
  pc.SyncTicks();
  return dos_time::FromDateTime(pc.clock().Now());
}

uint16_t Dos::Impl::MakeDirectory(std::string_view path) {
  Location where;
  if (uint16_t code = Resolve(path, {.badName = dos_error::kPathNotFound, .write = true}, where)) return code;
  if (where.Exists() || where.IsDevice() || dos_folder::Occupied(where.folder, where.Name()))
    return dos_error::kAccessDenied;
  if (uint16_t code = CheckWritable(where.drive)) return code;
  std::error_code ec;
  if (!fs::create_directory(where.Host(), ec)) return dos_error::kAccessDenied;
  SetHostTime(where.Host(), MachineNow());
  return 0;
}

uint16_t Dos::Impl::RemoveDirectory(std::string_view path) {
  Location where;
  if (uint16_t code = Resolve(path, {.badName = dos_error::kPathNotFound, .write = true}, where)) return code;
  if (where.IsRoot()) return dos_error::kAccessDenied;
  if (!where.IsDirectory()) return dos_error::kPathNotFound;
  if (where.DosPath() == drives[where.drive].currentDirectory) return dos_error::kCurrentDirectory;
  std::error_code ec;
  if (!fs::is_empty(where.Host(), ec) || ec) return dos_error::kAccessDenied;
  if (uint16_t code = CheckWritable(where.drive)) return code;
  if (!fs::remove(where.Host(), ec)) return dos_error::kAccessDenied;
  attributes.Forget(where.Host());
  return 0;
}

uint16_t Dos::Impl::Delete(std::string_view path) {
  Location where;
  if (uint16_t code = Resolve(path, {.write = true}, where)) return code;
  if (!where.Exists()) return dos_error::kFileNotFound;
  if (where.IsDirectory() || IsReadOnlyFile(where.Host())) return dos_error::kAccessDenied;
  if (uint16_t code = CheckWritable(where.drive)) return code;
  std::error_code ec;
  if (!fs::remove(where.Host(), ec)) return dos_error::kAccessDenied;
  attributes.Forget(where.Host());
  return 0;
}

uint16_t Dos::Impl::Rename(std::string_view from, std::string_view to) {
  Location source, target;
  if (uint16_t code = Resolve(from, {.write = true}, source)) return code;
  if (!source.Exists()) return dos_error::kFileNotFound;
  if (uint16_t code = Resolve(to, {.badName = dos_error::kAccessDenied, .write = true}, target)) return code;
  if (target.drive != source.drive) return dos_error::kNotSameDevice;
  if (source.IsRoot() || target.IsRoot() || target.Exists() || target.IsDevice() ||
      dos_folder::Occupied(target.folder, target.Name())) {
    return dos_error::kAccessDenied;
  }
  // A directory is renamed where it is; it is not moved, and not while it holds the current directory.
  if (source.IsDirectory() &&
      (target.folder != source.folder || HoldsCurrentDirectory(source.drive, source.DosPath()))) {
    return dos_error::kAccessDenied;
  }
  if (uint16_t code = CheckWritable(source.drive)) return code;
  std::error_code ec;
  fs::rename(source.Host(), target.Host(), ec);
  if (ec) return dos_error::kAccessDenied;
  attributes.Move(source.Host(), target.Host());
  return 0;
}

uint16_t Dos::Impl::ReplaceFile(std::string_view temporary, std::string_view target) {
  Location source;
  if (uint16_t code = Resolve(temporary, {.write = true}, source)) return code;
  if (!source.Exists()) return dos_error::kFileNotFound;
  if (source.IsDirectory()) return dos_error::kAccessDenied;
  const uint16_t code = RenameOnto(source, target);
  if (code != 0 && unlink(source.Host().c_str()) == 0) attributes.Forget(source.Host());
  return code;
}

uint16_t Dos::Impl::RenameOnto(const Location& source, std::string_view path) {
  Location target;
  if (uint16_t code = Resolve(path, {.badName = dos_error::kPathNotFound, .write = true}, target))
    return code;
  if (target.drive != source.drive) return dos_error::kNotSameDevice;
  // Something the drive does not show under that name (a link out, a socket) is not replaced either.
  if (target.IsRoot() || target.IsDevice() || target.IsDirectory() ||
      (target.entry ? IsReadOnlyFile(target.Host()) : dos_folder::Occupied(target.folder, target.Name()))) {
    return dos_error::kAccessDenied;
  }
  if (uint16_t code = CheckWritable(source.drive)) return code;
  if (rename(source.Host().c_str(), target.Host().c_str()) != 0) {
    return errno == ENOENT ? dos_error::kPathNotFound : dos_error::kAccessDenied;
  }
  attributes.Forget(target.Host());
  attributes.Move(source.Host(), target.Host());
  return 0;
}

uint16_t Dos::Impl::GetAttributes(std::string_view path, uint16_t& bits) {
  Location where;
  if (uint16_t code = Resolve(path, {}, where)) return code;
  struct stat info;
  if (!where.entry || stat(where.Host().c_str(), &info) != 0) return dos_error::kFileNotFound;
  bits = AttributesOf(where.Host(), where.entry->directory, info);
  return 0;
}

uint16_t Dos::Impl::SameFile(std::string_view a, std::string_view b, bool& same) {
  same = false;
  // A question, not an access: a drive that is not ready answers with its error and no prompt.
  std::array<Location, 2> where;
  if (uint16_t code = Resolve(a, {.critical = false}, where[0])) return code;
  if (uint16_t code = Resolve(b, {.critical = false}, where[1])) return code;
  std::array<struct stat, 2> info;
  for (size_t i = 0; i < where.size(); ++i) {
    if (!where[i].Exists() || stat(where[i].Host().c_str(), &info[i]) != 0) return 0;
  }
  same = info[0].st_dev == info[1].st_dev && info[0].st_ino == info[1].st_ino;
  return 0;
}

uint16_t Dos::Impl::SetAttributes(std::string_view path, uint16_t bits) {
  Location where;
  if (uint16_t code = Resolve(path, {.write = true}, where)) return code;
  if (!where.entry) return dos_error::kFileNotFound;
  bool directory = where.entry->directory;
  if ((bits & kNeverSet) || bits > 0xFF || ((bits & attr::kDirectory) && !directory)) {
    return dos_error::kAccessDenied;
  }
  if (uint16_t code = CheckWritable(where.drive)) return code;
  if (directory) {
    attributes.Set(where.Host(), true, bits & (kKeptBits | attr::kReadOnly));
  } else {
    if (!SetReadOnly(where.Host(), bits & attr::kReadOnly)) return dos_error::kAccessDenied;
    attributes.Set(where.Host(), false, bits & kKeptBits);
  }
  return 0;
}

uint16_t Dos::Impl::CreateHostFile(const Location& where, uint8_t bits, int& fd) {
  if ((bits & (kNeverSet | attr::kDirectory)) || where.IsRoot() || where.IsDevice())
    return dos_error::kAccessDenied;
  if (where.entry ? where.entry->directory || IsReadOnlyFile(where.Host())
                  : dos_folder::Occupied(where.folder, where.Name())) {
    return dos_error::kAccessDenied;
  }
  if (uint16_t code = CheckWritable(where.drive)) return code;
  // A new file never follows a link, so nothing outside the drive can be made through one.
  int flags = O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC | (where.entry ? 0 : O_EXCL | O_NOFOLLOW);
  fd = open(where.Host().c_str(), flags, 0666);
  if (fd < 0) return dos_error::kAccessDenied;
  if (bits & attr::kReadOnly) SetReadOnly(where.Host(), true);
  attributes.Set(where.Host(), false, (bits & (attr::kHidden | attr::kSystem)) | attr::kArchive);
  return 0;
}

}  // namespace machine
