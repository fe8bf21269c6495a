/*
 * Presents a host folder as the machine sees it, with a shown name for each host name. List and
 * Find both classify entries through KindOf, which hides special files and links that lead outside
 * the root. Occupied asks the host directly, so it also reports what those two hide.
 */
#include "machine/dos_folder.h"

#include <algorithm>
#include <system_error>

#include "machine/dos_names.h"

namespace fs = std::filesystem;

namespace machine::dos_folder {

namespace {

enum class Kind { kInvisible, kFile, kDirectory };

Kind KindOf(const fs::path& path, const fs::path& root) {
  std::error_code ec;
  fs::file_status status = fs::symlink_status(path, ec);
  if (ec) return Kind::kInvisible;
  if (fs::is_symlink(status)) {
    // The target comes back in canonical form, so root must be canonical too. A dangling link
    // fails here and stays hidden.
    fs::path target = fs::canonical(path, ec);
    if (ec || !Inside(target, root)) return Kind::kInvisible;
    status = fs::status(target, ec);
    if (ec) return Kind::kInvisible;
  }
  if (fs::is_directory(status)) return Kind::kDirectory;
  if (fs::is_regular_file(status)) return Kind::kFile;
  return Kind::kInvisible;
}

}  // namespace

// Compares whole components: /a/bc is not inside /a/b, but the root itself counts as inside.
bool Inside(const fs::path& path, const fs::path& root) {
  auto [rootEnd, pathAt] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
  return rootEnd == root.end();
}

std::vector<Entry> List(const fs::path& folder, const fs::path& root) {
  std::vector<Entry> entries;
  std::error_code ec;
  // An unreadable folder gives an empty list rather than an exception.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    Kind kind = KindOf(it->path(), root);
    if (kind != Kind::kInvisible) entries.push_back({it->path().filename().string(), {}, kind == Kind::kDirectory});
  }
  // The host lists in no fixed order. Sorting gives ShownNames the same input each time, with
  // upper-case spellings first, as Find's shortcut expects.
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.hostName < b.hostName; });
  std::vector<std::string> hostNames;
  hostNames.reserve(entries.size());
  for (const Entry& entry : entries) hostNames.push_back(entry.hostName);
  std::vector<std::string> shown = dos_names::ShownNames(hostNames);
  for (size_t i = 0; i < entries.size(); ++i) entries[i].name = std::move(shown[i]);
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
  return entries;
}

std::optional<Entry> Find(const fs::path& folder, const fs::path& root, std::string_view name) {
  // A host entry named exactly the upper-case name always shows that name: of all host names equal to it
  // but for case it sorts first. So the common case needs no listing.
  Kind kind = KindOf(folder / name, root);
  if (kind != Kind::kInvisible) return Entry{std::string(name), std::string(name), kind == Kind::kDirectory};
  for (Entry& entry : List(folder, root)) {
    if (entry.name == name) return std::move(entry);
  }
  return std::nullopt;
}

// The link itself is tested, so a dangling one counts as occupied, and so does a name whose status
// cannot be read.
bool Occupied(const fs::path& folder, std::string_view hostName) {
  std::error_code ec;
  return fs::symlink_status(folder / hostName, ec).type() != fs::file_type::not_found;
}

}  // namespace machine::dos_folder
