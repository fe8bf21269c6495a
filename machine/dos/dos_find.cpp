// Find first/next. The folder is listed once per search and the search steps through that listing, so a
// find over a large folder reads it once. Entries come in the order of their shown names, "." and ".."
// first; a search for attribute 08h alone finds the volume label of the root.
#include <sys/stat.h>

#include <algorithm>

#include "machine/dos/dos_impl.h"
#include "machine/dos/dos_names.h"

namespace machine {

Search Dos::Impl::ListSearch(int drive, const std::filesystem::path& folder,
                             const std::filesystem::path& root, bool dots, std::string pattern11,
                             uint8_t bits) {
  Search search;
  search.drive = drive;
  search.folder = folder;
  search.attributes = bits;
  std::vector<dos_folder::Entry> listed;
  if (dots) {
    // Both take the directory's own date, as DOS gives them the date the directory was made.
    listed.push_back({".", ".", true});
    listed.push_back({".", "..", true});
  }
  std::vector<dos_folder::Entry> entries = dos_folder::List(folder, root, &search.unreadable);
  listed.insert(listed.end(), std::make_move_iterator(entries.begin()),
                std::make_move_iterator(entries.end()));
  // Only the names that match are kept, so a search that is never finished holds little.
  for (dos_folder::Entry& entry : listed) {
    if (dos_names::Match11(pattern11, dos_names::ToName11(entry.name)))
      search.entries.push_back(std::move(entry));
  }
  return search;
}

bool Dos::Impl::Step(Search& search, FindData& dta) {
  constexpr uint8_t kFlagged = attr::kHidden | attr::kSystem;
  while (search.next < search.entries.size()) {
    const dos_folder::Entry& entry = search.entries[search.next++];
    std::filesystem::path host = search.folder / entry.hostName;
    uint8_t known = entry.directory ? attr::kDirectory : 0;
    known |= attributes.Get(host, entry.directory) & kFlagged;
    if (!SearchFinds(search.attributes, known)) continue;
    struct stat info;
    if (stat(host.c_str(), &info) != 0) continue;  // gone since the listing
    dos_time::Stamp stamp = dos_time::FromUnix(info.st_mtime);
    dta.attributes = AttributesOf(host, entry.directory, info);
    dta.time = stamp.time;
    dta.date = stamp.date;
    dta.fullSize = entry.directory ? 0 : static_cast<uint64_t>(info.st_size);
    dta.size = static_cast<uint32_t>(std::min<uint64_t>(dta.fullSize, UINT32_MAX));
    dta.name = entry.name;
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
  Search search = ListSearch(where.drive, where.folder, where.root, dots, std::move(pattern11), bits);
  // A folder the host will not list is not an empty one.
  if (search.unreadable) return dos_error::kAccessDenied;
  if (!Step(search, dta)) return dos_error::kFileNotFound;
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
  if (uint16_t code = CheckReady(it->second.drive, false)) return code;
  if (Step(it->second, dta)) return 0;
  searches.erase(it);
  return dos_error::kNoMoreFiles;
}

}  // namespace machine
