// What the archive tools share: their output, their command tails and an archive held in memory.
#pragma once

#include <zip.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "machine/pc.h"

namespace machine::archive {

constexpr char kTemporaryName[] = "PKZIP.$$$";

// Prints a line on standard output.
void Print(Dos& dos, const std::string& line);
std::string Upper(std::string text);
// DOS wildcard match, case-insensitive: "*" any run of characters, "?" one character.
bool Matches(const std::string& pattern, const std::string& name);

// A command tail split into options (lower case, "-" kept) and other words; "@LIST" words after the
// first word are replaced by the list file's lines.
struct Arguments {
  std::vector<std::string> options;
  std::vector<std::string> words;
  std::string unreadableList;  // a list file that could not be read
};
Arguments SplitTail(Dos& dos, const std::string& tail);
// "SAVE" becomes "SAVE.ZIP"; a name with an extension stays as it is.
std::string ArchiveName(const std::string& word);
// The first option not in `known`, if any.
std::optional<std::string> UnknownOption(const Arguments& arguments,
                                         std::initializer_list<const char*> known);
bool Has(const Arguments& arguments, const char* option);

// An archive held in memory: libzip works on a buffer source, which gives back the new archive bytes
// when it is closed.
class Archive {
 public:
  Archive() = default;
  Archive(const Archive&) = delete;
  Archive& operator=(const Archive&) = delete;
  ~Archive() {
    if (zip_ != nullptr) zip_discard(zip_);
    if (source_ != nullptr) zip_source_free(source_);
  }

  // Opens `bytes` (empty: a new archive); false when they are not a consistent archive.
  bool Open(std::string bytes, int flags) {
    bytes_ = std::move(bytes);
    zip_error_t error;
    zip_error_init(&error);
    source_ = zip_source_buffer_create(bytes_.data(), bytes_.size(), 0, &error);
    if (source_ == nullptr) return false;
    zip_source_keep(source_);
    zip_ = zip_open_from_source(source_, flags | (bytes_.empty() ? ZIP_CREATE : ZIP_CHECKCONS), &error);
    zip_error_fini(&error);
    return zip_ != nullptr;
  }

  zip_t* get() { return zip_; }

  // Writes the changes; the new archive's bytes (empty when it holds no member), or nothing on failure.
  std::optional<std::string> Close() {
    if (zip_close(zip_) != 0) return std::nullopt;
    zip_ = nullptr;
    std::string out;
    if (zip_source_open(source_) == 0) {
      zip_source_seek(source_, 0, SEEK_END);
      const zip_int64_t size = zip_source_tell(source_);
      zip_source_seek(source_, 0, SEEK_SET);
      if (size > 0) {
        out.resize(static_cast<size_t>(size));
        if (zip_source_read(source_, out.data(), static_cast<zip_uint64_t>(size)) != size) out.clear();
      }
      zip_source_close(source_);
    }
    return out;
  }

 private:
  std::string bytes_;
  zip_source_t* source_ = nullptr;
  zip_t* zip_ = nullptr;
};

int Pkzip(Pc& pc, const std::string& tail);
int Pkunzip(Pc& pc, const std::string& tail);

}  // namespace machine::archive
