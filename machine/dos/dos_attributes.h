// The DOS attributes a host cannot store: hidden, system and archive (and read-only for directories, whose
// host write permission means something else), kept by the machine per host path for the run.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace machine {

class AttributeTable {
 public:
  // The kept bits of an entry; a file nobody set is an archive file, a directory has none.
  uint8_t Get(const std::filesystem::path& host, bool directory) const;
  // The same for the entry `name` of the folder `folder`; the path is put together only when any bits
  // are kept.
  uint8_t Get(const std::filesystem::path& folder, const std::string& name, bool directory) const;
  void Set(const std::filesystem::path& host, bool directory, uint8_t bits);
  // Drops the entry and everything kept under it.
  void Forget(const std::filesystem::path& host);
  // Moves the entry and everything kept under it to a new host path.
  void Move(const std::filesystem::path& from, const std::filesystem::path& to);

 private:
  static uint8_t Default(bool directory);
  std::map<std::string, uint8_t> bits_;
};

}  // namespace machine
