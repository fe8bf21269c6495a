// Host paths resolved by the kernel beneath a drive's folder: no "..", link or concurrent change of the
// host folder leads outside it. openat2 with RESOLVE_BENEATH does it; where the kernel lacks it (ENOSYS,
// or EPERM from a sandbox) a walk of openat calls, one name at a time and never following a link
// blindly, does the same. Links inside the drive are followed, also absolute ones that point into it.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <string_view>

namespace machine::dos_beneath {

// A host descriptor, closed when it goes.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.Release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept;
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd();

  int Get() const { return fd_; }
  bool Valid() const { return fd_ >= 0; }
  int Release();

 private:
  int fd_ = -1;
};

// A host descriptor that several holders share, closed when the last one goes.
class SharedFd {
 public:
  SharedFd() = default;
  explicit SharedFd(int fd) : fd_(fd < 0 ? nullptr : std::make_shared<const UniqueFd>(fd)) {}

  int Get() const { return fd_ ? fd_->Get() : -1; }
  bool Valid() const { return fd_ != nullptr; }

 private:
  std::shared_ptr<const UniqueFd> fd_;
};

// A drive's folder, open, with what a resolution beneath it needs.
struct Root {
  int fd = -1;            // the folder (O_PATH)
  std::string canonical;  // its canonical host path, for absolute links that point into it
  bool walkOnly = false;  // resolve by the walk even where the kernel has openat2 (for tests)
};

// Opens `relative` (host names joined by "/", empty for the folder itself) beneath the root with open(2)
// flags and mode; -1 with errno set when it cannot (EXDEV for a way out).
int Open(const Root& root, std::string_view relative, int flags, mode_t mode = 0);

// Opens the folder `relative` beneath the root for reading its entries, or, where the host does not let
// it be read, for looking up names in it alone; -1 with errno set when it cannot.
int OpenFolder(const Root& root, std::string_view relative);

// A host path beneath a folder with one more name: "SUB" and "X.TXT" give "SUB/X.TXT".
std::string Join(std::string_view folder, std::string_view name);

}  // namespace machine::dos_beneath
