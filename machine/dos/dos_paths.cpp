// DOS paths to host paths: the drive letter, the current directory, "." and "..", both separators, names
// cut to 8.3 and looked up by their shown names, without ever leaving the drive's folder.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "machine/dos/dos_impl.h"
#include "machine/dos/dos_names.h"

namespace fs = std::filesystem;

namespace machine {

namespace {

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

// Empty pieces are kept: "A\\B" with two separators gives "A", "" and "B", and an empty text gives
// one empty piece. The pieces point into `text`, which must outlive them.
std::vector<std::string_view> Split(std::string_view text) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || IsSeparator(text[i])) {
      pieces.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return pieces;
}

}  // namespace

bool SearchDenied(int folder) {
  // Asks with the effective user, whose rights count when files are opened. Other errors than
  // EACCES give false, so callers then report the name as missing.
  return faccessat(folder, ".", X_OK, AT_EACCESS) != 0 && errno == EACCES;
}

fs::path Location::Host() const {
  return IsRoot() ? folder : folder / HostName();
}

std::string Location::Relative() const {
  return IsRoot() ? relative : dos_beneath::Join(relative, HostName());
}

// Resolves from the drive's folder down rather than from `folderFd`, so the limits of `root` apply
// to the whole way, links included.
int Location::Open(int flags, mode_t mode) const {
  return dos_beneath::Open(root, Relative(), flags, mode);
}

bool Location::Stat(struct stat& info) const {
  if (IsRoot()) return fstat(rootFd.Get(), &info) == 0;
  // An entry not known as a link is looked at without following it: should the host put a link
  // there meanwhile, the link's own status comes back, not that of a target outside the drive. A
  // known link is opened beneath the drive's folder to reach its target.
  if (!entry || !entry->link)
    return fstatat(folderFd.Get(), HostName().c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
  dos_beneath::UniqueFd target(Open(O_PATH));
  return target.Valid() && fstat(target.Get(), &info) == 0;
}

bool Location::IsDevice() const {
  return !IsRoot() && dos_names::DeviceNamed(Name()).has_value();
}

std::string Location::DosPath() const {
  std::string path;
  for (const std::string& part : parts) path += (path.empty() ? "" : "\\") + part;
  return path;
}

DriveState* Dos::Impl::Mapped(int drive) {
  if (drive < 0 || drive >= dos_limits::kDrives || !drives[drive].mapped) return nullptr;
  return &drives[drive];
}

bool Dos::Impl::Ready(int drive) {
  DriveState* state = Mapped(drive);
  if (!state || state->config.folder.empty()) return false;
  // Looked at once in a call.
  if (state->readyIn == callsEnded + 1 && state->rootOf == state->config.folder) return true;
  struct stat info;
  if (stat(state->config.folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
  // OpenRoot compares this identity with that of the folder it holds open, which shows when
  // another folder has taken the same path.
  state->seenId = {info.st_dev, info.st_ino};
  // The look is remembered only if the open root belongs to this mapping; after a drive is mapped
  // anew, each call looks again until OpenRoot has opened it.
  if (state->rootOf == state->config.folder) state->readyIn = callsEnded + 1;
  return true;
}

int Dos::Impl::DriveOfByte(uint8_t drive) {
  // Byte 3 gives drive 2, which is C. Bytes beyond the last drive need no check here, as Mapped
  // refuses them.
  int number = drive == 0 ? currentDrive : drive - 1;
  return Mapped(number) ? number : -1;
}

bool Dos::Impl::HoldsCurrentDirectory(int drive, const std::string& dosPath) const {
  const std::string& current = drives[drive].currentDirectory;
  // The "\" after the prefix matters: "ORBA" holds "ORBA\SUB" but not "ORBAX". Both paths must be
  // in shown names, since case counts, and `drive` must be a valid index.
  return current == dosPath ||
         (current.size() > dosPath.size() && current.starts_with(dosPath) && current[dosPath.size()] == '\\');
}

bool Dos::Impl::OpenRoot(DriveState& state) {
  if (state.root.Valid() && state.rootOf == state.config.folder && state.rootId == state.seenId) return true;
  state.root = dos_beneath::SharedFd(open(state.config.folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  struct stat info;
  if (!state.root.Valid() || fstat(state.root.Get(), &info) != 0) {
    // Forgetting descriptor and path together makes the next call open the folder afresh.
    state.root = {};
    state.rootOf.clear();
    return false;
  }
  state.rootOf = state.config.folder;
  // Taken from the open descriptor, not from the path, so both identities describe the folder
  // really held.
  state.rootId = state.seenId = {info.st_dev, info.st_ino};
  state.readyIn = callsEnded + 1;
  return true;
}

// Works in two stages: the text becomes a list of 8.3 parts without a look at the host, then each
// part but the last is looked up and opened as a folder. On a failure `where` may be partly filled
// and must not be used.
uint16_t Dos::Impl::Resolve(std::string_view path, const PathRules& rules, Location& where) {
  where = {};
  if (path.empty()) return rules.badName;
  int drive = currentDrive;
  if (path.size() >= 2 && path[1] == ':') {
    char letter = dos_names::UpperAscii(path.substr(0, 1))[0];
    if (letter < 'A' || letter > 'Z') return dos_error::kInvalidDrive;
    drive = letter - 'A';
    path.remove_prefix(2);
  }
  DriveState* state = Mapped(drive);
  if (!state) return dos_error::kInvalidDrive;
  // Asked before CheckReady, so that a caller that wants no critical error gets a plain path error
  // instead.
  if (!rules.critical && !Ready(drive)) return dos_error::kPathNotFound;
  if (uint16_t code = CheckReady(drive, rules.write)) return code;

  std::vector<std::string> parts;
  if (!path.empty() && IsSeparator(path[0])) {
    path.remove_prefix(1);
  } else if (!state->currentDirectory.empty()) {
    // With ORBA current, "C:SUB" becomes ORBA\SUB and "C:\SUB" just SUB. An empty current
    // directory is left out because Split would make an empty part of it.
    for (std::string_view part : Split(state->currentDirectory)) parts.emplace_back(part);
  }
  // Empty pieces at the end are dropped, so "SUB\" means SUB; one in the middle is refused below
  // as an empty name.
  std::vector<std::string_view> pieces = Split(path);
  while (!pieces.empty() && pieces.back().empty()) pieces.pop_back();
  for (size_t i = 0; i < pieces.size(); ++i) {
    bool last = i + 1 == pieces.size();
    if (pieces[i] == ".") continue;
    if (pieces[i] == "..") {
      // This works on the text alone: "NOSUCH\..\SUB" leads to SUB whether or not NOSUCH exists.
      if (!parts.empty()) parts.pop_back();  // ".." at the root stays at the root
      continue;
    }
    std::optional<std::string> name = dos_names::CutTo83(pieces[i], rules.wildcards && last);
    if (!name) return last ? rules.badName : dos_error::kPathNotFound;
    parts.push_back(std::move(*name));
  }

  std::error_code ec;
  where.drive = drive;
  where.folder = state->config.folder;
  // Worked out again only when the drive is mapped to another folder or the last attempt failed.
  if (state->canonicalOf != state->config.folder || state->canonical.empty()) {
    state->canonical = fs::canonical(state->config.folder, ec).string();
    state->canonicalOf = ec ? fs::path() : state->config.folder;
  }
  if (ec) return dos_error::kPathNotFound;
  if (!OpenRoot(*state)) return dos_error::kPathNotFound;
  where.root.canonical = state->canonical;
  where.root.walkOnly = resolveByWalk;
  where.rootFd = where.folderFd = state->root;
  where.root.fd = where.rootFd.Get();
  // Each directory is looked up by its shown name, then opened by the kernel beneath the drive's folder:
  // whatever the host does meanwhile, nothing outside it is reached. A directory on the way that only
  // names are looked up in stays open while the folder above it is unchanged; the folder that holds the
  // last part is opened each time.
  std::vector<DriveState::OpenFolder>& open = state->openFolders;
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    uint64_t above = 0;
    std::optional<dos_folder::Entry> entry = folders.Find(where.At(), parts[i], &above);
    if (!entry || !entry->directory)
      return SearchDenied(where.folderFd.Get()) ? dos_error::kAccessDenied : dos_error::kPathNotFound;
    where.relative = dos_beneath::Join(where.relative, entry->hostName);
    where.folder /= entry->hostName;
    // For ORBA\SUB\X.TXT, ORBA is on the way and may be reused, while SUB holds the last part and
    // is opened anew. An `above` of 0 rules out both reusing and keeping a descriptor.
    const bool onTheWay = i + 2 < parts.size();
    if (onTheWay && i < open.size() && above != 0 && open[i].above == above &&
        open[i].relative == where.relative) {
      where.folderFd = open[i].fd;
      continue;
    }
    if (watchResolveSteps) watchResolveSteps(where.relative);
    where.folderFd = dos_beneath::SharedFd(dos_beneath::OpenFolder(where.root, where.relative));
    if (!where.folderFd.Valid()) return errno == EACCES ? dos_error::kAccessDenied : dos_error::kPathNotFound;
    if (onTheWay && above != 0) {
      // Slots of deeper levels may now belong to another path; they do no harm, as each is
      // compared by path and version before use.
      if (open.size() <= i) open.resize(i + 1);
      open[i] = {where.relative, above, where.folderFd};
    }
  }
  where.parts = std::move(parts);
  // A pattern names no single entry, so `entry` stays empty and the caller lists the folder
  // itself.
  if (where.IsRoot() || dos_names::HasWildcards(where.Name())) return 0;
  where.entry = folders.Find(where.At(), where.Name());
  // What a folder the host will not search holds is unknown, not missing (a search with wildcards
  // asks when it finds nothing).
  if (!where.entry && SearchDenied(where.folderFd.Get())) return dos_error::kAccessDenied;
  // A missing last part is no failure here, since a caller may be about to create it; those that
  // need it there must ask `Exists()`.
  return 0;
}

uint16_t Dos::Impl::CurrentFolder(int drive, bool write, Location& where) {
  // A drive letter and colon alone resolve to the current directory, which the host may have
  // removed or replaced by a file since it was set; hence the check below.
  PathRules rules{dos_error::kPathNotFound, false, write};
  if (uint16_t code = Resolve(std::string(1, static_cast<char>('A' + drive)) + ":", rules, where))
    return code;
  return where.IsDirectory() ? 0 : dos_error::kPathNotFound;
}

uint8_t Dos::Impl::AttributesOf(const fs::path& host, bool directory, const struct stat& info) const {
  return AttributesOf(attributes.Get(host, directory), directory, info);
}

uint8_t Dos::Impl::AttributesOf(uint8_t bits, bool directory, const struct stat& info) {
  if (directory) return bits | attr::kDirectory;
  // For files the owner's write permission on the host adds to the kept bits: mode 0444 shows as
  // read-only even if nothing was kept. A directory's permissions are left out.
  if (!(info.st_mode & S_IWUSR)) bits |= attr::kReadOnly;
  return bits;
}

uint64_t Dos::Impl::UsedBytes(const fs::path& root) {
  uint64_t used = 0;
  std::error_code ec;
  // Advanced with an error code because ++ would throw. An error in the walk ends it with the sum
  // so far, while a file whose size cannot be read is merely left out.
  for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
       !ec && it != end; it.increment(ec)) {
    std::error_code sizeError;
    // Links are skipped so that data outside the folder, or already counted in it, does not add to
    // the sum.
    if (it->is_symlink(sizeError) || !it->is_regular_file(sizeError)) continue;
    uintmax_t size = it->file_size(sizeError);
    if (!sizeError) used += size;
  }
  return used;
}

bool SearchFinds(uint8_t search, uint8_t entry) {
  constexpr uint8_t kAsked = attr::kHidden | attr::kSystem | attr::kDirectory;
  // What remains are the special bits the entry has and the search did not ask for: a hidden
  // system file is not found by a search for hidden alone. Read-only and archive bits play no
  // part.
  return (entry & kAsked & ~search) == 0;
}

}  // namespace machine
