#include "machine/dos/dos_folder.h"

#include <algorithm>
#include <system_error>

#include "machine/dos/dos_names.h"

namespace fs = std::filesystem;

namespace machine::dos_folder {

namespace {

enum class Kind { kInvisible, kFile, kDirectory };

Kind KindOfLink(const fs::path& path, const fs::path& root) {
  std::error_code ec;
  fs::path target = fs::canonical(path, ec);
  if (ec || !Inside(target, root)) return Kind::kInvisible;
  fs::file_status status = fs::status(target, ec);
  if (fs::is_directory(status)) return Kind::kDirectory;
  return fs::is_regular_file(status) ? Kind::kFile : Kind::kInvisible;
}

// Entries of a listing mostly know their type without asking the host again.
Kind KindOf(const fs::directory_entry& entry, const fs::path& root) {
  std::error_code ec;
  if (entry.is_symlink(ec)) return KindOfLink(entry.path(), root);
  if (entry.is_directory(ec)) return Kind::kDirectory;
  return entry.is_regular_file(ec) ? Kind::kFile : Kind::kInvisible;
}

Kind KindOf(const fs::path& path, const fs::path& root) {
  std::error_code ec;
  return KindOf(fs::directory_entry(path, ec), root);
}

}  // namespace

bool Inside(const fs::path& path, const fs::path& root) {
  return std::mismatch(root.begin(), root.end(), path.begin(), path.end()).first == root.end();
}

std::vector<Entry> List(const fs::path& folder, const fs::path& root, bool* unreadable) {
  std::vector<Entry> entries;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (unreadable) *unreadable = ec == std::errc::permission_denied;
  for (fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
    Kind kind = KindOf(*it, root);
    if (kind != Kind::kInvisible)
      entries.push_back({it->path().filename().string(), {}, kind == Kind::kDirectory});
  }
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.hostName < b.hostName; });
  std::vector<std::string> hostNames;
  hostNames.reserve(entries.size());
  for (const Entry& entry : entries) hostNames.push_back(entry.hostName);
  std::vector<std::string> shown = dos_names::ShownNames(hostNames);
  for (size_t i = 0; i < entries.size(); ++i) entries[i].name = std::move(shown[i]);
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
  return entries;
}

std::optional<Entry> Find(const fs::path& folder, const fs::path& root, std::string_view name) {
  // A host entry named exactly the upper-case name always shows that name, unless it names a device. So
  // the common case needs no listing.
  if (dos_names::DeviceNamed(name)) return std::nullopt;
  Kind kind = KindOf(folder / name, root);
  if (kind != Kind::kInvisible) return Entry{std::string(name), std::string(name), kind == Kind::kDirectory};
  if (name.find('~') != std::string_view::npos) {
    for (Entry& entry : List(folder, root)) {
      if (entry.name == name) return std::move(entry);
    }
    return std::nullopt;
  }
  // Not an alias: only a host name equal to it but for case can show it, the first visible one of those.
  std::optional<Entry> found;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string hostName = it->path().filename().string();
    if (dos_names::UpperAscii(hostName) != name || (found && found->hostName < hostName)) continue;
    kind = KindOf(*it, root);
    if (kind != Kind::kInvisible) found = Entry{hostName, std::string(name), kind == Kind::kDirectory};
  }
  return found;
}

bool Occupied(const fs::path& folder, std::string_view hostName) {
  std::error_code ec;
  return fs::symlink_status(folder / hostName, ec).type() != fs::file_type::not_found;
}

}  // namespace machine::dos_folder
