#include "machine/tools/archive_tools.h"

#include <stdio.h>
#include <zip.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "machine/pc.h"
#include "machine/tools/dos_file.h"

namespace machine {

namespace {

constexpr uint16_t kPiece = 0x8000;
constexpr uint16_t kStandardOutput = 1;
constexpr char kTemporaryName[] = "PKZIP.$$$";

void Print(Dos& dos, const std::string& line) {
  const std::string text = line + "\r\n";
  for (size_t at = 0; at < text.size(); at += kPiece) {
    const uint16_t count = static_cast<uint16_t>(std::min<size_t>(kPiece, text.size() - at));
    uint16_t done = 0;
    dos.Write(kStandardOutput, text.data() + at, count, done);
  }
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// DOS wildcard match, case-insensitive: "*" any run of characters, "?" one character.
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
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

// A command tail split into options (lower case, "-" kept) and other words; "@LIST" words are replaced
// by the list file's lines.
struct Arguments {
  std::vector<std::string> options;
  std::vector<std::string> words;
  std::string unreadableList;  // a list file that could not be read
};

Arguments SplitTail(Dos& dos, const std::string& tail) {
  Arguments arguments;
  size_t at = 0;
  while ((at = tail.find_first_not_of(" \t\r\n", at)) != std::string::npos) {
    const size_t end = std::min(tail.find_first_of(" \t\r\n", at), tail.size());
    const std::string word = tail.substr(at, end - at);
    at = end;
    if (word.starts_with('-')) {
      std::string option = word;
      for (char& c : option) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      arguments.options.push_back(option);
    } else if (word.starts_with('@') && !arguments.words.empty()) {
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
        line = stop + 1;
      }
    } else {
      arguments.words.push_back(word);
    }
  }
  return arguments;
}

// "SAVE" becomes "SAVE.ZIP"; a name with an extension stays as it is.
std::string ArchiveName(const std::string& word) {
  const std::string file = word.substr(DirectoryOf(word).size());
  return file.find('.') == std::string::npos ? word + ".ZIP" : word;
}

// The first option not in `known`, if any.
std::optional<std::string> UnknownOption(const Arguments& arguments,
                                         std::initializer_list<const char*> known) {
  for (const std::string& option : arguments.options) {
    if (std::none_of(known.begin(), known.end(), [&](const char* k) { return option == k; })) return option;
  }
  return std::nullopt;
}

bool Has(const Arguments& arguments, const char* option) {
  return std::find(arguments.options.begin(), arguments.options.end(), option) != arguments.options.end();
}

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

// The DOS time and date of a time_t as libzip gives it (local time).
time_t FromDos(uint16_t time, uint16_t date) {
  std::tm tm{};
  tm.tm_year = (date >> 9) + 80;
  tm.tm_mon = ((date >> 5) & 15) - 1;
  tm.tm_mday = date & 31;
  tm.tm_hour = time >> 11;
  tm.tm_min = (time >> 5) & 63;
  tm.tm_sec = (time & 31) * 2;
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

std::string HostName(Pc& pc, const std::string& dosPath, const std::string& fallback) {
  const std::string name = pc.dosControls().HostPath(dosPath).filename().string();
  return name.empty() ? fallback : name;
}

int Pkzip(Pc& pc, const std::string& tail) {
  Dos& dos = pc.dos();
  const Arguments arguments = SplitTail(dos, tail);
  if (const auto unknown = UnknownOption(arguments, {"-a", "-u", "-f", "-m", "-d"})) {
    Print(dos, "PKZIP: unknown option " + *unknown + ", nothing changed");
    return 1;
  }
  if (!arguments.unreadableList.empty()) {
    Print(dos, "PKZIP: list file " + arguments.unreadableList + " cannot be read, nothing changed");
    return 1;
  }
  if (arguments.words.size() < (Has(arguments, "-d") ? 2u : 1u)) {
    Print(dos, "PKZIP: usage: PKZIP [-a|-u|-f|-d] [-m] archive[.ZIP] files... | @list");
    return 1;
  }
  const std::string archiveName = ArchiveName(arguments.words.front());
  const bool update = Has(arguments, "-u"), freshen = Has(arguments, "-f"), remove = Has(arguments, "-d");
  std::optional<std::string> existing = ReadWhole(dos, archiveName);
  if (!existing && (freshen || remove)) {
    Print(dos, "PKZIP: archive " + archiveName + " not found");
    return 1;
  }
  Archive archive;
  if (!archive.Open(existing.value_or(""), 0)) {
    Print(dos, "PKZIP: " + archiveName + " is not a readable ZIP archive, nothing changed");
    return 1;
  }
  zip_t* zip = archive.get();
  const std::string archiveHost = pc.dosControls().HostPath(archiveName).string();
  std::vector<std::string> stored;  // DOS paths of the files put in the archive, for -m
  int changed = 0;
  const std::vector<std::string> specs(arguments.words.begin() + 1, arguments.words.end());
  if (remove) {
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
      const char* name = zip_get_name(zip, static_cast<zip_uint64_t>(i), 0);
      if (name == nullptr) continue;
      if (std::any_of(specs.begin(), specs.end(), [&](const std::string& s) { return Matches(s, name); })) {
        Print(dos, "  Deleting: " + std::string(name));
        zip_delete(zip, static_cast<zip_uint64_t>(i));
        ++changed;
      }
    }
  }
  for (const std::string& spec : remove ? std::vector<std::string>{} : specs) {
    FindData dta;
    bool found = false;
    for (uint16_t result = dos.FindFirst(spec, attr::kReadOnly | attr::kArchive, dta); result == 0;
         result = dos.FindNext(dta)) {
      const std::string path = DirectoryOf(spec) + dta.name;
      found = true;
      if (pc.dosControls().HostPath(path).string() == archiveHost) continue;
      const std::string member = HostName(pc, path, dta.name);
      const zip_int64_t index = zip_name_locate(zip, member.c_str(), 0);
      zip_stat_t stat;
      const bool newer = index < 0 || zip_stat_index(zip, static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
                         FromDos(dta.time, dta.date) > stat.mtime;
      if ((update && !newer) || (freshen && (index < 0 || !newer))) continue;
      const std::optional<std::string> data = ReadWhole(dos, path);
      if (!data) {
        Print(dos, "  Cannot read: " + path);
        continue;
      }
      void* copy = std::malloc(std::max<size_t>(data->size(), 1));
      if (copy == nullptr) return 1;
      std::memcpy(copy, data->data(), data->size());
      zip_source_t* source = zip_source_buffer(zip, copy, data->size(), 1);
      const zip_int64_t added =
          source == nullptr ? -1
                            : zip_file_add(zip, member.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_GUESS);
      if (added < 0) {
        if (source != nullptr) zip_source_free(source);
        Print(dos, "  Cannot store: " + path);
        continue;
      }
      zip_file_set_dostime(zip, static_cast<zip_uint64_t>(added), dta.time, dta.date, 0);
      Print(dos, std::string(index < 0 ? "  Adding: "
                             : freshen ? "  Freshening: "
                                       : "  Updating: ") +
                     member);
      stored.push_back(path);
      ++changed;
    }
    if (!found) Print(dos, "  No file matches " + spec);
  }
  const std::optional<std::string> bytes = archive.Close();
  const bool written = bytes && (bytes->empty() ? (dos.Delete(archiveName), true)
                                                : ReplaceWhole(dos, archiveName, *bytes, kTemporaryName));
  if (!written) {
    Print(dos, "PKZIP: " + archiveName + " cannot be written, nothing changed");
    return 1;
  }
  if (Has(arguments, "-m")) {
    for (const std::string& path : stored) dos.Delete(path);
  }
  Print(dos, "  " + std::to_string(changed) + (remove ? " member(s) deleted from " : " file(s) stored in ") +
                 archiveName);
  return 0;
}

// Where a member goes beneath the destination ("DOCS\README.TXT"), or why it is skipped.
struct Placement {
  std::string path;
  std::string refusal;
};

bool IsDeviceName(const std::string& part) {
  const std::string base = Upper(part.substr(0, part.find('.')));
  static const std::array<const char*, 5> kDevices = {"CON", "PRN", "AUX", "NUL", "CLOCK$"};
  if (std::any_of(kDevices.begin(), kDevices.end(), [&](const char* d) { return base == d; })) return true;
  return base.size() == 4 && (base.starts_with("COM") || base.starts_with("LPT")) &&
         std::isdigit(static_cast<unsigned char>(base[3]));
}

Placement PlaceMember(std::string name, bool keepDirectories) {
  std::replace(name.begin(), name.end(), '\\', '/');
  if (name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':')
    name.erase(0, 2);
  std::vector<std::string> parts;
  size_t at = 0;
  while (at <= name.size()) {
    const size_t stop = std::min(name.find('/', at), name.size());
    const std::string part = name.substr(at, stop - at);
    if (part == "..") return {"", "has a \"..\" part"};
    if (!part.empty() && part != ".") parts.push_back(part);
    at = stop + 1;
  }
  if (parts.empty()) return {"", "has no file name"};
  for (const std::string& part : parts) {
    if (IsDeviceName(part)) return {"", "is a device name"};
  }
  if (!keepDirectories) return {parts.back(), ""};
  std::string path;
  for (const std::string& part : parts) path += (path.empty() ? "" : "\\") + part;
  return {path, ""};
}

bool IsLink(zip_t* zip, zip_uint64_t index) {
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(zip, index, 0, &system, &attributes) != 0) return false;
  constexpr zip_uint32_t kTypeMask = 0170000, kLink = 0120000;
  return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & kTypeMask) == kLink;
}

// Reads a member whole; false on a damaged member (a bad CRC, bad compressed data).
bool ReadMember(zip_t* zip, zip_uint64_t index, std::string& data) {
  zip_file_t* file = zip_fopen_index(zip, index, 0);
  if (file == nullptr) return false;
  std::vector<char> buffer(1 << 16);
  zip_int64_t got = 0;
  data.clear();
  while ((got = zip_fread(file, buffer.data(), buffer.size())) > 0)
    data.append(buffer.data(), static_cast<size_t>(got));
  return zip_fclose(file) == 0 && got == 0;
}

std::string DosStamp(time_t when) {
  std::tm tm{};
  localtime_r(&when, &tm);
  char text[32];
  std::snprintf(text, sizeof text, "%02d-%02d-%02d %02d:%02d", tm.tm_mon + 1, tm.tm_mday, tm.tm_year % 100,
                tm.tm_hour, tm.tm_min);
  return text;
}

void List(Dos& dos, zip_t* zip, bool byName) {
  std::vector<zip_stat_t> members;
  for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
    zip_stat_t stat;
    if (zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &stat) == 0) members.push_back(stat);
  }
  if (byName) {
    std::sort(members.begin(), members.end(),
              [](const zip_stat_t& a, const zip_stat_t& b) { return Upper(a.name) < Upper(b.name); });
  }
  Print(dos, "     Length  Method       Size  Ratio   Date     Time    CRC-32  Name");
  Print(dos, " ----------  ------ ----------  -----  -------- -----  --------  ----");
  uint64_t length = 0, size = 0;
  for (const zip_stat_t& m : members) {
    const double saved =
        m.size == 0 ? 0 : 100.0 - 100.0 * static_cast<double>(m.comp_size) / static_cast<double>(m.size);
    const int ratio = static_cast<int>(std::clamp(saved, 0.0, 100.0));
    char line[96];
    std::snprintf(line, sizeof line, " %10llu  %-6s %10llu  %4d%%  %s  %08x  ",
                  static_cast<unsigned long long>(m.size), m.comp_method == ZIP_CM_STORE ? "Stored" : "DeflN",
                  static_cast<unsigned long long>(m.comp_size), ratio, DosStamp(m.mtime).c_str(),
                  static_cast<unsigned>(m.crc));
    Print(dos, line + std::string(m.name));
    length += m.size;
    size += m.comp_size;
  }
  Print(dos, " ----------         ----------                             ----");
  char line[96];
  std::snprintf(line, sizeof line, " %10llu         %10llu                             %zu",
                static_cast<unsigned long long>(length), static_cast<unsigned long long>(size),
                members.size());
  Print(dos, line);
}

// A name DOS holds as it is, case aside: 1 to 8 characters, an optional dot and up to 3 more.
bool FitsDos(const std::string& name) {
  const size_t dot = name.find('.');
  const std::string base = name.substr(0, dot),
                    extension = dot == std::string::npos ? "" : name.substr(dot + 1);
  const auto plain = [](const std::string& part) {
    return std::all_of(part.begin(), part.end(), [](char c) {
      return std::isalnum(static_cast<unsigned char>(c)) || std::strchr("!#$%&'()-@^_`{}~", c) != nullptr;
    });
  };
  return !base.empty() && base.size() <= 8 && extension.size() <= 3 && plain(base) && plain(extension);
}

void MakeDirectories(Dos& dos, const std::string& destination, const std::string& path) {
  for (size_t slash = path.find('\\'); slash != std::string::npos; slash = path.find('\\', slash + 1)) {
    dos.MakeDirectory(destination + path.substr(0, slash));
  }
}

int Pkunzip(Pc& pc, const std::string& tail) {
  Dos& dos = pc.dos();
  const Arguments arguments = SplitTail(dos, tail);
  if (const auto unknown = UnknownOption(arguments, {"-e", "-o", "-d", "-t", "-v", "-vn"})) {
    Print(dos, "PKUNZIP: unknown option " + *unknown + ", nothing changed");
    return 1;
  }
  if (!arguments.unreadableList.empty()) {
    Print(dos, "PKUNZIP: list file " + arguments.unreadableList + " cannot be read, nothing changed");
    return 1;
  }
  if (arguments.words.empty()) {
    Print(dos, "PKUNZIP: usage: PKUNZIP archive[.ZIP] [destination\\] [members... | @list] [-e -o -d -t -v]");
    return 1;
  }
  const std::string archiveName = ArchiveName(arguments.words.front());
  std::string destination;
  std::vector<std::string> specs;
  for (size_t i = 1; i < arguments.words.size(); ++i) {
    const std::string& word = arguments.words[i];
    if (destination.empty() && specs.empty() && (word.ends_with('\\') || word.ends_with(':'))) {
      destination = word;
    } else {
      specs.push_back(word);
    }
  }
  std::optional<std::string> bytes = ReadWhole(dos, archiveName);
  Archive archive;
  if (!bytes || bytes->empty() || !archive.Open(std::move(*bytes), ZIP_RDONLY)) {
    Print(dos, "PKUNZIP: " + archiveName + (bytes ? " is not a readable ZIP archive" : " not found"));
    return 1;
  }
  zip_t* zip = archive.get();
  if (Has(arguments, "-v") || Has(arguments, "-vn")) {
    List(dos, zip, Has(arguments, "-vn"));
    return 0;
  }
  const bool test = Has(arguments, "-t"), overwrite = Has(arguments, "-o"), keep = Has(arguments, "-d");
  int done = 0, failed = 0;
  for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
    const zip_uint64_t index = static_cast<zip_uint64_t>(i);
    const char* raw = zip_get_name(zip, index, 0);
    if (raw == nullptr) continue;
    const std::string name = raw;
    std::string dosForm = name;
    std::replace(dosForm.begin(), dosForm.end(), '/', '\\');
    if (!specs.empty() && std::none_of(specs.begin(), specs.end(), [&](const std::string& s) {
          return Matches(s, name) || Matches(s, dosForm);
        })) {
      continue;
    }
    if (name.ends_with('/')) {
      const Placement folder = PlaceMember(name, true);
      if (!test && keep && folder.refusal.empty()) {
        MakeDirectories(dos, destination, folder.path + "\\");
      }
      continue;
    }
    std::string data;
    if (test) {
      const bool good = ReadMember(zip, index, data);
      Print(dos, "  Testing: " + name + (good ? "  OK" : "  damaged"));
      (good ? done : failed)++;
      continue;
    }
    const Placement place = PlaceMember(name, keep);
    if (!place.refusal.empty() || IsLink(zip, index)) {
      Print(dos, "  Skipping: " + name + " " + (place.refusal.empty() ? "is a link" : place.refusal));
      ++failed;
      continue;
    }
    const std::string target = destination + place.path;
    if (keep) MakeDirectories(dos, destination, place.path);
    // A whole name DOS cannot hold is given on the host, in the folder DOS resolved for the target.
    const std::filesystem::path hostFolder =
        pc.dosControls().HostPath(DirectoryOf(target) + kTemporaryName).parent_path();
    const std::string leaf = place.path.substr(place.path.find_last_of('\\') + 1);
    const auto putInPlace = [&](const std::string& temporary) {
      if (FitsDos(leaf)) return dos.ReplaceFile(temporary, target) == 0;
      const std::filesystem::path host = pc.dosControls().HostPath(temporary);
      return !host.empty() && host.parent_path() == hostFolder &&
             ::rename(host.c_str(), (hostFolder / leaf).c_str()) == 0;
    };
    uint16_t attributes = 0;
    std::error_code error;
    if (!overwrite && (dos.GetAttributes(target, attributes) == 0 ||
                       std::filesystem::exists(std::filesystem::symlink_status(hostFolder / leaf, error)))) {
      Print(dos, "  Skipping: " + name + " exists (-o overwrites)");
      continue;
    }
    if (!ReadMember(zip, index, data)) {
      Print(dos, "  Skipping: " + name + " is damaged");
      ++failed;
      continue;
    }
    zip_stat_t stat;
    std::optional<std::pair<uint16_t, uint16_t>> stamp;
    if (zip_stat_index(zip, index, 0, &stat) == 0 && (stat.valid & ZIP_STAT_MTIME) != 0) {
      std::tm tm{};
      localtime_r(&stat.mtime, &tm);
      stamp = std::pair<uint16_t, uint16_t>{
          static_cast<uint16_t>(tm.tm_hour << 11 | tm.tm_min << 5 | tm.tm_sec / 2),
          static_cast<uint16_t>(std::max(tm.tm_year - 80, 0) << 9 | (tm.tm_mon + 1) << 5 | tm.tm_mday)};
    }
    if (!ReplaceWhole(dos, target, data, kTemporaryName, {stamp, putInPlace})) {
      Print(dos, "  Cannot write: " + target);
      ++failed;
      continue;
    }
    Print(dos, "  Inflating: " + name);
    ++done;
  }
  Print(dos, "  " + std::to_string(done) + (test ? " member(s) OK" : " file(s) extracted") +
                 (failed == 0 ? "" : ", " + std::to_string(failed) + (test ? " damaged" : " skipped")));
  return failed == 0 ? 0 : 1;
}

}  // namespace

void RegisterArchiveTools(Loader& loader) {
  loader.Register("PKZIP.EXE", Pkzip);
  loader.Register("PKUNZIP.EXE", Pkunzip);
}

}  // namespace machine
