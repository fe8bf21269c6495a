#include "machine/dos/dos_names.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace machine::dos_names {

namespace {

constexpr std::string_view kRefused = "\"*+,./:;<=>?[\\]|";
constexpr size_t kBaseLength = 8;
constexpr size_t kExtensionLength = 3;

char Upper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// A name part of an alias: letters upper-cased, blanks and dots dropped, each other refused character
// (a whole UTF-8 sequence counting as one) turned into "_".
std::string AliasPart(std::string_view text, size_t length) {
  std::string part;
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if (part.size() == length) break;
    if (c == ' ' || c == '.' || (byte >= 0x80 && byte < 0xC0)) continue;
    part += IsNameChar(c) ? Upper(c) : '_';
  }
  return part;
}

}  // namespace

bool IsNameChar(char c) {
  auto byte = static_cast<unsigned char>(c);
  return byte > 0x20 && byte < 0x7F && kRefused.find(c) == std::string_view::npos;
}

std::string UpperAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = Upper(c);
  return upper;
}

bool HasWildcards(std::string_view name) {
  return name.find_first_of("*?") != std::string_view::npos;
}

std::optional<std::string> CutTo83(std::string_view component, bool wildcards) {
  size_t dot = component.find('.');
  std::string_view base = component.substr(0, dot);
  std::string_view extension = dot == std::string_view::npos ? std::string_view{} : component.substr(dot + 1);
  if (base.empty() || extension.find('.') != std::string_view::npos) return std::nullopt;
  for (char c : component) {
    bool wildcard = c == '*' || c == '?';
    if (c != '.' && !IsNameChar(c) && !(wildcards && wildcard)) return std::nullopt;
  }
  std::string name = UpperAscii(base.substr(0, kBaseLength));
  if (!extension.empty()) name += "." + UpperAscii(extension.substr(0, kExtensionLength));
  return name;
}

std::string ToName11(std::string_view name) {
  if (name == "." || name == "..") return Pad11(name);
  size_t dot = name.find('.');
  std::string_view parts[2] = {name.substr(0, dot),
                               dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1)};
  size_t lengths[2] = {kBaseLength, kExtensionLength};
  std::string name11;
  for (int i = 0; i < 2; ++i) {
    std::string field;
    for (char c : parts[i]) {
      if (field.size() == lengths[i]) break;
      if (c == '*') {
        field.resize(lengths[i], '?');
        break;
      }
      field += c;
    }
    field.resize(lengths[i], ' ');
    name11 += field;
  }
  return name11;
}

std::string FromName11(std::string_view name11) {
  std::string padded = Pad11(name11);
  auto trimmed = [](std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  };
  std::string base = trimmed(padded.substr(0, kBaseLength));
  std::string extension = trimmed(padded.substr(kBaseLength));
  return extension.empty() ? base : base + "." + extension;
}

std::string Pad11(std::string_view text) {
  std::string field(text.substr(0, kBaseLength + kExtensionLength));
  field.resize(kBaseLength + kExtensionLength, ' ');
  return field;
}

bool Match11(std::string_view pattern11, std::string_view name11) {
  if (pattern11.size() != name11.size()) return false;
  for (size_t i = 0; i < pattern11.size(); ++i) {
    if (pattern11[i] != '?' && pattern11[i] != name11[i]) return false;
  }
  return true;
}

std::vector<std::string> ShownNames(const std::vector<std::string>& sortedHostNames) {
  std::vector<std::string> shown(sortedHostNames.size());
  std::unordered_set<std::string> taken;
  for (size_t i = 0; i < sortedHostNames.size(); ++i) {
    std::optional<std::string> cut = CutTo83(sortedHostNames[i], false);
    if (cut && *cut == UpperAscii(sortedHostNames[i]) && taken.insert(*cut).second) shown[i] = *cut;
  }
  // The next number to try for each alias stem, so that many similar names stay fast.
  std::unordered_map<std::string, int> nextNumber;
  for (size_t i = 0; i < sortedHostNames.size(); ++i) {
    if (!shown[i].empty()) continue;
    std::string_view host = sortedHostNames[i];
    host.remove_prefix(std::min(host.find_first_not_of('.'), host.size()));
    size_t dot = host.rfind('.');
    std::string base = AliasPart(host.substr(0, dot), kBaseLength);
    std::string extension =
        dot == std::string_view::npos ? std::string{} : AliasPart(host.substr(dot + 1), kExtensionLength);
    if (base.empty()) base = "_";
    std::string suffix = extension.empty() ? std::string{} : "." + extension;
    int& number = nextNumber[base.substr(0, kBaseLength - 2) + suffix];
    for (;;) {
      std::string tail = "~" + std::to_string(++number);
      std::string alias = base.substr(0, kBaseLength - tail.size()) + tail + suffix;
      if (taken.insert(alias).second) {
        shown[i] = alias;
        break;
      }
    }
  }
  return shown;
}

std::optional<int> PrinterPort(std::string_view name) {
  std::string_view base = name.substr(0, name.find('.'));
  if (base == "PRN") return 0;
  if (base.size() == 4 && base.substr(0, 3) == "LPT" && base[3] >= '1' && base[3] <= '3')
    return base[3] - '1';
  return std::nullopt;
}

}  // namespace machine::dos_names
