// One host folder as DOS sees it: the files and directories in it, with the names the machine shows for
// them. Symbolic links count when they lead to a file or directory inside the drive's folder; links that
// lead outside, dangling links and other host objects (sockets, pipes, devices) are not there for DOS.
// A folder is listed once and its names reused while it stays unchanged, so a lookup by name does not
// depend on the folder's size; the machine's own changes are made in the reused names too.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "machine/dos/dos_beneath.h"

namespace machine::dos_folder {

struct Entry {
  std::string hostName;
  std::string name;  // the shown 8.3 name, "NAME.EXT"
  bool directory = false;
  bool link = false;  // a symbolic link to a file or directory inside the drive
};

// The visible entries of one folder, listed once.
struct NameMap {
  std::vector<Entry> entries;  // in no particular order
  std::unordered_map<std::string, size_t> byName;
  bool unreadable =
      false;  // the host would not let the folder be read (then no entries, though it may hold some)
  // What the listing read, visible to DOS or not: how many host entries, a sum of hashes of their names
  // and types (by which a later listing tells that nothing changed), and whether all were plain files and
  // directories.
  size_t listed = 0;
  uint64_t fingerprint = 0;
  bool plain = true;

  const Entry* Find(std::string_view name) const;
  // The indices of the entries in the order of their shown names, worked out when first asked for
  // after a change.
  const std::vector<uint32_t>& Order() const;
  mutable std::optional<std::vector<uint32_t>> order;
};

// Where a folder is: open beneath a drive's folder, and its host path beneath it ("SUB/deeper").
struct FolderAt {
  int drive = 0;
  const dos_beneath::Root* root = nullptr;
  int fd = -1;
  std::string_view relative;
  const struct stat* status = nullptr;  // the folder's status, when it was just asked for
};

// The name maps of the folders listed lately. A map is reused while its folder has the same inode,
// mtime and ctime and the map was made at least one timestamp tick after them (directory times are
// coarse: a change within the tick of the last one would leave them as they were), or within the DOS
// call that made it. The machine's own changes to a folder are made in its map, which is then reused for
// the folder's new times until a tick has passed since them; the next use after that reads the folder
// once more to see whether anyone else changed it within that tick.
class FolderCache {
 public:
  // A DOS call has ended: maps made in it that are not trusted are not reused any more.
  void EndCall() { ++call_; }
  // The map of the folder; `fresh` lists it again whatever the cache holds.
  std::shared_ptr<const NameMap> Names(const FolderAt& folder, bool fresh = false);
  // The entry shown as `name` (an upper-case 8.3 name). A miss in a reused map lists the folder again,
  // once while it stays unchanged. `version` receives the version of the map looked in when it is
  // trusted (0 when not): it is the same while the folder has not changed.
  std::optional<Entry> Find(const FolderAt& folder, std::string_view name, uint64_t* version = nullptr);

  // The machine itself has just taken the entry shown as `name` out of the folder (a delete, a rename
  // away, a removed directory).
  void Removed(const FolderAt& folder, std::string_view name);
  // The machine itself has just put `entry` into the folder (a create, a rename to it, a new directory),
  // under a name nothing else showed. The other entries keep their names.
  void Added(const FolderAt& folder, const Entry& entry);

 private:
  struct Cached {
    std::shared_ptr<NameMap> map;
    struct timespec mtime {
    }, ctime{};
    bool trusted = false;    // made a tick after the folder's times
    bool confirmed = false;  // listed again after a miss
    bool patched = false;    // changed in place by the machine: to be read again once a tick has passed
    uint64_t call = 0;       // the DOS call that made it
    uint64_t checked = 0;    // the DOS call that last found it current
    uint64_t version = 0;    // new for each map and each change of one
  };
  using Maps = std::map<std::tuple<int, dev_t, ino_t>, Cached>;

  Cached* Lookup(const FolderAt& folder, bool fresh, bool& reused);
  // The cached map of the folder, whose status `info` receives; end() when there is none.
  Maps::iterator Of(const FolderAt& folder, struct stat& info);
  void Erase(Maps::iterator it);
  // The map of the folder for a change the machine made in it, keyed on the folder's new times and
  // held by the cache alone; end() when none was found current in this call (the next lookup lists the
  // folder then).
  Maps::iterator Changing(const FolderAt& folder);

  Maps maps_;
  size_t entries_ = 0;
  uint64_t call_ = 0;
  uint64_t versions_ = 0;
};

// True when the host has anything at all (visible to DOS or not) under that name in `folder`.
bool Occupied(int folder, std::string_view hostName);

}  // namespace machine::dos_folder
