#include "machine/dos/dos_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "machine/dos/dos_names.h"

namespace machine::dos_folder {

namespace {

enum class Kind { kInvisible, kFile, kDirectory, kLinkToFile, kLinkToDirectory };

constexpr size_t kMostCachedEntries = size_t{1} << 20;

// A link counts when it leads, beneath the drive's folder, to a file or a directory.
Kind KindOfLink(const FolderAt& folder, const std::string& name) {
  dos_beneath::UniqueFd target(
      dos_beneath::Open(*folder.root, dos_beneath::Join(folder.relative, name), O_PATH));
  struct stat info;
  if (!target.Valid() || fstat(target.Get(), &info) != 0) return Kind::kInvisible;
  if (S_ISDIR(info.st_mode)) return Kind::kLinkToDirectory;
  return S_ISREG(info.st_mode) ? Kind::kLinkToFile : Kind::kInvisible;
}

// The type of a listed entry, mostly known from the listing itself.
Kind KindOf(const FolderAt& folder, int listed, const std::string& name, unsigned char type) {
  if (type == DT_UNKNOWN) {
    struct stat info;
    if (fstatat(listed, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return Kind::kInvisible;
    type = S_ISDIR(info.st_mode)   ? DT_DIR
           : S_ISREG(info.st_mode) ? DT_REG
           : S_ISLNK(info.st_mode) ? DT_LNK
                                   : 0;
  }
  switch (type) {
    case DT_DIR:
      return Kind::kDirectory;
    case DT_REG:
      return Kind::kFile;
    case DT_LNK:
      return KindOfLink(folder, name);
    default:
      return Kind::kInvisible;
  }
}

std::shared_ptr<const NameMap> List(const FolderAt& folder) {
  auto map = std::make_shared<NameMap>();
  const int fd = openat(folder.fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* dir = fd < 0 ? nullptr : fdopendir(fd);
  if (!dir) {
    map->unreadable = errno == EACCES;
    if (fd >= 0) close(fd);
    return map;
  }
  std::vector<Entry>& entries = map->entries;
  while (const dirent* found = readdir(dir)) {
    const std::string name = found->d_name;
    if (name == "." || name == "..") continue;
    const Kind kind = KindOf(folder, dirfd(dir), name, found->d_type);
    if (kind == Kind::kInvisible) continue;
    const bool link = kind == Kind::kLinkToFile || kind == Kind::kLinkToDirectory;
    entries.push_back({name, {}, kind == Kind::kDirectory || kind == Kind::kLinkToDirectory, link});
  }
  closedir(dir);
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.hostName < b.hostName; });
  std::vector<std::string> hostNames;
  hostNames.reserve(entries.size());
  for (const Entry& entry : entries) hostNames.push_back(entry.hostName);
  std::vector<std::string> shown = dos_names::ShownNames(hostNames);
  for (size_t i = 0; i < entries.size(); ++i) entries[i].name = std::move(shown[i]);
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
  map->byName.reserve(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) map->byName.emplace(entries[i].name, i);
  return map;
}

// The smallest step of the host's file times.
struct timespec TimestampTick() {
  struct timespec tick {
    0, 10'000'000
  };
  clock_getres(CLOCK_REALTIME_COARSE, &tick);
  return tick;
}

bool Before(const struct timespec& a, const struct timespec& b) {
  return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

bool Same(const struct timespec& a, const struct timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

struct timespec Plus(struct timespec a, const struct timespec& b) {
  a.tv_sec += b.tv_sec;
  a.tv_nsec += b.tv_nsec;
  if (a.tv_nsec >= 1'000'000'000) {
    ++a.tv_sec;
    a.tv_nsec -= 1'000'000'000;
  }
  return a;
}

}  // namespace

const Entry* NameMap::Find(std::string_view name) const {
  auto it = byName.find(std::string(name));
  return it == byName.end() ? nullptr : &entries[it->second];
}

FolderCache::Cached* FolderCache::Lookup(const FolderAt& folder, bool fresh, bool& reused) {
  reused = false;
  struct stat info;
  if (fstat(folder.fd, &info) != 0) return nullptr;
  const auto key = std::make_tuple(folder.drive, info.st_dev, info.st_ino);
  auto it = maps_.find(key);
  if (!fresh && it != maps_.end() && (it->second.trusted || it->second.call == call_) &&
      Same(it->second.mtime, info.st_mtim) && Same(it->second.ctime, info.st_ctim)) {
    reused = true;
    return &it->second;
  }
  static const struct timespec kTick = TimestampTick();
  struct timespec started {};
  clock_gettime(CLOCK_REALTIME, &started);
  Cached cached{List(folder), info.st_mtim, info.st_ctim, false, false, call_};
  cached.trusted = !Before(started, Plus(info.st_mtim, kTick)) && !Before(started, Plus(info.st_ctim, kTick));
  if (it != maps_.end()) {
    entries_ -= it->second.map->entries.size();
    maps_.erase(it);
  }
  if (entries_ + cached.map->entries.size() > kMostCachedEntries) {
    maps_.clear();
    entries_ = 0;
  }
  entries_ += cached.map->entries.size();
  return &maps_.insert_or_assign(key, std::move(cached)).first->second;
}

std::shared_ptr<const NameMap> FolderCache::Names(const FolderAt& folder, bool fresh) {
  bool reused = false;
  Cached* cached = Lookup(folder, fresh, reused);
  return cached ? cached->map : std::make_shared<const NameMap>();
}

std::optional<Entry> FolderCache::Find(const FolderAt& folder, std::string_view name) {
  bool reused = false;
  Cached* cached = Lookup(folder, false, reused);
  if (!cached) return std::nullopt;
  if (const Entry* entry = cached->map->Find(name)) return *entry;
  // A map listed just now needs no second listing.
  if (!reused) cached->confirmed = true;
  if (!reused || cached->confirmed) return std::nullopt;
  cached = Lookup(folder, true, reused);
  if (!cached) return std::nullopt;
  cached->confirmed = true;
  if (const Entry* entry = cached->map->Find(name)) return *entry;
  return std::nullopt;
}

bool Occupied(int folder, std::string_view hostName) {
  struct stat info;
  return fstatat(folder, std::string(hostName).c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

}  // namespace machine::dos_folder
