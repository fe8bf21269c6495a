// Find first/next. The folder is listed once per search and the search steps through that listing, so a
// find over a large folder reads it once. Entries come in the order of their shown names, "." and ".."
// first; a search for attribute 08h alone finds the volume label of the root.
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>

#include "machine/dos/dos_impl.h"
#include "machine/dos/dos_names.h"

namespace machine {

uint16_t Dos::Impl::ListSearch(Location& where, bool inside, bool dots, const std::string& pattern11,
                               uint8_t bits, Search& search) {
  search = {};
  search.drive = where.drive;
  search.attributes = bits;
  if (inside && !where.IsRoot()) {
    search.folderFd = dos_beneath::SharedFd(dos_beneath::OpenFolder(where.root, where.Relative()));
    search.folder = where.Host();
    search.relative = where.Relative();
  } else {
    search.folderFd = std::move(where.folderFd);
    search.folder = where.folder;
    search.relative = where.relative;
  }
  search.rootFd = std::move(where.rootFd);
  search.root = where.root;
  if (!search.rootFd.Valid() || !search.folderFd.Valid() ||
      fstat(search.folderFd.Get(), &search.folderInfo) != 0)
    return dos_error::kPathNotFound;
  // "*.*" takes every name as it is.
  const bool everything = pattern11.find_first_not_of('?') == std::string::npos;
  auto matches = [&](const dos_folder::Entry& entry) {
    return everything || dos_names::Match11(pattern11, dos_names::ToName11(entry.name));
  };
  if (dots) {
    // Both take the directory's own date, as DOS gives them the date the directory was made.
    static const dos_folder::Entry kDots[] = {{".", ".", true}, {".", "..", true}};
    for (const dos_folder::Entry& entry : kDots) {
      if (matches(entry)) search.entries.push_back(&entry);
    }
  }
  search.names =
      folders.Names({search.drive, &search.root, search.folderFd.Get(), search.relative, &search.folderInfo});
  const dos_folder::NameMap& names = *search.names;
  search.unreadable = names.unreadable;
  // The search points into the listing it holds; a name without wildcards is looked up.
  if (pattern11.find('?') == std::string::npos) {
    if (const dos_folder::Entry* entry = names.Find(dos_names::FromName11(pattern11)))
      search.entries.push_back(entry);
    return 0;
  }
  const std::vector<uint32_t>& order = names.Order();
  search.entries.reserve(search.entries.size() + order.size());
  for (uint32_t index : order) {
    if (matches(names.entries[index])) search.entries.push_back(&names.entries[index]);
  }
  return 0;
}

bool Dos::Impl::Step(Search& search, FindData& dta) {
  constexpr uint8_t kFlagged = attr::kHidden | attr::kSystem;
  while (search.next < search.entries.size()) {
    const dos_folder::Entry& entry = *search.entries[search.next++];
    const uint8_t kept = attributes.Get(search.folder, entry.hostName, entry.directory);
    const uint8_t known = (entry.directory ? attr::kDirectory : 0) | (kept & kFlagged);
    if (!SearchFinds(search.attributes, known)) continue;
    // One status per entry: of the entry itself, or of a link's target beneath the drive's folder.
    struct stat info;
    bool found = false;
    if (entry.hostName == ".") {
      info = search.folderInfo;
      found = true;
    } else if (entry.link) {
      dos_beneath::UniqueFd target(
          dos_beneath::Open(search.root, dos_beneath::Join(search.relative, entry.hostName), O_PATH));
      found = target.Valid() && fstat(target.Get(), &info) == 0;
    } else {
      found = fstatat(search.folderFd.Get(), entry.hostName.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
    }
    if (!found) continue;  // gone since the listing
    dos_time::Stamp stamp = dos_time::FromUnix(info.st_mtime);
    dta.attributes = AttributesOf(kept, entry.directory, info);
    dta.time = stamp.time;
    dta.date = stamp.date;
    dta.fullSize = entry.directory ? 0 : static_cast<uint64_t>(info.st_size);
    dta.size = static_cast<uint32_t>(std::min<uint64_t>(dta.fullSize, UINT32_MAX));
    dta.name = entry.name;
    dta.hostDevice = static_cast<uint64_t>(info.st_dev);
    dta.hostInode = static_cast<uint64_t>(info.st_ino);
    dta.folderDevice = static_cast<uint64_t>(search.folderInfo.st_dev);
    dta.folderInode = static_cast<uint64_t>(search.folderInfo.st_ino);
    return true;
  }
  return false;
}

uint16_t Dos::Impl::FindFirst(std::string_view spec, uint8_t bits, FindData& dta) {
  searches.erase(dta.searchId);
  dta.searchId = -1;
  Location where;
  if (uint16_t code = Resolve(spec, {.wildcards = true}, where)) return code;
  if (where.IsRoot()) return dos_error::kFileNotFound;
  std::string pattern11 = dos_names::ToName11(where.Name());

  if (bits == attr::kVolume) {
    const std::string& label = drives[where.drive].config.volumeLabel;
    std::string label11 = dos_names::Pad11(label);
    if (where.parts.size() != 1 || label.empty() ||
        !dos_names::Match11(pattern11, dos_names::UpperAscii(label11))) {
      return dos_error::kFileNotFound;
    }
    dta = {};
    dta.attributes = attr::kVolume;
    dta.name = dos_names::FromName11(label11);
    return 0;
  }

  bool dots = where.parts.size() > 1 && (bits & attr::kDirectory);
  Search search;
  if (uint16_t code = ListSearch(where, false, dots, pattern11, bits, search)) return code;
  // A folder the host will not list is not an empty one.
  if (search.unreadable) return dos_error::kAccessDenied;
  if (!Step(search, dta))
    return SearchDenied(search.folderFd.Get()) ? dos_error::kAccessDenied : dos_error::kFileNotFound;
  if (!dos_names::HasWildcards(where.Name())) return 0;  // one name matches one entry at most
  int id = nextSearchId++;
  searches.emplace(id, std::move(search));
  if (searches.size() > dos_limits::kSearches) searches.erase(searches.begin());
  dta.searchId = id;
  return 0;
}

uint16_t Dos::Impl::FindNext(FindData& dta) {
  auto it = searches.find(dta.searchId);
  if (it == searches.end()) return dos_error::kNoMoreFiles;
  // The drive's folder is not looked at again: only a diskette taken out stops the search.
  if (drives[it->second.drive].config.folder.empty()) {
    if (uint16_t code = CheckReady(it->second.drive, false)) return code;
  }
  if (Step(it->second, dta)) return 0;
  searches.erase(it);
  return dos_error::kNoMoreFiles;
}

}  // namespace machine
