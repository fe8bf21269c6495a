// DOS services (interrupt 21h) over host folders: drives A: to Z: mapped to folders, a current drive and a
// current directory per drive, 8.3 names (upper case, case-insensitive matching, stable aliases for host
// names that do not fit), handles, find first/next, file control blocks for labels and directory renames,
// volume labels, free space, the date and time, and critical errors through interrupt 24h.
//
// Every service returns 0 on success or the DOS error code (what AX holds with the carry flag set).
//
// On the host: new files and directories get their upper-case 8.3 name; a find gives entries in the order
// of their shown names ("." and ".." first); aliases are handed out in the order of the host names, so the
// same folder content always shows the same names. Host file times are read and written as UTC.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace machine {

class Pc;

namespace dos_error {
constexpr uint16_t kInvalidFunction = 1;
constexpr uint16_t kFileNotFound = 2;
constexpr uint16_t kPathNotFound = 3;
constexpr uint16_t kTooManyOpenFiles = 4;
constexpr uint16_t kAccessDenied = 5;
constexpr uint16_t kInvalidHandle = 6;
constexpr uint16_t kInsufficientMemory = 8;
constexpr uint16_t kInvalidMemoryBlock = 9;
constexpr uint16_t kInvalidAccess = 12;
constexpr uint16_t kInvalidDrive = 15;
constexpr uint16_t kCurrentDirectory = 16;
constexpr uint16_t kNotSameDevice = 17;
constexpr uint16_t kNoMoreFiles = 18;
constexpr uint16_t kSharingViolation = 32;
constexpr uint16_t kLockViolation = 33;
constexpr uint16_t kFileExists = 80;
constexpr uint16_t kFailOnInt24 = 83;
}  // namespace dos_error

// Critical error numbers passed to interrupt 24h in DI.
namespace critical {
constexpr uint8_t kWriteProtect = 0;
constexpr uint8_t kUnknownUnit = 1;
constexpr uint8_t kNotReady = 2;
constexpr uint8_t kUnknownCommand = 3;
constexpr uint8_t kCrcError = 4;
constexpr uint8_t kBadRequest = 5;
constexpr uint8_t kSeekError = 6;
constexpr uint8_t kUnknownMedia = 7;
constexpr uint8_t kSectorNotFound = 8;
constexpr uint8_t kOutOfPaper = 9;
constexpr uint8_t kWriteFault = 10;
constexpr uint8_t kReadFault = 11;
constexpr uint8_t kGeneralFailure = 12;
}  // namespace critical

// Answers of a critical-error handler (AL on return). The machine cannot carry on as if a failed device
// had worked, so "ignore" and "fail" both make the call fail with kFailOnInt24; the routine library's
// handlers answer "ignore" and rely on that. "retry" tries again (a bounded number of times), "abort"
// ends the running program.
namespace critical_answer {
constexpr uint8_t kIgnore = 0;
constexpr uint8_t kRetry = 1;
constexpr uint8_t kAbort = 2;
constexpr uint8_t kFail = 3;
}  // namespace critical_answer

namespace attr {
constexpr uint8_t kReadOnly = 0x01;
constexpr uint8_t kHidden = 0x02;
constexpr uint8_t kSystem = 0x04;
constexpr uint8_t kVolume = 0x08;
constexpr uint8_t kDirectory = 0x10;
constexpr uint8_t kArchive = 0x20;
}  // namespace attr

// The disk transfer area of a find first/next.
struct FindData {
  uint8_t attributes = 0;
  uint16_t time = 0;      // DOS packed: hour << 11 | minute << 5 | second / 2
  uint16_t date = 0;      // DOS packed: (year - 1980) << 9 | month << 5 | day
  uint32_t size = 0;      // clamped to 32 bits, as DOS gives it
  uint64_t fullSize = 0;  // the machine's own: the size in 64 bits, for programs that show it
  std::string name;       // "NAME.EXT", upper case, as DOS gives it
  // The search state DOS keeps in the reserved part of the DTA.
  int searchId = -1;
  // The machine's own: which host file or directory the entry is (a link's target's), and which the
  // searched directory is, so that a tree walk can tell a directory it has been in already.
  uint64_t hostDevice = 0, hostInode = 0;
  uint64_t folderDevice = 0, folderInode = 0;
};

// One directory reached by Dos::WalkDirectories.
struct WalkedDirectory {
  std::string path;                // its DOS path: "D:\" for the root, "D:\SUB\DEEP" below it
  uint64_t device = 0, inode = 0;  // which host directory it is (a link's target)
  // The shown names of its subdirectories (hidden and system ones too, links to directories not) in find
  // order; none when it cannot be listed. The walk goes into those left here, in their order.
  std::vector<std::string> subdirectories;
};
// Called for each directory reached; false: the walk goes into none of its subdirectories.
using DirectoryVisitor = std::function<bool(WalkedDirectory&)>;

// Open modes (AL of function 3Dh, low bits).
namespace open_mode {
constexpr uint8_t kRead = 0;
constexpr uint8_t kWrite = 1;
constexpr uint8_t kReadWrite = 2;
}  // namespace open_mode

namespace seek_origin {
constexpr uint8_t kStart = 0;
constexpr uint8_t kCurrent = 1;
constexpr uint8_t kEnd = 2;
}  // namespace seek_origin

struct ExtendedError {
  uint16_t code = 0;
  uint8_t errorClass = 0, action = 0, locus = 0;
};

class Dos {
 public:
  explicit Dos(Pc& pc);
  ~Dos();

  // ---- Drives and directories ----
  uint8_t CurrentDrive() const;        // 19h: 0 = A
  uint8_t SelectDrive(uint8_t drive);  // 0Eh: returns the number of drives (last drive + 1)
  uint16_t GetCurrentDirectory(uint8_t drive, std::string& path);  // 47h: drive 0 = default, 1 = A; no "\"
  uint16_t ChangeDirectory(std::string_view path);                 // 3Bh
  uint16_t MakeDirectory(std::string_view path);                   // 39h
  uint16_t RemoveDirectory(std::string_view path);                 // 3Ah
  // 36h: drive 0 = default; returns kInvalidDrive (DOS returns AX = FFFFh) for a drive that is not there.
  uint16_t GetFreeSpace(uint8_t drive, uint16_t& sectorsPerCluster, uint16_t& bytesPerSector,
                        uint16_t& freeClusters, uint16_t& totalClusters);

  // Not a DOS call: the drive's total and free bytes in 64 bits, where function 36h stops at 2 GB.
  uint16_t GetDiskSpace(uint8_t drive, uint64_t& total, uint64_t& free);
  // 4408h: whether the drive (0 = default, 1 = A) holds removable media; kInvalidDrive for a drive that is
  // not there. Needs no diskette in the drive.
  uint16_t IsRemovable(uint8_t drive, bool& removable);

  // ---- Files ----
  uint16_t Create(std::string_view path, uint8_t attributes, uint16_t& handle);         // 3Ch
  uint16_t Open(std::string_view path, uint8_t mode, uint16_t& handle);                 // 3Dh
  uint16_t Close(uint16_t handle);                                                      // 3Eh
  uint16_t Read(uint16_t handle, void* buffer, uint16_t count, uint16_t& done);         // 3Fh
  uint16_t Write(uint16_t handle, const void* buffer, uint16_t count, uint16_t& done);  // 40h
  uint16_t Seek(uint16_t handle, uint8_t origin, int32_t offset, uint32_t& position);   // 42h
  uint16_t Delete(std::string_view path);                                               // 41h
  uint16_t Rename(std::string_view from, std::string_view to);                          // 56h
  // Not a DOS function but the machine's own service for a safe save: puts the complete, closed file
  // `temporary` in place of `target` by one host rename onto the target's host name (a missing target is
  // made under its upper-case name), so the DOS name is never free. When that fails the temporary file
  // is removed and the DOS error says why (a read-only target or a directory: access denied).
  uint16_t ReplaceFile(std::string_view temporary, std::string_view target);
  // Not a DOS call: copies up to `count` bytes from the file at `from`'s position to the file at `to`'s
  // inside the host, with every check of Write on the target and of Read on the source. Fewer bytes are
  // copied at the source's end, or when the target's drive is full: then `full` is set (a short write).
  // Only between two files: for a device or a pipe it returns kInvalidFunction (read and write instead).
  uint16_t CopyData(uint16_t from, uint16_t to, uint32_t count, uint32_t& done, bool& full);
  // 45h: a new handle for what `handle` names (one file position for both).
  uint16_t DuplicateHandle(uint16_t handle, uint16_t& duplicate);
  // 46h: `target` is closed when open and then names what `handle` names (how a shell redirects).
  uint16_t ForceDuplicate(uint16_t handle, uint16_t target);
  // Not a DOS call: a pipe kept in memory by the machine, for the command interpreter's "|". What is
  // written to it is read back in order; reading an empty pipe gives nothing (its end).
  uint16_t OpenPipe(uint16_t& handle);
  uint16_t GetAttributes(std::string_view path, uint16_t& attributes);  // 4300h
  // Not a DOS call: whether two paths name one file on the host (under two names, through a link, or on
  // two drives over one folder). A path whose last part is missing names no file: 0 and `same` false.
  uint16_t SameFile(std::string_view a, std::string_view b, bool& same);
  uint16_t SetAttributes(std::string_view path, uint16_t attributes);            // 4301h
  uint16_t GetFileTime(uint16_t handle, uint16_t& time, uint16_t& date);         // 5700h
  uint16_t SetFileTime(uint16_t handle, uint16_t time, uint16_t date);           // 5701h
  uint16_t FindFirst(std::string_view spec, uint8_t attributes, FindData& dta);  // 4Eh
  uint16_t FindNext(FindData& dta);                                              // 4Fh
  // Not a DOS call: the machine's own walk of the directories beneath `top` (a directory, "D:\" for a
  // drive's root), for the tree scanners. Each host folder is opened from the one above it and listed once,
  // with the names a find shows, where a find per directory would resolve its whole path again. `visit`
  // sees `top` first, then each directory it lets the walk go into, parents before their children. Paths
  // longer than a current directory may be are not gone into. 0, or the DOS error for `top` (a drive
  // that is not ready asks interrupt 24h first).
  uint16_t WalkDirectories(std::string_view top, const DirectoryVisitor& visit);

  // ---- File control blocks (extended FCB, the drive byte 0 = default, 1 = A; names 11 characters) ----
  // They work in the drive's current directory and return 0, or FFh on failure (the extended error says
  // why). FcbFindFirst gives its name in the 11-character form: the volume label as stored.
  uint16_t FcbFindFirst(uint8_t drive, uint8_t attributes, std::string_view name11, FindData& dta);  // 11h
  uint16_t FcbRename(uint8_t drive, uint8_t attributes, std::string_view oldName11,
                     std::string_view newName11);                                  // 17h
  uint16_t FcbCreate(uint8_t drive, uint8_t attributes, std::string_view name11);  // 16h (a label too)
  uint16_t FcbClose(uint8_t drive, std::string_view name11);                       // 10h

  // ---- System ----
  void GetDate(int& year, int& month, int& day, int& weekday);         // 2Ah
  bool SetDate(int year, int month, int day);                          // 2Bh
  void GetTime(int& hour, int& minute, int& second, int& hundredths);  // 2Ch
  bool SetTime(int hour, int minute, int second, int hundredths);      // 2Dh
  bool CtrlBreak() const { return ctrlBreak_; }                        // 3300h
  void SetCtrlBreak(bool on) { ctrlBreak_ = on; }                      // 3301h
  uint16_t Version() const { return 0x1606; }                          // 30h: AL major 6, AH minor 22
  ExtendedError GetExtendedError() const { return extended_; }         // 59h
  uint16_t AllocateMemory(uint16_t paragraphs, uint16_t& segment, uint16_t& largest);  // 48h
  uint16_t FreeMemory(uint16_t segment);                                               // 49h

 private:
  friend class DosControls;
  struct Impl;
  Pc& pc_;
  std::unique_ptr<Impl> impl_;
  bool ctrlBreak_ = false;
  ExtendedError extended_;
};

}  // namespace machine
