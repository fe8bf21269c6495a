/*
 * Takes command lines and paths apart as plain text, without state and without touching the
 * machine. The trims and the command match hand back views into the caller's text, which must
 * outlive them; words, redirections and path parts come back as copies. Upper-casing and the
 * fixed-width form of file names are left to dos_names.
 */
#include "machine/shell/command_line.h"

#include "machine/dos/dos_names.h"

namespace machine::command_line {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

bool IsDelimiter(char c) {
  return IsBlank(c) || c == ',' || c == ';' || c == '=';
}

std::string_view TrimLeft(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  return text;
}

std::string_view Trim(std::string_view text) {
  text = TrimLeft(text);
  while (!text.empty() && (IsBlank(text.back()) || text.back() == '\r' || text.back() == '\n')) {
    text.remove_suffix(1);
  }
  return text;
}

std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  size_t at = 0;
  // Runs of delimiters give no empty words: "a, b;;c" yields three.
  while (at < text.size()) {
    while (at < text.size() && IsDelimiter(text[at])) ++at;
    size_t end = at;
    while (end < text.size() && !IsDelimiter(text[end])) ++end;
    if (end > at) words.emplace_back(text.substr(at, end - at));
    at = end;
  }
  return words;
}

bool StartsWithCommand(std::string_view line, std::string_view word, std::string_view& rest) {
  // Just the line is upper-cased, so `word` has to be passed in capitals. On a mismatch `rest`
  // keeps its old value.
  if (line.size() < word.size() || dos_names::UpperAscii(line.substr(0, word.size())) != word) return false;
  std::string_view after = line.substr(word.size());
  if (!after.empty() && !IsDelimiter(after.front()) && after.front() != '\\' && after.front() != '.' &&
      after.front() != '/') {
    return false;
  }
  // The character that ended the name stays in `rest`: "ECHO.hi" leaves ".hi", which Echo relies
  // on.
  rest = after;
  return true;
}

std::string TakeRedirections(std::string_view line, Redirections& redirections) {
  std::string command;
  size_t at = 0;
  // "DIR>>LOG /W" returns "DIR /W" with output "LOG" and append set. A later ">" replaces both the
  // name and the append flag.
  while (at < line.size()) {
    const char c = line[at];
    if (c != '<' && c != '>') {
      command += c;
      ++at;
      continue;
    }
    bool append = false;
    ++at;
    if (c == '>' && at < line.size() && line[at] == '>') {
      append = true;
      ++at;
    }
    while (at < line.size() && IsBlank(line[at])) ++at;
    size_t end = at;
    while (end < line.size() && !IsBlank(line[end]) && line[end] != '<' && line[end] != '>' &&
           line[end] != '|') {
      ++end;
    }
    std::string name(line.substr(at, end - at));
    if (c == '<') {
      redirections.input = name;
    } else {
      redirections.output = name;
      redirections.append = append;
    }
    at = end;
  }
  return command;
}

std::string ApplyWildcards(std::string_view name, std::string_view pattern) {
  if (!dos_names::HasWildcards(pattern)) return std::string(pattern);
  const std::string from = dos_names::ToName11(name);
  std::string to = dos_names::ToName11(pattern);
  // Both names are in padded columns, so position i means the same in each: the extension of
  // "*.BAK" stays while the name columns come from `name`.
  for (size_t i = 0; i < to.size() && i < from.size(); ++i) {
    if (to[i] == '?') to[i] = from[i];
  }
  return dos_names::FromName11(to);
}

std::string DirectoryPart(std::string_view path) {
  // NamePart splits at the same place, so the two parts joined give the path again.
  const size_t split = path.find_last_of("\\:");
  return std::string(split == std::string_view::npos ? std::string_view() : path.substr(0, split + 1));
}

std::string NamePart(std::string_view path) {
  const size_t split = path.find_last_of("\\:");
  return std::string(split == std::string_view::npos ? path : path.substr(split + 1));
}

}  // namespace machine::command_line
