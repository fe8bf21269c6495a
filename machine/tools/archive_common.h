// What the archive tools share: their output, their command tails and an archive held in memory.
#pragma once

#include <zip.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "machine/pc.h"
#include "machine/tools/dos_file.h"

namespace machine::archive {

constexpr char kTemporaryName[] = "PKZIP.$$$";

std::string Upper(std::string text);
// DOS wildcard match, case-insensitive: "*" any run of characters, "?" one character.
bool Matches(const std::string& pattern, const std::string& name);
// Member names as typed, with "/" or "\\" between directories, matched against the members of one
// archive. A name that a member has exactly takes that member alone (of "readme.txt" and "README.TXT"
// only the one named; a member named "*.TXT" picked by its name); a name without a wildcard that no
// member has exactly takes the members it names case aside. Such names are looked up at once, so that a
// list of every member of a large archive is taken in one pass; names with a wildcard are matched in
// turn, case aside.
class MemberPatterns {
 public:
  MemberPatterns(const std::vector<std::string>& patterns, const std::vector<std::string>& members);
  bool empty() const { return exact_.empty() && folded_.empty() && wildcards_.empty(); }
  bool Matches(const std::string& member) const;

 private:
  std::unordered_set<std::string> exact_;   // "/" between directories
  std::unordered_set<std::string> folded_;  // the same, upper case
  std::vector<std::string> wildcards_;
};
// The names of an archive's members, in its order ("" for one whose name cannot be read).
std::vector<std::string> MemberNames(zip_t* zip);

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
// The archive of a tool that takes one archive and no option ("NAME" becomes "NAME.ZIP"); nothing, after
// a line saying why, when the tail is not that.
std::optional<std::string> OnlyArchive(Dos& dos, const std::string& tail, const std::string& tool);

// An archive on a drive, opened through DOS; libzip reads it piece by piece and writes its changes to a
// temporary beside it, put in place by one rename.
class Archive {
 public:
  Archive() = default;
  Archive(const Archive&) = delete;
  Archive& operator=(const Archive&) = delete;
  ~Archive() {
    if (zip_ != nullptr) zip_discard(zip_);
  }

  // False when the file is not an archive libzip reads with `flags` (ZIP_CREATE: a missing file is new).
  bool Open(Dos& dos, const std::string& path, int flags);
  zip_t* get() { return zip_; }
  // Writes the changes (an archive left without members is deleted); false, the old file kept, on failure.
  bool Close();

 private:
  zip_t* zip_ = nullptr;
};

int Pkzip(Pc& pc, const std::string& tail);
int Pkunzip(Pc& pc, const std::string& tail);
int Zip2exe(Pc& pc, const std::string& tail);
int Pkzipfix(Pc& pc, const std::string& tail);

}  // namespace machine::archive
