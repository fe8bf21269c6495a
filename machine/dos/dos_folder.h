// One host folder as DOS sees it: the files and directories in it, with the names the machine shows for
// them. Symbolic links count when they lead to a file or directory inside the drive's folder; links that
// lead outside, dangling links and other host objects (sockets, pipes, devices) are not there for DOS.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace machine::dos_folder {

struct Entry {
  std::string hostName;
  std::string name;  // the shown 8.3 name, "NAME.EXT"
  bool directory = false;
};

// True when `path` (canonical) is `root` (canonical) or lies inside it.
bool Inside(const std::filesystem::path& path, const std::filesystem::path& root);

// The visible entries of `folder`, ordered by shown name. `root` is the canonical drive folder. When
// `unreadable` is given it tells whether the folder could not be read (then no entries come back, though
// the folder may hold some).
std::vector<Entry> List(const std::filesystem::path& folder, const std::filesystem::path& root,
                        bool* unreadable = nullptr);

// The visible entry of `folder` shown as `name` (an upper-case 8.3 name).
std::optional<Entry> Find(const std::filesystem::path& folder, const std::filesystem::path& root,
                          std::string_view name);

// True when the host has anything at all (visible to DOS or not) under that name in `folder`.
bool Occupied(const std::filesystem::path& folder, std::string_view hostName);

}  // namespace machine::dos_folder
