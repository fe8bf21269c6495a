// Directory entries: make and remove directories, delete and rename files, attributes, and making the
// host file behind a create.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <string>

#include "machine/dos/dos_impl.h"
#include "machine/pc.h"

namespace machine {

namespace {

constexpr uint8_t kKeptBits = attr::kHidden | attr::kSystem | attr::kArchive;
constexpr uint8_t kNeverSet = attr::kVolume | 0xC0;

bool IsReadOnlyFile(const Location& where) {
  struct stat info;
  return where.Stat(info) && !(info.st_mode & S_IWUSR);
}

// The host's write permission of a file's mode: all of it taken away for read-only, the owner's given
// back otherwise.
mode_t WithReadOnly(mode_t mode, bool readOnly) {
  mode &= 07777;
  return readOnly ? mode & ~(S_IWUSR | S_IWGRP | S_IWOTH) : mode | S_IWUSR;
}

bool SetReadOnly(const Location& where, bool readOnly) {
  dos_beneath::UniqueFd file(where.Open(O_PATH));
  struct stat info;
  if (!file.Valid() || fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  // A descriptor opened for its path alone is changed through its name in /proc, which is that file.
  const std::string name = "/proc/self/fd/" + std::to_string(file.Get());
  return chmod(name.c_str(), WithReadOnly(info.st_mode, readOnly)) == 0;
}

bool IsEmptyDirectory(const Location& where) {
  const int fd = where.Open(O_RDONLY | O_DIRECTORY);
  DIR* dir = fd < 0 ? nullptr : fdopendir(fd);
  if (!dir) {
    if (fd >= 0) close(fd);
    return false;
  }
  bool empty = true;
  while (const dirent* found = readdir(dir)) {
    const std::string_view name = found->d_name;
    if (name != "." && name != "..") {
      empty = false;
      break;
    }
  }
  closedir(dir);
  return empty;
}

// A rename that never replaces what is at the target, where the host's file system can tell.
bool RenameWithoutReplacing(int fromFolder, const std::string& from, int toFolder, const std::string& to) {
  if (renameat2(fromFolder, from.c_str(), toFolder, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  return errno == EINVAL && renameat(fromFolder, from.c_str(), toFolder, to.c_str()) == 0;
}

}  // namespace

int64_t Dos::Impl::MachineNow() {
  pc.SyncTicks();
  return dos_time::FromDateTime(pc.clock().Now());
}

uint16_t Dos::Impl::MakeDirectory(std::string_view path) {
  Location where;
  if (uint16_t code = Resolve(path, {.badName = dos_error::kPathNotFound, .write = true}, where)) return code;
  if (where.Exists() || where.IsDevice() || dos_folder::Occupied(where.folderFd.Get(), where.Name()) ||
      RootFull(where))
    return dos_error::kAccessDenied;
  if (uint16_t code = CheckWritable(where.drive)) return code;
  if (mkdirat(where.folderFd.Get(), where.Name().c_str(), 0777) != 0) return dos_error::kAccessDenied;
  folders.Added(where.At(), {where.Name(), where.Name(), true});
  struct timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(MachineNow()), 0}};
  utimensat(where.folderFd.Get(), where.Name().c_str(), times, AT_SYMLINK_NOFOLLOW);
  return 0;
}

uint16_t Dos::Impl::RemoveDirectory(std::string_view path) {
  Location where;
  if (uint16_t code = Resolve(path, {.badName = dos_error::kPathNotFound, .write = true}, where)) return code;
  if (where.IsRoot()) return dos_error::kAccessDenied;
  if (!where.IsDirectory()) return dos_error::kPathNotFound;
  if (where.DosPath() == drives[where.drive].currentDirectory) return dos_error::kCurrentDirectory;
  if (!IsEmptyDirectory(where)) return dos_error::kAccessDenied;
  if (uint16_t code = CheckWritable(where.drive)) return code;
  // A link to an empty directory goes itself, as its name was what DOS saw.
  if (unlinkat(where.folderFd.Get(), where.HostName().c_str(), where.entry->link ? 0 : AT_REMOVEDIR) != 0)
    return dos_error::kAccessDenied;
  folders.Removed(where.At(), where.Name());
  attributes.Forget(where.Host());
  return 0;
}

uint16_t Dos::Impl::Delete(std::string_view path) {
  Location where;
  if (uint16_t code = Resolve(path, {.write = true}, where)) return code;
  if (!where.Exists()) return dos_error::kFileNotFound;
  if (where.IsDirectory() || IsReadOnlyFile(where)) return dos_error::kAccessDenied;
  if (uint16_t code = CheckWritable(where.drive)) return code;
  if (unlinkat(where.folderFd.Get(), where.HostName().c_str(), 0) != 0) return dos_error::kAccessDenied;
  folders.Removed(where.At(), where.Name());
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
      dos_folder::Occupied(target.folderFd.Get(), target.Name())) {
    return dos_error::kAccessDenied;
  }
  // A directory is renamed where it is; it is not moved, and not while it holds the current directory.
  if (source.IsDirectory() &&
      (target.folder != source.folder || HoldsCurrentDirectory(source.drive, source.DosPath()))) {
    return dos_error::kAccessDenied;
  }
  if (target.folder != source.folder && RootFull(target)) return dos_error::kAccessDenied;
  if (uint16_t code = CheckWritable(source.drive)) return code;
  if (!RenameWithoutReplacing(source.folderFd.Get(), source.HostName(), target.folderFd.Get(), target.Name()))
    return dos_error::kAccessDenied;
  folders.Removed(source.At(), source.Name());
  folders.Added(target.At(), {target.Name(), target.Name(), source.entry->directory, source.entry->link});
  attributes.Move(source.Host(), target.Host());
  return 0;
}

uint16_t Dos::Impl::ReplaceFile(std::string_view temporary, std::string_view target) {
  Location source;
  if (uint16_t code = Resolve(temporary, {.write = true}, source)) return code;
  if (!source.Exists()) return dos_error::kFileNotFound;
  if (source.IsDirectory()) return dos_error::kAccessDenied;
  const uint16_t code = RenameOnto(source, target);
  if (code != 0 && unlinkat(source.folderFd.Get(), source.HostName().c_str(), 0) == 0) {
    folders.Removed(source.At(), source.Name());
    attributes.Forget(source.Host());
  }
  return code;
}

uint16_t Dos::Impl::RenameOnto(const Location& source, std::string_view path) {
  Location target;
  if (uint16_t code = Resolve(path, {.badName = dos_error::kPathNotFound, .write = true}, target))
    return code;
  if (target.drive != source.drive) return dos_error::kNotSameDevice;
  struct stat old {};
  const bool replacing = target.entry && target.Stat(old);
  // Something the drive does not show under that name (a link out, a socket) is not replaced either.
  if (target.IsRoot() || target.IsDevice() || target.IsDirectory() ||
      (target.entry ? replacing && !(old.st_mode & S_IWUSR)
                    : dos_folder::Occupied(target.folderFd.Get(), target.Name()))) {
    return dos_error::kAccessDenied;
  }
  if (!target.entry && target.folder != source.folder && RootFull(target)) return dos_error::kAccessDenied;
  if (uint16_t code = CheckWritable(source.drive)) return code;
  // The new contents keep the old file's permissions: a private file does not become readable by all.
  if (replacing && fchmodat(source.folderFd.Get(), source.HostName().c_str(), old.st_mode & 07777, 0) != 0)
    return dos_error::kAccessDenied;
  if (renameat(source.folderFd.Get(), source.HostName().c_str(), target.folderFd.Get(),
               target.HostName().c_str()) != 0) {
    return errno == ENOENT ? dos_error::kPathNotFound : dos_error::kAccessDenied;
  }
  // The target keeps the name it showed; a link there was replaced by the file itself.
  folders.Removed(source.At(), source.Name());
  if (target.entry) folders.Removed(target.At(), target.Name());
  folders.Added(target.At(), {target.HostName(), target.Name(), false, source.entry->link});
  attributes.Forget(target.Host());
  attributes.Move(source.Host(), target.Host());
  return 0;
}

uint16_t Dos::Impl::GetAttributes(std::string_view path, uint16_t& bits) {
  Location where;
  if (uint16_t code = Resolve(path, {}, where)) return code;
  // A name taken by what the drive does not show (a link out of it, a socket) is refused, not missing.
  if (!where.IsRoot() && !where.entry && dos_folder::Occupied(where.folderFd.Get(), where.Name()))
    return dos_error::kAccessDenied;
  struct stat info;
  if (!where.entry || !where.Stat(info)) return dos_error::kFileNotFound;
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
    if (!where[i].Exists() || !where[i].Stat(info[i])) return 0;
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
    if (!SetReadOnly(where, bits & attr::kReadOnly)) return dos_error::kAccessDenied;
    attributes.Set(where.Host(), false, bits & kKeptBits);
  }
  return 0;
}

uint16_t Dos::Impl::CreateHostFile(const Location& where, uint8_t bits, int& fd) {
  if ((bits & (kNeverSet | attr::kDirectory)) || where.IsRoot() || where.IsDevice())
    return dos_error::kAccessDenied;
  if (where.entry ? where.entry->directory || IsReadOnlyFile(where)
                  : dos_folder::Occupied(where.folderFd.Get(), where.Name()) || RootFull(where)) {
    return dos_error::kAccessDenied;
  }
  if (uint16_t code = CheckWritable(where.drive)) return code;
  // A new file is made in its folder and never through a link, so nothing outside the drive can be made.
  fd = where.entry ? where.Open(O_RDWR | O_TRUNC)
                   : openat(where.folderFd.Get(), where.Name().c_str(),
                            O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return dos_error::kAccessDenied;
  if (!where.entry) folders.Added(where.At(), {where.Name(), where.Name()});
  if (struct stat info; (bits & attr::kReadOnly) && fstat(fd, &info) == 0)
    fchmod(fd, WithReadOnly(info.st_mode, true));
  attributes.Set(where.Host(), false, (bits & (attr::kHidden | attr::kSystem)) | attr::kArchive);
  return 0;
}

}  // namespace machine
