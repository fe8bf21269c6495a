/*
 * Builds or changes a ZIP archive from a DOS command tail. The options are checked before the
 * archive is opened, then one of two passes runs over the remaining words: one marks matching
 * members for deletion, the other searches the DOS drive and queues files as libzip sources. Both
 * only queue changes in the open archive; closing it writes them. File data is therefore read at
 * the close, and the sources must still exist then.
 */
#include <algorithm>
#include <ctime>

#include "machine/tools/archive_common.h"
#include "machine/tools/archive_source.h"
#include "machine/tools/dos_file.h"

namespace machine::archive {

namespace {

constexpr zip_uint32_t kDeflateLevel = 6;

// The DOS time and date of a time_t as libzip gives it (local time).
time_t FromDos(uint16_t time, uint16_t date) {
  // Unpacks the packed DOS fields. Date 23073 gives year 45 + 80 = 125 (2025 in tm terms), month 0
  // and day 1; time 27589 gives 13:30 and 5 * 2 = 10 seconds.
  std::tm tm{};
  tm.tm_year = (date >> 9) + 80;
  tm.tm_mon = ((date >> 5) & 15) - 1;
  tm.tm_mday = date & 31;
  tm.tm_hour = time >> 11;
  tm.tm_min = (time >> 5) & 63;
  tm.tm_sec = (time & 31) * 2;
  // A negative value has mktime work out daylight saving for that date itself.
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

// Members get the file's name on the host, which may be longer than the DOS name; the DOS name
// serves when no host path comes back.
std::string HostName(Pc& pc, const std::string& dosPath, const std::string& fallback) {
  const std::string name = pc.dosControls().HostPath(dosPath).filename().string();
  return name.empty() ? fallback : name;
}

}  // namespace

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
  // -d needs a member pattern besides the archive name, so it can't run on an archive name alone.
  if (arguments.words.size() < (Has(arguments, "-d") ? 2u : 1u)) {
    Print(dos, "PKZIP: usage: PKZIP [-a|-u|-f|-d] [-m] archive[.ZIP] files... | @list");
    return 1;
  }
  const std::string archiveName = ArchiveName(arguments.words.front());
  const bool update = Has(arguments, "-u"), freshen = Has(arguments, "-f"), remove = Has(arguments, "-d");
  uint16_t attributes = 0;
  // Checked before opening, because ZIP_CREATE below would accept a missing archive as a new one.
  if ((freshen || remove) && dos.GetAttributes(archiveName, attributes) != 0) {
    Print(dos, "PKZIP: archive " + archiveName + " not found");
    return 1;
  }
  Archive archive;
  if (!archive.Open(dos, archiveName, ZIP_CREATE | ZIP_CHECKCONS)) {
    Print(dos, "PKZIP: " + archiveName + " is not a readable ZIP archive, nothing changed");
    return 1;
  }
  zip_t* zip = archive.get();
  const std::string archiveHost = pc.dosControls().HostPath(archiveName).string();
  std::vector<std::string> stored;  // DOS paths of the files put in the archive, for -m
  int changed = 0;
  const std::vector<std::string> specs(arguments.words.begin() + 1, arguments.words.end());
  if (remove) {
    const std::vector<std::string> names = MemberNames(zip);
    const MemberPatterns patterns(specs, names);
    for (size_t i = 0; i < names.size(); ++i) {
      if (!names[i].empty() && patterns.Matches(names[i])) {
        Print(dos, "  Deleting: " + names[i]);
        // The member is only marked until the close, so the indexes of the later names still hold.
        zip_delete(zip, i);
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
      // Host paths are compared so that a pattern such as *.* doesn't store the archive in itself.
      if (pc.dosControls().HostPath(path).string() == archiveHost) continue;
      const std::string member = HostName(pc, path, dta.name);
      const zip_int64_t index = zip_name_locate(zip, member.c_str(), 0);
      zip_stat_t stat;
      // The index test must come first: -1 would turn into a huge unsigned index.
      const bool newer = index < 0 || zip_stat_index(zip, static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
                         FromDos(dta.time, dta.date) > stat.mtime;
      // With -u, an equal stamp counts as not newer and is skipped; -f also skips files with no
      // member yet.
      if ((update && !newer) || (freshen && (index < 0 || !newer))) continue;
      // The file is read only when the archive is written; one that cannot be opened now is left out.
      uint16_t probe = 0;
      if (dos.Open(path, open_mode::kRead, probe) != 0) {
        Print(dos, "  Cannot read: " + path);
        continue;
      }
      dos.Close(probe);
      zip_source_t* source = FileSource(dos, path, nullptr);
      const zip_int64_t added =
          source == nullptr ? -1
                            : zip_file_add(zip, member.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_GUESS);
      if (added < 0) {
        // libzip owns the source only once the add succeeds.
        if (source != nullptr) zip_source_free(source);
        Print(dos, "  Cannot store: " + path);
        continue;
      }
      zip_file_set_dostime(zip, static_cast<zip_uint64_t>(added), dta.time, dta.date, 0);
      // libzip deflates at level 9 unless told; 6 is the usual balance of size and speed.
      zip_set_file_compression(zip, static_cast<zip_uint64_t>(added), ZIP_CM_DEFLATE, kDeflateLevel);
      Print(dos, std::string(index < 0 ? "  Adding: "
                             : freshen ? "  Freshening: "
                                       : "  Updating: ") +
                     member);
      stored.push_back(path);
      ++changed;
    }
    if (!found) Print(dos, "  No file matches " + spec);
  }
  const bool written = archive.Close();
  if (!written) {
    Print(dos, "PKZIP: " + archiveName + " cannot be written, nothing changed");
    return 1;
  }
  // Originals go only after a successful close, since until then they are the sole copy of the
  // data.
  if (Has(arguments, "-m")) {
    for (const std::string& path : stored) dos.Delete(path);
  }
  Print(dos, "  " + std::to_string(changed) + (remove ? " member(s) deleted from " : " file(s) stored in ") +
                 archiveName);
  return 0;
}

}  // namespace machine::archive
