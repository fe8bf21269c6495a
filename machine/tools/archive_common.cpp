/*
 * Holds what the archive tools share: splitting a DOS command tail into options and words,
 * matching member names against patterns, and opening and closing a zip through the Dos file
 * layer. OnlyArchive chains the splitting and naming steps for a command that takes one archive
 * and no options. MemberPatterns is built from the patterns together with the archive's member
 * names, because a pattern that equals a member's name is taken literally.
 */
#include "machine/tools/archive_common.h"

#include <algorithm>
#include <cctype>

#include "machine/tools/archive_source.h"
#include "machine/tools/dos_file.h"

namespace machine::archive {

namespace {

// A member name with "/" between directories, as names are compared.
std::string Slashed(std::string name) {
  std::replace(name.begin(), name.end(), '\\', '/');
  return name;
}

}  // namespace

std::string Upper(std::string text) {
  // The cast to unsigned char is needed because toupper is undefined for negative values, which
  // bytes above 7Fh can be where char is signed.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Compares without regard to case and goes back to the latest star on a mismatch. With "*.TXT" and
// "a.b.txt" the first dot matches, T fails against b, and the star takes in more until the second
// dot fits. Earlier stars need no retry.
bool Matches(const std::string& pattern, const std::string& name) {
  size_t p = 0, n = 0, star = std::string::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || std::toupper(static_cast<unsigned char>(pattern[p])) ==
                                                        std::toupper(static_cast<unsigned char>(name[n])))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (star != std::string::npos) {
      // Lets the star swallow one more character and tries the rest of the pattern again from
      // there.
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Pattern left over here means the name ended too early.
  return p == pattern.size();
}

MemberPatterns::MemberPatterns(const std::vector<std::string>& patterns,
                               const std::vector<std::string>& members) {
  std::unordered_set<std::string> names;
  for (const std::string& member : members) names.insert(Slashed(member));
  for (const std::string& p : patterns) {
    // An exact hit comes first, so a member whose name contains a star or question mark can be
    // picked literally, and "a.txt" does not also pick "A.TXT" when both spellings exist.
    if (names.contains(Slashed(p))) {
      exact_.insert(Slashed(p));
    } else if (p.find_first_of("*?") != std::string::npos) {
      wildcards_.push_back(p);
    } else {
      folded_.insert(Upper(Slashed(p)));
    }
  }
}

bool MemberPatterns::Matches(const std::string& member) const {
  const std::string slashed = Slashed(member);
  if (exact_.contains(slashed) || (!folded_.empty() && folded_.contains(Upper(slashed)))) return true;
  if (wildcards_.empty()) return false;
  // Wildcards are kept as typed, so the member is tried with its own separators and again with
  // backslashes.
  std::string dosForm = member;
  std::replace(dosForm.begin(), dosForm.end(), '/', '\\');
  return std::any_of(wildcards_.begin(), wildcards_.end(), [&](const std::string& p) {
    return archive::Matches(p, member) || archive::Matches(p, dosForm);
  });
}

std::vector<std::string> MemberNames(zip_t* zip) {
  std::vector<std::string> names;
  for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
    const char* name = zip_get_name(zip, static_cast<zip_uint64_t>(i), 0);
    // An entry without a name still gets an empty string, which keeps positions in the list equal
    // to the zip's entry indexes.
    names.push_back(name == nullptr ? "" : name);
  }
  return names;
}

Arguments SplitTail(Dos& dos, const std::string& tail) {
  Arguments arguments;
  size_t at = 0;
  while ((at = tail.find_first_not_of(" \t\r\n", at)) != std::string::npos) {
    const size_t end = std::min(tail.find_first_of(" \t\r\n", at), tail.size());
    const std::string word = tail.substr(at, end - at);
    // Moves on before the word is handled, so the continue below cannot meet the same word again.
    at = end;
    if (word.starts_with('-')) {
      std::string option = word;
      for (char& c : option) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      arguments.options.push_back(option);
    } else if (word.starts_with('@') && !arguments.words.empty()) {
      // An @ word is read as a list file once a word has come before it; as the first word it is
      // kept as an ordinary name. The list holds one name per line, so names may contain spaces.
      const std::optional<std::string> list = ReadWhole(dos, word.substr(1));
      if (!list) {
        arguments.unreadableList = word.substr(1);
        continue;
      }
      size_t line = 0;
      while (line < list->size()) {
        const size_t stop = std::min(list->find_first_of("\r\n", line), list->size());
        std::string name = list->substr(line, stop - line);
        name.erase(0, name.find_first_not_of(" \t"));
        name.erase(name.find_last_not_of(" \t") + 1);
        if (!name.empty()) arguments.words.push_back(name);
        // Steps over one line-end character; the LF of a CR LF pair then yields an empty name,
        // which is dropped.
        line = stop + 1;
      }
    } else {
      arguments.words.push_back(word);
    }
  }
  return arguments;
}

std::string ArchiveName(const std::string& word) {
  // The dot is looked for after the directory part, so a dot in a directory name does not stop
  // .ZIP from being added.
  const std::string file = word.substr(DirectoryOf(word).size());
  return file.find('.') == std::string::npos ? word + ".ZIP" : word;
}

std::optional<std::string> UnknownOption(const Arguments& arguments,
                                         std::initializer_list<const char*> known) {
  for (const std::string& option : arguments.options) {
    // SplitTail lower-cases options and keeps their dash, so the known ones must be given in that
    // form.
    if (std::none_of(known.begin(), known.end(), [&](const char* k) { return option == k; })) return option;
  }
  return std::nullopt;
}

bool Has(const Arguments& arguments, const char* option) {
  return std::find(arguments.options.begin(), arguments.options.end(), option) != arguments.options.end();
}

bool Archive::Open(Dos& dos, const std::string& path, int flags) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = ArchiveSource(dos, path, kTemporaryName, &error);
  if (source != nullptr) {
    zip_ = zip_open_from_source(source, flags, &error);
    // On success the archive takes over the source; after a failed open it still belongs to this
    // method and must be freed here.
    if (zip_ == nullptr) zip_source_free(source);
  }
  zip_error_fini(&error);
  return zip_ != nullptr;
}

bool Archive::Close() {
  // When zip_close fails the archive remains open, so the handle is kept and not forgotten.
  if (zip_close(zip_) != 0) return false;
  zip_ = nullptr;
  return true;
}

std::optional<std::string> OnlyArchive(Dos& dos, const std::string& tail, const std::string& tool) {
  const Arguments arguments = SplitTail(dos, tail);
  // Options are refused before the words are counted; either way the message is already printed
  // when the caller gets nullopt.
  if (!arguments.options.empty()) {
    Print(dos, tool + ": unknown option " + arguments.options.front() + ", nothing changed");
    return std::nullopt;
  }
  if (arguments.words.size() != 1) {
    Print(dos, tool + ": usage: " + tool + " archive[.ZIP]");
    return std::nullopt;
  }
  return ArchiveName(arguments.words.front());
}

}  // namespace machine::archive
