/*
 * Turns names into the DOS 8.3 forms and gives the entries of a host folder the names a DOS
 * program sees. A path component goes through CutTo83 into "NAME.EXT", and ToName11 spreads that
 * over a fixed 11-character field which Match11 compares byte by byte; neither of those two
 * changes case, so their input has to be upper case already. ShownNames builds on CutTo83 and
 * DeviceNamed to see which host names can stand as they are, and makes hashed aliases for the
 * rest. The functions keep no state between calls apart from a constant character table.
 */
#include "machine/dos/dos_names.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <unordered_set>

namespace machine::dos_names {

namespace {

// Only the printable characters are listed; blanks, control characters and bytes from 7Fh up are
// refused by the range that IsNameChar fills in.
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
    // Bytes 80h to BFh continue a UTF-8 sequence and are skipped, so only its first byte leaves a
    // "_": the two bytes C3h A9h give one "_".
    if (c == ' ' || c == '.' || (byte >= 0x80 && byte < 0xC0)) continue;
    part += IsNameChar(c) ? Upper(c) : '_';
  }
  return part;
}

// What the aliases of one host name are made of: the start of the name and of its extension (as
// AliasPart makes them) and the FNV-1a hash of the whole host name, which each round goes on from.
struct AliasStem {
  explicit AliasStem(std::string_view host) {
    std::string_view name = host;
    // Leading dots go first, so that ".profile" is a base without an extension. A name of dots
    // alone becomes empty here and gets the base "_".
    name.remove_prefix(std::min(name.find_first_not_of('.'), name.size()));
    const size_t dot = name.rfind('.');
    // The last dot splits the name, unlike in CutTo83: "archive.tar.gz" gives the base "ARCHIVET"
    // and the extension ".GZ".
    base = AliasPart(name.substr(0, dot), kBaseLength);
    if (base.empty()) base = "_";
    if (dot != std::string_view::npos) extension = AliasPart(name.substr(dot + 1), kExtensionLength);
    if (!extension.empty()) extension.insert(0, ".");
    // The hash takes the host name as it is, with its case and leading dots, so names that share a
    // stem still get different digits as a rule.
    for (char c : host) Mix(hash, static_cast<unsigned char>(c));
  }

  static void Mix(uint64_t& hash, unsigned char byte) { hash = (hash ^ byte) * 1099511628211ull; }

  // The alias of one hash round: base, "~" and hash digits, extension. Later rounds use more digits, so
  // that a crowded stem still finds room.
  std::string Alias(int round) const {
    constexpr std::string_view kDigits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    constexpr int kRoundsPerWidth = 4;
    constexpr size_t kMostDigits = kBaseLength - 1;
    uint64_t mixed = hash;
    for (int shift = 0; shift < 32; shift += 8) Mix(mixed, static_cast<unsigned char>(round >> shift));
    // Rounds 0 to 3 use two digits, rounds 4 to 7 three, and from round 20 on it stays at seven.
    // The base gives way to them: five characters remain beside two digits, none beside seven, so
    // base, "~" and digits never exceed eight.
    const size_t digits = std::min(kMostDigits, 2 + static_cast<size_t>(round / kRoundsPerWidth));
    std::string alias(base, 0, kBaseLength - 1 - digits);
    alias += '~';
    for (size_t i = 0; i < digits; ++i, mixed /= kDigits.size()) alias += kDigits[mixed % kDigits.size()];
    alias += extension;
    return alias;
  }

  std::string base, extension;
  uint64_t hash = 14695981039346656037ull;
};

}  // namespace

bool IsNameChar(char c) {
  // Built once, at the first call. The lookup goes through unsigned char because a plain char may
  // be negative and would index before the table.
  static const std::array<bool, 256> kTaken = [] {
    std::array<bool, 256> taken{};
    for (int byte = 0x21; byte < 0x7F; ++byte)
      taken[byte] = kRefused.find(static_cast<char>(byte)) == std::string_view::npos;
    return taken;
  }();
  return kTaken[static_cast<unsigned char>(c)];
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
  // An empty base also refuses "." and "..", so callers must deal with these two before they cut a
  // name.
  if (base.empty() || extension.find('.') != std::string_view::npos) return std::nullopt;
  for (char c : component) {
    bool wildcard = c == '*' || c == '?';
    // The whole component is checked before anything is cut, so a refused character beyond the
    // eighth still refuses the name.
    if (c != '.' && !IsNameChar(c) && !(wildcards && wildcard)) return std::nullopt;
  }
  std::string name = UpperAscii(base.substr(0, kBaseLength));
  if (!extension.empty()) name += "." + UpperAscii(extension.substr(0, kExtensionLength));
  return name;
}

std::string ToName11(std::string_view name) {
  // Split at their first dot, these two would lose their dots and become blank fields.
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
  // Padding first makes the split at the eighth character valid for a short or empty field as
  // well.
  std::string padded = Pad11(name11);
  auto trimmed = [](std::string text) {
    // For an all-blank part the search gives npos, and npos + 1 is 0, so the whole part is erased.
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
  const size_t count = sortedHostNames.size();
  std::vector<std::string> shown(count);
  std::unordered_set<std::string> taken;
  taken.reserve(count * 2);
  // The upper-case 8.3 name a host name is, but for case.
  std::vector<std::optional<std::string>> fits(count);
  for (size_t i = 0; i < count; ++i) {
    std::optional<std::string> cut = CutTo83(sortedHostNames[i], false);
    // The cut name equals the upper-cased one only if nothing was lost: "longfilename" fails, and
    // so does "name.", whose dot the cut drops.
    if (cut && *cut == UpperAscii(sortedHostNames[i]) && !DeviceNamed(*cut)) fits[i] = std::move(cut);
  }
  // Exact names first, so that no other name can take theirs; then the names that upper-case to one.
  for (bool exact : {true, false}) {
    // A name whose insert fails keeps an empty `shown` and falls through to the aliases. With
    // "Readme" and "readme", the first in byte order gets README and the second an alias.
    for (size_t i = 0; i < count; ++i) {
      if (!shown[i].empty() || !fits[i] || (exact && *fits[i] != sortedHostNames[i])) continue;
      if (taken.insert(*fits[i]).second) shown[i] = *fits[i];
    }
  }
  std::vector<std::pair<size_t, AliasStem>> stems;
  for (size_t i = 0; i < count; ++i) {
    if (shown[i].empty()) stems.emplace_back(i, AliasStem(sortedHostNames[i]));
  }
  std::vector<size_t> pending(stems.size());
  for (size_t i = 0; i < pending.size(); ++i) pending[i] = i;
  // Each round hands out the aliases of that round in byte order: the first name to ask keeps it.
  for (int round = 0; !pending.empty(); ++round) {
    std::vector<size_t> lost;
    for (size_t stem : pending) {
      std::string alias = stems[stem].second.Alias(round);
      // `taken` already holds the plain names, so an alias cannot displace a host file that is
      // really called, say, "REPOR~1A.TXT". Losers are queued in the order they came, which keeps
      // later rounds in byte order too.
      if (taken.insert(alias).second) {
        shown[stems[stem].first] = std::move(alias);
      } else {
        lost.push_back(stem);
      }
    }
    pending.swap(lost);
  }
  return shown;
}

std::optional<Device> DeviceNamed(std::string_view name) {
  struct Row {
    std::string_view name;
    Device device;
  };
  using Kind = Device::Kind;
  static constexpr Row kDevices[] = {
      {"CON", {Kind::kConsole, 0}},  {"NUL", {Kind::kNull, 0}},     {"AUX", {Kind::kSerial, 0}},
      {"COM1", {Kind::kSerial, 0}},  {"COM2", {Kind::kSerial, 1}},  {"COM3", {Kind::kSerial, 2}},
      {"COM4", {Kind::kSerial, 3}},  {"PRN", {Kind::kPrinter, 0}},  {"LPT1", {Kind::kPrinter, 0}},
      {"LPT2", {Kind::kPrinter, 1}}, {"LPT3", {Kind::kPrinter, 2}},
  };
  // Only the part before the first dot counts, and it must match in full: "con.txt" is the
  // console, "CONS" is an ordinary name.
  const std::string base = UpperAscii(name.substr(0, name.find('.')));
  for (const Row& row : kDevices) {
    if (row.name == base) return row.device;
  }
  return std::nullopt;
}

}  // namespace machine::dos_names
