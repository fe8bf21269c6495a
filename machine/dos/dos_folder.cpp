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

// The type of a listed entry, known from the listing itself where the host file system tells it.
unsigned char TypeOf(int listed, const char* name, unsigned char type) {
  if (type != DT_UNKNOWN) return type;
  struct stat info;
  if (fstatat(listed, name, &info, AT_SYMLINK_NOFOLLOW) != 0) return DT_UNKNOWN;
  return S_ISDIR(info.st_mode) ? DT_DIR : S_ISREG(info.st_mode) ? DT_REG : S_ISLNK(info.st_mode) ? DT_LNK : 0;
}

unsigned char TypeOf(const Entry& entry) {
  return entry.link ? DT_LNK : entry.directory ? DT_DIR : DT_REG;
}

// A hash of one host entry for a folder's fingerprint (FNV-1a, then mixed so that a sum of them keeps
// its bits).
uint64_t HashOf(std::string_view name, unsigned char type) {
  uint64_t hash = 14695981039346656037ull;
  for (char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  hash = (hash ^ type) * 1099511628211ull;
  hash = (hash ^ (hash >> 31)) * 0xBF58476D1CE4E5B9ull;
  return hash ^ (hash >> 29);
}

// What one read of a folder gave: each host name with its type.
struct Listing {
  struct Listed {
    std::string name;
    unsigned char type;
  };
  std::vector<Listed> names;
  bool unreadable = false;
  uint64_t fingerprint = 0;
  bool plain = true;

  // True when the folder holds just what `map` was made of.
  bool Matches(const NameMap& map) const {
    return !unreadable && !map.unreadable && plain && map.plain && names.size() == map.listed &&
           fingerprint == map.fingerprint;
  }
};

Listing Read(const FolderAt& folder) {
  Listing listing;
  // A folder open for reading is read through its own descriptor, from the start.
  const bool own = lseek(folder.fd, 0, SEEK_SET) != 0;
  const int fd = own ? openat(folder.fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC) : folder.fd;
  if (fd < 0) {
    listing.unreadable = errno == EACCES;
    return listing;
  }
  // The host's directory records straight, a buffer at a time.
  alignas(dirent64) char buffer[32768];
  for (ssize_t length; (length = getdents64(fd, buffer, sizeof buffer)) > 0;) {
    for (ssize_t at = 0; at < length;) {
      const auto* found = reinterpret_cast<const dirent64*>(buffer + at);
      at += found->d_reclen;
      const char* name = found->d_name;
      if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
      const unsigned char type = TypeOf(fd, name, found->d_type);
      listing.fingerprint += HashOf(name, type);
      listing.plain = listing.plain && (type == DT_REG || type == DT_DIR);
      listing.names.push_back({name, type});
    }
  }
  if (own) close(fd);
  return listing;
}

// The map of what a read found: the entries DOS sees, with their shown names.
std::shared_ptr<NameMap> Build(const FolderAt& folder, Listing& listing) {
  auto map = std::make_shared<NameMap>();
  map->unreadable = listing.unreadable;
  map->listed = listing.names.size();
  map->fingerprint = listing.fingerprint;
  map->plain = listing.plain;
  std::vector<Entry>& entries = map->entries;
  entries.reserve(listing.names.size());
  for (Listing::Listed& listed : listing.names) {
    Kind kind = listed.type == DT_DIR   ? Kind::kDirectory
                : listed.type == DT_REG ? Kind::kFile
                                        : Kind::kInvisible;
    if (listed.type == DT_LNK) kind = KindOfLink(folder, listed.name);
    if (kind == Kind::kInvisible) continue;
    const bool link = kind == Kind::kLinkToFile || kind == Kind::kLinkToDirectory;
    entries.push_back(
        {std::move(listed.name), {}, kind == Kind::kDirectory || kind == Kind::kLinkToDirectory, link});
  }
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
  std::vector<uint32_t> order(entries.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<uint32_t>(i);
  map->order = std::move(order);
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

const std::vector<uint32_t>& NameMap::Order() const {
  if (!order) {
    std::vector<uint32_t> sorted(entries.size());
    for (size_t i = 0; i < sorted.size(); ++i) sorted[i] = static_cast<uint32_t>(i);
    std::sort(sorted.begin(), sorted.end(),
              [this](uint32_t a, uint32_t b) { return entries[a].name < entries[b].name; });
    order = std::move(sorted);
  }
  return *order;
}

FolderCache::Cached* FolderCache::Lookup(const FolderAt& folder, bool fresh, bool& reused) {
  reused = false;
  struct stat info;
  if (folder.status) {
    info = *folder.status;
  } else if (fstat(folder.fd, &info) != 0) {
    return nullptr;
  }
  static const struct timespec kTick = TimestampTick();
  struct timespec now {};
  clock_gettime(CLOCK_REALTIME, &now);
  // A tick has passed since the folder's times: any later change moves them.
  const bool settled = !Before(now, Plus(info.st_mtim, kTick)) && !Before(now, Plus(info.st_ctim, kTick));
  const auto key = std::make_tuple(folder.drive, info.st_dev, info.st_ino);
  auto it = maps_.find(key);
  if (!fresh && it != maps_.end() && Same(it->second.mtime, info.st_mtim) &&
      Same(it->second.ctime, info.st_ctim)) {
    Cached& cached = it->second;
    if (cached.trusted || cached.call == call_ || (cached.patched && !settled)) {
      reused = true;
      cached.checked = call_;
      return &cached;
    }
  }
  Listing listing = Read(folder);
  if (it != maps_.end() && listing.Matches(*it->second.map)) {
    // Nothing changed but the times: the names stay as they are (also those kept stable in place).
    Cached& cached = it->second;
    if (!Same(cached.mtime, info.st_mtim) || !Same(cached.ctime, info.st_ctim)) cached.version = ++versions_;
    cached.mtime = info.st_mtim;
    cached.ctime = info.st_ctim;
    cached.trusted = settled;
    cached.patched = false;
    cached.call = cached.checked = call_;
    return &cached;
  }
  Cached cached{
      Build(folder, listing), info.st_mtim, info.st_ctim, settled, false, false, call_, call_, ++versions_};
  if (it != maps_.end()) Erase(it);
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

std::optional<Entry> FolderCache::Find(const FolderAt& folder, std::string_view name, uint64_t* version) {
  bool reused = false;
  Cached* cached = Lookup(folder, false, reused);
  if (!cached) return std::nullopt;
  if (version) *version = cached->trusted ? cached->version : 0;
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

FolderCache::Maps::iterator FolderCache::Of(const FolderAt& folder, struct stat& info) {
  if (fstat(folder.fd, &info) != 0) return maps_.end();
  return maps_.find(std::make_tuple(folder.drive, info.st_dev, info.st_ino));
}

void FolderCache::Erase(Maps::iterator it) {
  entries_ -= it->second.map->entries.size();
  maps_.erase(it);
}

FolderCache::Maps::iterator FolderCache::Changing(const FolderAt& folder) {
  struct stat info;
  auto it = Of(folder, info);
  if (it == maps_.end()) return it;
  Cached& cached = it->second;
  // Only a map found current just before the change is known to hold everything else in the folder.
  if (cached.checked != call_ || cached.map->unreadable) {
    Erase(it);
    return maps_.end();
  }
  // A search still going keeps the map it started on.
  if (cached.map.use_count() > 1) cached.map = std::make_shared<NameMap>(*cached.map);
  cached.mtime = info.st_mtim;
  cached.ctime = info.st_ctim;
  cached.trusted = false;
  cached.patched = true;
  cached.version = ++versions_;
  cached.map->order.reset();
  return it;
}

void FolderCache::Removed(const FolderAt& folder, std::string_view name) {
  auto it = Changing(folder);
  if (it == maps_.end()) return;
  NameMap* map = it->second.map.get();
  auto found = map->byName.find(std::string(name));
  if (found == map->byName.end()) {
    Erase(it);
    return;
  }
  const size_t index = found->second;
  std::vector<Entry>& entries = map->entries;
  map->fingerprint -= HashOf(entries[index].hostName, TypeOf(entries[index]));
  --map->listed;
  map->byName.erase(found);
  if (index + 1 != entries.size()) {
    entries[index] = std::move(entries.back());
    map->byName[entries[index].name] = index;
  }
  entries.pop_back();
  --entries_;
}

void FolderCache::Added(const FolderAt& folder, const Entry& entry) {
  auto it = Changing(folder);
  if (it == maps_.end()) return;
  NameMap* map = it->second.map.get();
  // Whether a link moved here leads anywhere is for a new listing to find out.
  if (entry.link || map->byName.contains(entry.name)) {
    Erase(it);
    return;
  }
  map->byName.emplace(entry.name, map->entries.size());
  map->entries.push_back(entry);
  map->fingerprint += HashOf(entry.hostName, TypeOf(entry));
  ++map->listed;
  ++entries_;
}

bool Occupied(int folder, std::string_view hostName) {
  struct stat info;
  return fstatat(folder, std::string(hostName).c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

}  // namespace machine::dos_folder
