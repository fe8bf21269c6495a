#include <stdio.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "machine/tools/archive_common.h"
#include "machine/tools/dos_file.h"

namespace machine::archive {

namespace {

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

}  // namespace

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

}  // namespace machine::archive
