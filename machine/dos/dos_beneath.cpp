/*
 * Opens host paths so that the result stays beneath a root descriptor. A request goes to openat2
 * first, unless the root asks for the walk, and falls back to a walk in user space on certain
 * errors. The walk keeps a queue of names still to visit and a stack of open folders. A link's
 * target is pushed onto the front of the queue, so its names pass the same checks as the caller's.
 * Failures are reported as -1 with errno set.
 */
#include "machine/dos/dos_beneath.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <deque>
#include <vector>

namespace machine::dos_beneath {

namespace {

constexpr int kMostLinks = 40;  // as many as the kernel follows in one path
constexpr int kRaceRetries = 8;

// Empty parts vanish, so "/A//B/" gives "A" and "B", and an empty path gives no names.
std::deque<std::string> Split(std::string_view path) {
  std::deque<std::string> names;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    if (slash > start) names.emplace_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return names;
}

int OpenAt2(int folder, std::string_view relative, int flags, mode_t mode) {
  open_how how{};
  how.flags = static_cast<uint64_t>(flags | O_CLOEXEC);
  // Unlike open, openat2 rejects a non-zero mode when nothing can be created.
  how.mode = (flags & O_CREAT) ? mode : 0;
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
  // The kernel refuses an empty path, so the folder itself is asked for as ".".
  const std::string path = relative.empty() ? std::string(".") : std::string(relative);
  long fd = -1;
  // The kernel answers EAGAIN when a rename elsewhere raced the lookup; it is safe to ask again.
  for (int attempt = 0; attempt < kRaceRetries; ++attempt) {
    fd = syscall(SYS_openat2, folder, path.c_str(), &how, sizeof how);
    if (fd >= 0 || (errno != EAGAIN && errno != EINTR)) break;
  }
  return static_cast<int>(fd);
}

bool IsLink(int folder, const std::string& name) {
  struct stat info;
  return fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode);
}

// The walk: one openat per name from a folder already open, links read and resolved here.
class Walk {
 public:
  Walk(const Root& root, int flags, mode_t mode) : root_(root), flags_(flags | O_CLOEXEC), mode_(mode) {}

  int Open(std::string_view relative) {
    pending_ = Split(relative);
    int links = 0;
    while (!pending_.empty()) {
      const std::string name = std::move(pending_.front());
      pending_.pop_front();
      if (name == "." || name == "..") {
        if (name == ".." && !Up()) return -1;
        // A path ending in "." or ".." names the folder now current, which still has to be opened
        // with the caller's flags.
        if (pending_.empty()) return OpenHere();
        continue;
      }
      const bool last = pending_.empty();
      // Folders on the way need only O_PATH. With O_NOFOLLOW a link is either opened as itself or
      // refused with ELOOP or ENOTDIR, depending on the flags, so both outcomes are checked for a
      // link below.
      const int fd = openat(Current(), name.c_str(),
                            last ? flags_ | O_NOFOLLOW : O_PATH | O_NOFOLLOW | O_CLOEXEC, mode_);
      bool link = false;
      if (fd >= 0) {
        struct stat info;
        if (fstat(fd, &info) != 0) {
          close(fd);
          return -1;
        }
        link = S_ISLNK(info.st_mode);
        if (!link && last) return fd;
        if (!link && !S_ISDIR(info.st_mode)) {
          close(fd);
          errno = ENOTDIR;
          return -1;
        }
        if (!link) {
          folders_.emplace_back(fd);
          continue;
        }
        close(fd);
      } else if ((errno != ELOOP && errno != ENOTDIR) || !IsLink(Current(), name)) {
        return -1;
      }
      // The count covers the whole path, which ends a cycle such as two links naming each other.
      if (++links > kMostLinks) {
        errno = ELOOP;
        return -1;
      }
      if (!Follow(name)) return -1;
      if (pending_.empty()) return OpenHere();
    }
    return OpenHere();
  }

 private:
  int Current() const { return folders_.empty() ? root_.fd : folders_.back().Get(); }
  int OpenHere() const { return openat(Current(), ".", flags_, mode_); }

  bool Up() {
    if (folders_.empty()) {
      errno = EXDEV;
      return false;
    }
    // Going up drops the last descriptor and returns to the one held before it. The host is never
    // asked for "..", so a folder moved meanwhile cannot lead elsewhere.
    folders_.pop_back();
    return true;
  }

  // Puts the target of the link `name` in the current folder before the names still to walk.
  bool Follow(const std::string& name) {
    char buffer[PATH_MAX];
    const ssize_t length = readlinkat(Current(), name.c_str(), buffer, sizeof buffer);
    if (length < 0) return false;
    std::string target(buffer, static_cast<size_t>(length));
    if (target.starts_with('/')) {
      // With the root at "/srv/c", the target "/srv/c/A/B" passes and leaves "/A/B", while
      // "/srv/c2/A" is refused because of the slash.
      const std::string prefix = root_.canonical == "/" ? "/" : root_.canonical + "/";
      if (target != root_.canonical && !target.starts_with(prefix)) {
        errno = EXDEV;
        return false;
      }
      target.erase(0, root_.canonical.size());
      // An absolute target counts from the root, a relative one from the folder that holds the
      // link.
      folders_.clear();
    }
    std::deque<std::string> names = Split(target);
    // For "L/F" with L pointing to "X/Y", the queue holding "F" becomes "X", "Y", "F".
    pending_.insert(pending_.begin(), names.begin(), names.end());
    return true;
  }

  const Root& root_;
  int flags_;
  mode_t mode_;
  std::vector<UniqueFd> folders_;  // the folders walked into, below the root
  std::deque<std::string> pending_;
};

}  // namespace

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    // Release empties the source, so just one of the two objects closes the descriptor.
    fd_ = other.Release();
  }
  return *this;
}

UniqueFd::~UniqueFd() {
  if (fd_ >= 0) close(fd_);
}

int UniqueFd::Release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

std::string Join(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (!path.empty()) path += '/';
  path += name;
  return path;
}

int OpenFolder(const Root& root, std::string_view relative) {
  const int fd = Open(root, relative, O_RDONLY | O_DIRECTORY);
  // O_PATH needs no read permission on the folder itself. Errors other than EACCES are returned
  // from the first attempt.
  return fd >= 0 || errno != EACCES ? fd : Open(root, relative, O_PATH | O_DIRECTORY);
}

int Open(const Root& root, std::string_view relative, int flags, mode_t mode) {
  if (!root.walkOnly) {
    const int fd = OpenAt2(root.fd, relative, flags, mode);
    if (fd >= 0) return fd;
    // The kernel refuses absolute links beneath a folder (EXDEV); the walk takes those that point into it.
    if (errno != ENOSYS && errno != EPERM && errno != EXDEV) return -1;
  }
  return Walk(root, flags, mode).Open(relative);
}

}  // namespace machine::dos_beneath
