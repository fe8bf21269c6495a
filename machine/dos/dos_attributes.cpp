/*
 * Keeps attribute bytes in an ordered map keyed by normalised host path, where setting a default
 * value erases the entry instead of storing it. A lookup that finds no entry falls back to the
 * default for a file or a directory. Keys sort as text, so what lies under one folder is
 * contiguous, and forgetting or moving a subtree is one range scan.
 */
#include "machine/dos/dos_attributes.h"

#include <vector>

#include "machine/dos/dos.h"

namespace machine {

namespace {

std::string Key(const std::filesystem::path& host) {
  return host.lexically_normal().string();
}

// Calls `take` for the kept entry of `key` and every entry under it, erasing them.
template <typename Take>
void Extract(std::map<std::string, uint8_t>& bits, const std::string& key, Take take) {
  if (auto it = bits.find(key); it != bits.end()) {
    take(it->first, it->second);
    bits.erase(it);
  }
  // The slash keeps siblings out: "/c/SUB" takes "/c/SUB/X" but not "/c/SUB2". "/c/SUB.TXT" sorts
  // before the range, hence the separate lookup of the key itself.
  std::string prefix = key + "/";
  auto it = bits.lower_bound(prefix);
  while (it != bits.end() && it->first.compare(0, prefix.size(), prefix) == 0) {
    take(it->first, it->second);
    it = bits.erase(it);
  }
}

}  // namespace

uint8_t AttributeTable::Default(bool directory) {
  return directory ? 0 : attr::kArchive;
}

uint8_t AttributeTable::Get(const std::filesystem::path& host, bool directory) const {
  if (bits_.empty()) return Default(directory);
  auto it = bits_.find(Key(host));
  return it == bits_.end() ? Default(directory) : it->second;
}

uint8_t AttributeTable::Get(const std::filesystem::path& folder, const std::string& name,
                            bool directory) const {
  return bits_.empty() ? Default(directory) : Get(folder / name, directory);
}

void AttributeTable::Set(const std::filesystem::path& host, bool directory, uint8_t bits) {
  if (bits == Default(directory)) {
    bits_.erase(Key(host));
  } else {
    bits_[Key(host)] = bits;
  }
}

void AttributeTable::Forget(const std::filesystem::path& host) {
  Extract(bits_, Key(host), [](const std::string&, uint8_t) {});
}

void AttributeTable::Move(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::string fromKey = Key(from), toKey = Key(to);
  // Collected before inserting, because a new key could fall inside the range still being scanned.
  std::vector<std::pair<std::string, uint8_t>> moved;
  Extract(bits_, fromKey, [&](const std::string& key, uint8_t bits) {
    moved.emplace_back(toKey + key.substr(fromKey.size()), bits);
  });
  for (auto& [key, bits] : moved) bits_[key] = bits;
}

}  // namespace machine
