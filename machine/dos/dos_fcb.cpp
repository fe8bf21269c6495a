// Extended file control blocks, as the routine library uses them: the volume label (search, create,
// rename), renaming directories, and a find in the drive's current directory. Names are the
// 11-character form ("NAME    EXT"); a search gives its name in that form too, the label as stored.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "machine/dos/dos_impl.h"
#include "machine/dos/dos_names.h"

namespace machine {

namespace {

// A rename's new 11-character name: a ? takes the character of the old name at its place.
std::string Substitute(std::string_view pattern11, std::string_view old11) {
  std::string name(pattern11);
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '?') name[i] = old11[i];
  }
  return name;
}

// An empty label means the drive has none, so even a pattern of question marks does not match it.
// The pattern must come in upper case; only a copy of the label is raised.
bool LabelMatches(const std::string& label, const std::string& pattern11) {
  return !label.empty() && dos_names::Match11(pattern11, dos_names::UpperAscii(dos_names::Pad11(label)));
}

// A label takes any printable character, blanks included, but no wildcard.
bool ValidLabel(std::string_view label11) {
  // The cast keeps characters from 0x80 up from counting as negative and so as control characters.
  for (char c : label11) {
    if (static_cast<unsigned char>(c) < 0x20 || c == '?' || c == '*') return false;
  }
  // A label of blanks alone is refused.
  return label11.find_first_not_of(' ') != std::string_view::npos;
}

std::string DrivePrefix(int drive) {
  return std::string(1, static_cast<char>('A' + drive)) + ":";
}

}  // namespace

// Only the volume bit by itself searches for the label; with other bits beside it the search goes
// through the directory.
uint16_t Dos::Impl::FcbFindFirst(uint8_t drive, uint8_t bits, std::string_view name11, FindData& dta) {
  int number = DriveOfByte(drive);
  if (number < 0) return dos_error::kInvalidDrive;
  std::string pattern11 = dos_names::UpperAscii(dos_names::Pad11(name11));
  if (bits == attr::kVolume) {
    if (uint16_t code = CheckReady(number, false)) return code;
    const std::string& label = drives[number].config.volumeLabel;
    if (!LabelMatches(label, pattern11)) return dos_error::kNoMoreFiles;
    dta = {};
    dta.attributes = attr::kVolume;
    dta.name = dos_names::Pad11(label);
    return 0;
  }
  Location directory;
  if (uint16_t code = CurrentFolder(number, false, directory)) return code;
  // The entries . and .. are listed only below the root and only when directories are asked for.
  bool dots = !directory.IsRoot() && (bits & attr::kDirectory);
  Search search;
  if (ListSearch(directory, true, dots, pattern11, bits, search) || !Step(search, dta))
    return dos_error::kNoMoreFiles;
  dta.name = dos_names::ToName11(dta.name);
  // The search is local and ends with this call, so there is none that a find next could continue.
  dta.searchId = -1;
  return 0;
}

// A label is kept in the drive's configuration and makes no host file. A drive that already has
// one refuses another; FcbRename changes it.
uint16_t Dos::Impl::FcbCreate(uint8_t drive, uint8_t bits, std::string_view name11) {
  int number = DriveOfByte(drive);
  if (number < 0) return dos_error::kInvalidDrive;
  if (bits & attr::kVolume) {
    if (uint16_t code = CheckWritable(number)) return code;
    std::string label = dos_names::Pad11(name11);
    if (!drives[number].config.volumeLabel.empty() || !ValidLabel(label)) return dos_error::kAccessDenied;
    drives[number].config.volumeLabel = label;
    return 0;
  }
  Location where;
  // There is no backslash after the colon, so the name is resolved in that drive's current
  // directory.
  std::string path = DrivePrefix(number) + dos_names::FromName11(name11);
  if (uint16_t code = Resolve(path, {.badName = dos_error::kAccessDenied, .write = true}, where)) return code;
  int fd = -1;
  if (uint16_t code = CreateHostFile(where, bits, fd)) return code;
  // The file gets the machine's time, not the host's; its access time is left alone.
  struct timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(MachineNow()), 0}};
  futimens(fd, times);
  close(fd);
  return 0;
}

// Renames the label or every match in the current directory. A refusal part way returns at once,
// and the entries renamed before it keep their new names.
uint16_t Dos::Impl::FcbRename(uint8_t drive, uint8_t bits, std::string_view oldName11,
                              std::string_view newName11) {
  int number = DriveOfByte(drive);
  if (number < 0) return dos_error::kInvalidDrive;
  std::string oldPattern = dos_names::UpperAscii(dos_names::Pad11(oldName11));
  std::string newPattern = dos_names::Pad11(newName11);
  if (bits & attr::kVolume) {
    if (uint16_t code = CheckWritable(number)) return code;
    std::string& label = drives[number].config.volumeLabel;
    if (!LabelMatches(label, oldPattern)) return dos_error::kFileNotFound;
    // The new label keeps the case it was given, while file names are raised to upper case below.
    std::string renamed = Substitute(newPattern, dos_names::Pad11(label));
    if (!ValidLabel(renamed)) return dos_error::kAccessDenied;
    label = renamed;
    return 0;
  }
  Location directory;
  if (uint16_t code = CurrentFolder(number, true, directory)) return code;
  Search search;
  if (uint16_t code = ListSearch(directory, true, false, oldPattern, bits, search)) return code;
  bool renamedAny = false;
  for (FindData found; Step(search, found);) {
    // Step has already moved on, so the entry it just returned is the one before `next`.
    const dos_folder::Entry& entry = *search.entries[search.next - 1];
    std::string target11 = Substitute(dos_names::UpperAscii(newPattern), dos_names::ToName11(entry.name));
    std::optional<std::string> target = dos_names::CutTo83(dos_names::FromName11(target11), false);
    // The name must survive the way to 8.3 form and back unchanged; one that had to be cut or
    // altered is refused.
    if (!target || dos_names::ToName11(*target) != target11) return dos_error::kAccessDenied;
    const dos_folder::FolderAt folder{number, &search.root, search.folderFd.Get(), search.relative};
    // Checks both the names the drive shows and those on the host that it does not show, since
    // renameat would replace an existing file.
    if (folders.Find(folder, *target) || dos_folder::Occupied(search.folderFd.Get(), *target))
      return dos_error::kAccessDenied;
    std::string dosPath = directory.DosPath();
    // In GAMES the entry SAVE becomes GAMES\SAVE; in the root, whose path is empty, it is just
    // SAVE.
    dosPath += (dosPath.empty() ? "" : "\\") + entry.name;
    // Otherwise the drive's stored current directory would name a folder that is gone.
    if (entry.directory && HoldsCurrentDirectory(number, dosPath)) return dos_error::kAccessDenied;
    // Asked only once there is something to rename, so a pattern without matches gives file not
    // found and no prompt about write protection.
    if (uint16_t code = CheckWritable(number)) return code;
    const int folderFd = search.folderFd.Get();
    if (renameat(folderFd, entry.hostName.c_str(), folderFd, target->c_str()) != 0)
      return dos_error::kAccessDenied;
    // The folder's list and the kept attributes follow only after the host rename worked, so a
    // failure leaves them matching the host.
    folders.Removed(folder, entry.name);
    folders.Added(folder, {*target, *target, entry.directory, entry.link});
    attributes.Move(search.folder / entry.hostName, search.folder / *target);
    renamedAny = true;
  }
  return renamedAny ? 0 : dos_error::kFileNotFound;
}

// There is nothing to close, as FcbCreate has already closed its file; the call only tells whether
// the label or file exists.
uint16_t Dos::Impl::FcbClose(uint8_t drive, std::string_view name11) {
  int number = DriveOfByte(drive);
  if (number < 0) return dos_error::kInvalidDrive;
  std::string pattern11 = dos_names::UpperAscii(dos_names::Pad11(name11));
  if (LabelMatches(drives[number].config.volumeLabel, pattern11)) return 0;
  Location where;
  std::string path = DrivePrefix(number) + dos_names::FromName11(name11);
  if (uint16_t code = Resolve(path, {}, where)) return code;
  return where.entry ? 0 : dos_error::kFileNotFound;
}

}  // namespace machine
