// The machine's own walk of a directory tree, for the tree scanners. A directory is opened from the one
// above it by its host name alone, never through a link, and listed through the folder cache, so the
// names are those a find shows and an unchanged folder is not read again. Links are left out: whatever
// a link leads to inside the drive is reached by its own path, under its own name.
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "machine/dos/dos_impl.h"

namespace machine {

namespace {

class DirectoryWalk {
 public:
  DirectoryWalk(dos_folder::FolderCache& folders, const Location& top, const DirectoryVisitor& visit)
      : folders_(folders), top_(top), visit_(visit) {}

  // Visits the directory open as `fd` (beneath the drive's folder at `relative`), then goes into the
  // subdirectories the visitor leaves.
  void Visit(dos_beneath::UniqueFd fd, const std::string& relative, std::string path, size_t dosLength) {
    struct stat status;
    if (!fd.Valid() || fstat(fd.Get(), &status) != 0) return;
    const std::shared_ptr<const dos_folder::NameMap> names =
        folders_.Names({top_.drive, &top_.root, fd.Get(), relative, &status});
    WalkedDirectory walked{
        std::move(path), static_cast<uint64_t>(status.st_dev), static_cast<uint64_t>(status.st_ino), {}};
    for (uint32_t index : names->Order()) {
      const dos_folder::Entry& entry = names->entries[index];
      if (entry.directory && !entry.link) walked.subdirectories.push_back(entry.name);
    }
    if (!visit_(walked)) return;
    for (const std::string& name : walked.subdirectories) {
      const dos_folder::Entry* entry = names->Find(name);
      // A DOS path holds "\" and the name; deeper than a current directory may be is out of reach.
      const size_t length = dosLength + (dosLength == 0 ? 0 : 1) + name.size();
      if (!entry || !entry->directory || entry->link || length > dos_limits::kDirectoryLength) continue;
      const std::string childRelative = dos_beneath::Join(relative, entry->hostName);
      const std::string childPath = walked.path + (dosLength == 0 ? "" : "\\") + name;
      Visit(OpenChild(fd.Get(), entry->hostName), childRelative, childPath, length);
    }
  }

 private:
  // A directory swapped for a link since the listing is not opened.
  static dos_beneath::UniqueFd OpenChild(int folder, const std::string& hostName) {
    constexpr int kFlags = O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    int fd = openat(folder, hostName.c_str(), O_RDONLY | kFlags);
    // A directory the host will not let be read is still there, with nothing to show.
    if (fd < 0 && errno == EACCES) fd = openat(folder, hostName.c_str(), O_PATH | kFlags);
    return dos_beneath::UniqueFd(fd);
  }

  dos_folder::FolderCache& folders_;
  const Location& top_;
  const DirectoryVisitor& visit_;
};

}  // namespace

uint16_t Dos::Impl::WalkDirectories(std::string_view top, const DirectoryVisitor& visit) {
  Location where;
  if (uint16_t code = Resolve(top, {.badName = dos_error::kPathNotFound}, where)) return code;
  if (!where.IsDirectory()) return dos_error::kPathNotFound;
  const std::string dosPath = where.DosPath();
  const std::string path = std::string(1, static_cast<char>('A' + where.drive)) + ":\\" + dosPath;
  const std::string relative = where.Relative();
  dos_beneath::UniqueFd fd(dos_beneath::OpenFolder(where.root, relative));
  if (!fd.Valid()) return errno == EACCES ? dos_error::kAccessDenied : dos_error::kPathNotFound;
  DirectoryWalk(folders, where, visit).Visit(std::move(fd), relative, path, dosPath.size());
  return 0;
}

}  // namespace machine
