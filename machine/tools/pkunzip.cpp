#include <stdio.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <unordered_map>

#include "machine/tools/archive_common.h"
#include "machine/tools/dos_file.h"
#include "machine/tools/typed_line.h"
#include "machine/tools/zip_records.h"

namespace machine::archive {

namespace {

constexpr size_t kListPiece = 1 << 16;
constexpr char kTemporaryFolder[] = "PKZIPDIR.$$$";

// Where a member goes beneath the destination: its folders and its file name, whole; or why it is
// skipped.
struct Placement {
  std::vector<std::string> folders;
  std::string leaf;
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
  Placement place;
  size_t at = 0;
  while (at <= name.size()) {
    const size_t stop = std::min(name.find('/', at), name.size());
    const std::string part = name.substr(at, stop - at);
    if (part == "..") return {{}, "", "has a \"..\" part"};
    if (IsDeviceName(part)) return {{}, "", "is a device name"};
    if (!part.empty() && part != ".") place.folders.push_back(part);
    at = stop + 1;
  }
  if (place.folders.empty()) return {{}, "", "has no file name"};
  place.leaf = place.folders.back();
  place.folders.pop_back();
  if (!keepDirectories) place.folders.clear();
  return place;
}

bool IsEncrypted(zip_t* zip, zip_uint64_t index) {
  zip_stat_t stat;
  return zip_stat_index(zip, index, 0, &stat) == 0 && (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 &&
         stat.encryption_method != ZIP_EM_NONE;
}

bool IsLink(zip_t* zip, zip_uint64_t index) {
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(zip, index, 0, &system, &attributes) != 0) return false;
  constexpr zip_uint32_t kTypeMask = 0170000, kLink = 0120000;
  return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & kTypeMask) == kLink;
}

// Hands a member's data to `sink` piece by piece; false on a damaged member (a bad CRC, bad compressed
// data) or when the sink failed.
bool ReadMember(zip_t* zip, zip_uint64_t index, const Sink& sink) {
  zip_file_t* file = zip_fopen_index(zip, index, 0);
  if (file == nullptr) return false;
  std::vector<char> buffer(1 << 16);
  zip_int64_t got = 0;
  bool taken = true;
  while (taken && (got = zip_fread(file, buffer.data(), buffer.size())) > 0)
    taken = sink(buffer.data(), static_cast<size_t>(got));
  return zip_fclose(file) == 0 && taken && got == 0;
}

const char* MethodName(uint16_t method) {
  switch (method) {
    case 0:
      return "Stored";
    case 1:
      return "Shrunk";
    case 2:
    case 3:
    case 4:
    case 5:
      return "Reduced";
    case 6:
      return "Implod";
    case 8:
      return "DeflN";
    case 9:
      return "Defl64";
    case 12:
      return "BZip2";
    case 14:
      return "LZMA";
    default:
      return "Unknwn";
  }
}

// The members with their sizes, method, DOS time and CRC, and the totals; the lines are written in
// large pieces, as a long list is written in few calls.
void List(Dos& dos, std::vector<DirectoryEntry> members, bool byName) {
  if (byName) {
    std::stable_sort(members.begin(), members.end(), [](const DirectoryEntry& a, const DirectoryEntry& b) {
      return std::lexicographical_compare(
          a.name.begin(), a.name.end(), b.name.begin(), b.name.end(), [](char x, char y) {
            return std::toupper(static_cast<unsigned char>(x)) < std::toupper(static_cast<unsigned char>(y));
          });
    });
  }
  std::string text =
      "     Length  Method       Size  Ratio   Date     Time    CRC-32  Name\r\n"
      " ----------  ------ ----------  -----  -------- -----  --------  ----\r\n";
  uint64_t length = 0, size = 0;
  for (const DirectoryEntry& m : members) {
    const double saved =
        m.size == 0 ? 0 : 100.0 - 100.0 * static_cast<double>(m.compressedSize) / static_cast<double>(m.size);
    const int ratio = static_cast<int>(std::clamp(saved, 0.0, 100.0));
    char line[128];
    std::snprintf(line, sizeof line, " %10llu  %-6s %10llu  %4d%%  %02d-%02d-%02d %02d:%02d  %08x  ",
                  static_cast<unsigned long long>(m.size), MethodName(m.method),
                  static_cast<unsigned long long>(m.compressedSize), ratio, (m.date >> 5) & 15, m.date & 31,
                  ((m.date >> 9) + 80) % 100, m.time >> 11, (m.time >> 5) & 63, static_cast<unsigned>(m.crc));
    text += line + m.name + "\r\n";
    length += m.size;
    size += m.compressedSize;
    if (text.size() >= kListPiece) {
      Say(dos, text);
      text.clear();
    }
  }
  text += " ----------         ----------                             ----\r\n";
  char line[128];
  std::snprintf(line, sizeof line, " %10llu         %10llu                             %zu",
                static_cast<unsigned long long>(length), static_cast<unsigned long long>(size),
                members.size());
  Say(dos, text);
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

// The host folder behind a DOS folder path ("C:\\DEST\\", "" for the current one).
std::filesystem::path HostFolder(Pc& pc, const std::string& folder) {
  return pc.dosControls().HostPath(folder + kTemporaryName).parent_path();
}

// Makes the folders of `parts` (whole names) beneath the DOS folder `folder`, a name DOS cannot hold (or
// any name, when `exact`) on the host inside the folder DOS resolved; the DOS path of the last one
// ("C:\\DEST\\DOCS\\LONGD~4F\\"), or nothing when one cannot be made.
std::optional<std::string> MakeFolders(Pc& pc, std::string folder, const std::vector<std::string>& parts,
                                       bool exact) {
  Dos& dos = pc.dos();
  for (const std::string& part : parts) {
    if (!exact && FitsDos(part)) {
      dos.MakeDirectory(folder + part);
      uint16_t attributes = 0;
      if (dos.GetAttributes(folder + part, attributes) != 0 || (attributes & attr::kDirectory) == 0)
        return std::nullopt;
      folder += part + "\\";
      continue;
    }
    const std::filesystem::path host = HostFolder(pc, folder);
    if (host.empty()) return std::nullopt;
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(host / part, error))) {
      // Made through DOS under a name it holds, so that a write-protected or full drive refuses it as
      // any change, then given its whole name.
      const std::string made = folder + kTemporaryFolder;
      if (dos.MakeDirectory(made) != 0) return std::nullopt;
      if (::rename(pc.dosControls().HostPath(made).c_str(), (host / part).c_str()) != 0) {
        dos.RemoveDirectory(made);
        return std::nullopt;
      }
    }
    // The name DOS shows for the folder just made.
    std::optional<std::string> shown;
    FindData dta;
    for (uint16_t result = dos.FindFirst(folder + "*.*", attr::kDirectory, dta); result == 0 && !shown;
         result = dos.FindNext(dta)) {
      if ((dta.attributes & attr::kDirectory) != 0 &&
          pc.dosControls().HostPath(folder + dta.name) == host / part)
        shown = dta.name;
    }
    if (!shown) return std::nullopt;
    folder += *shown + "\\";
  }
  return folder;
}

// A name typed for a renamed file: one file name, no folder, no device.
bool IsPlainFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("\\/:*?") == std::string::npos &&
         !IsDeviceName(name);
}

// Extraction of the members, one at a time, into the destination.
class Extractor {
 public:
  Extractor(Pc& pc, std::string destination, bool overwrite, bool keepDirectories)
      : pc_(pc), destination_(std::move(destination)), overwriteAll_(overwrite), keep_(keepDirectories) {}

  enum class Outcome { kExtracted, kLeft, kFailed };

  // Writes one member, or leaves the file there as the user chose. A member with a twin in the archive
  // (a name told apart from its own only by case: "readme.txt", "README.TXT") is written under its exact
  // name on the host, folders too, so that the twins never land on one file; others go through DOS,
  // which finds names whatever their case.
  Outcome Extract(zip_t* zip, zip_uint64_t index, const std::string& name, bool exact) {
    Dos& dos = pc_.dos();
    Placement place = PlaceMember(name, keep_);
    if (place.refusal.empty() && IsLink(zip, index)) place.refusal = "is a link";
    // No password is taken: an encrypted member cannot be read.
    if (place.refusal.empty() && IsEncrypted(zip, index)) place.refusal = "is encrypted";
    if (!place.refusal.empty()) {
      Print(dos, "  Skipping: " + name + " " + place.refusal);
      return Outcome::kFailed;
    }
    const std::optional<std::string> folder = MakeFolders(pc_, destination_, place.folders, exact);
    if (!folder) {
      Print(dos, "  Cannot make the folders of: " + name);
      return Outcome::kFailed;
    }
    if (!MayWrite(*folder, name, place.leaf, exact)) {
      Print(dos, "  Skipping: " + name);
      return Outcome::kLeft;
    }
    if (!Write(zip, index, *folder, place.leaf, exact)) {
      Print(dos, "  Cannot write: " + *folder + place.leaf + " (or the member is damaged)");
      return Outcome::kFailed;
    }
    Print(dos, "  Inflating: " + name);
    return Outcome::kExtracted;
  }

  // A folder member: made when folders are kept.
  void MakeFolder(const std::string& name) {
    Placement place = PlaceMember(name, true);
    if (!keep_ || !place.refusal.empty()) return;
    place.folders.push_back(place.leaf);
    MakeFolders(pc_, destination_, place.folders, false);
  }

 private:
  // A name DOS cannot hold, or any name when `exact`, is looked for and given on the host.
  static bool OnHost(const std::string& leaf, bool exact) { return exact || !FitsDos(leaf); }

  bool Exists(const std::string& folder, const std::string& leaf, bool exact) {
    uint16_t attributes = 0;
    if (!OnHost(leaf, exact)) return pc_.dos().GetAttributes(folder + leaf, attributes) == 0;
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(HostFolder(pc_, folder) / leaf, error));
  }

  // Whether the file may be written: yes when it is new or -o was given; otherwise the user is asked,
  // and may give another name for it (`leaf` changes then).
  bool MayWrite(const std::string& folder, const std::string& name, std::string& leaf, bool exact) {
    Dos& dos = pc_.dos();
    while (!overwriteAll_ && Exists(folder, leaf, exact)) {
      Say(dos, "  " + (leaf == name ? name : folder + leaf) + " exists.  Overwrite (y/n/a/r)? ");
      char answer = 0;
      while (std::strchr("YNAR", answer) == nullptr || answer == 0) {
        const uint8_t key = KeyChar(pc_);
        answer = key == key_char::kEsc ? 'N' : static_cast<char>(std::toupper(key));
      }
      Print(dos, std::string(1, answer));
      if (answer == 'Y') return true;
      if (answer == 'A') overwriteAll_ = true;
      if (answer == 'N') return false;
      if (answer == 'R') {
        Say(dos, "  New name: ");
        const std::string typed = TypedLine(pc_, kLongestName);
        if (typed.empty()) return false;
        if (IsPlainFileName(typed)) {
          leaf = typed;
        } else {
          Print(dos, "  " + typed + " is not a file name");
        }
      }
    }
    return true;
  }

  bool Write(zip_t* zip, zip_uint64_t index, const std::string& folder, const std::string& leaf, bool exact) {
    Dos& dos = pc_.dos();
    const std::string target = folder + leaf;
    // A name given on the host goes in the folder DOS resolved for the target.
    const std::filesystem::path hostFolder = HostFolder(pc_, folder);
    const auto putInPlace = [&](const std::string& temporary) {
      if (!OnHost(leaf, exact)) return dos.ReplaceFile(temporary, target) == 0;
      const std::filesystem::path host = pc_.dosControls().HostPath(temporary);
      return !host.empty() && host.parent_path() == hostFolder &&
             ::rename(host.c_str(), (hostFolder / leaf).c_str()) == 0;
    };
    zip_stat_t stat;
    std::optional<std::pair<uint16_t, uint16_t>> stamp;
    if (zip_stat_index(zip, index, 0, &stat) == 0 && (stat.valid & ZIP_STAT_MTIME) != 0) {
      std::tm tm{};
      localtime_r(&stat.mtime, &tm);
      stamp = std::pair<uint16_t, uint16_t>{
          static_cast<uint16_t>(tm.tm_hour << 11 | tm.tm_min << 5 | tm.tm_sec / 2),
          static_cast<uint16_t>(std::max(tm.tm_year - 80, 0) << 9 | (tm.tm_mon + 1) << 5 | tm.tm_mday)};
    }
    return ReplaceStreamed(dos, target, kTemporaryName,
                           [&](const Sink& sink) { return ReadMember(zip, index, sink); },
                           {stamp, putInPlace});
  }

  static constexpr size_t kLongestName = 64;
  Pc& pc_;
  const std::string destination_;
  bool overwriteAll_;
  const bool keep_;
};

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
  uint16_t attributes = 0;
  const bool found = dos.GetAttributes(archiveName, attributes) == 0 && (attributes & attr::kDirectory) == 0;
  const bool list = Has(arguments, "-v") || Has(arguments, "-vn");
  // A list reads the directory alone; extraction and test have libzip check each member's own header too.
  DosReader file(dos);
  std::optional<std::vector<DirectoryEntry>> directory;
  if (found && list && file.Open(archiveName)) directory = ReadDirectory(file);
  Archive archive;
  if (!found || (list ? !directory : !archive.Open(dos, archiveName, ZIP_RDONLY | ZIP_CHECKCONS))) {
    Print(dos, "PKUNZIP: " + archiveName + (found ? " is not a readable ZIP archive" : " not found"));
    return 1;
  }
  if (list) {
    List(dos, std::move(*directory), Has(arguments, "-vn"));
    return 0;
  }
  zip_t* zip = archive.get();
  const bool test = Has(arguments, "-t");
  Extractor extractor(pc, destination, Has(arguments, "-o"), Has(arguments, "-d"));
  const std::vector<std::string> names = MemberNames(zip);
  const MemberPatterns patterns(specs, names);
  std::unordered_map<std::string, int> folded;
  for (const std::string& name : names) ++folded[Upper(name)];
  int done = 0, failed = 0, encrypted = 0;
  for (size_t index = 0; index < names.size(); ++index) {
    const std::string& name = names[index];
    if (!patterns.empty() && !patterns.Matches(name)) continue;
    if (name.ends_with('/')) {
      if (!test) extractor.MakeFolder(name);
    } else if (test && IsEncrypted(zip, index)) {
      Print(dos, "  Testing: " + name + "  encrypted, not tested");
      ++encrypted;
    } else if (test) {
      const bool good = ReadMember(zip, index, [](const char*, size_t) { return true; });
      Print(dos, "  Testing: " + name + (good ? "  OK" : "  damaged"));
      (good ? done : failed)++;
    } else {
      const Extractor::Outcome outcome = extractor.Extract(zip, index, name, folded[Upper(name)] > 1);
      if (outcome == Extractor::Outcome::kExtracted) ++done;
      if (outcome == Extractor::Outcome::kFailed) ++failed;
    }
  }
  Print(dos, "  " + std::to_string(done) + (test ? " member(s) OK" : " file(s) extracted") +
                 (failed == 0 ? "" : ", " + std::to_string(failed) + (test ? " damaged" : " skipped")) +
                 (encrypted == 0 ? "" : ", " + std::to_string(encrypted) + " encrypted"));
  return failed == 0 && encrypted == 0 ? 0 : 1;
}

}  // namespace machine::archive
