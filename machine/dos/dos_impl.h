// The state behind the DOS services and the helpers their files share. Each dos_*.cpp file implements one
// group of services on it; dos.cpp holds the public entry points, which report failures.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/dos/dos.h"
#include "machine/dos/dos_attributes.h"
#include "machine/dos/dos_beneath.h"
#include "machine/dos/dos_controls.h"
#include "machine/dos/dos_folder.h"
#include "machine/dos/dos_time.h"

namespace machine {

namespace dos_limits {
constexpr int kDrives = 26;                // LASTDRIVE=Z
constexpr int kHandles = 20;               // handles of a run, the five preassigned ones included
constexpr size_t kPreassignedHandles = 5;  // standard input, output, error, auxiliary, printer
constexpr int kRetries = 10;               // retries a critical-error handler may ask before the call fails
constexpr size_t kSearches = 16;           // searches kept at once; the oldest is dropped
constexpr size_t kDirectoryLength = 63;    // longest current directory (without drive and first "\")
constexpr int kCriticalAbortExitCode = 2;  // exit code of a program ended by "abort" at a critical error
}  // namespace dos_limits

struct DriveState {
  bool mapped = false;
  DriveConfig config;
  std::string currentDirectory;  // "ORBA\SUB": shown names, no leading "\"
  // The canonical path of the folder (as `canonicalOf` was), worked out once.
  std::filesystem::path canonicalOf;
  std::string canonical;
  // The folder as last opened (O_PATH) from `rootOf`, with its device and inode: reused while a look at
  // the path finds the same folder there.
  dos_beneath::SharedFd root;
  std::filesystem::path rootOf;
  std::pair<dev_t, ino_t> rootId{}, seenId{};
  uint64_t readyIn = 0;  // the DOS call in which the folder was last seen there (`seenId`), plus one
  // The directories on the way of the last paths resolved, by depth, open for looking up names in them:
  // each is reused while the trusted name map of the folder above it (`above`, its version) is the same.
  struct OpenFolder {
    std::string relative;
    uint64_t above = 0;
    dos_beneath::SharedFd fd;
  };
  std::vector<OpenFolder> openFolders;
};

// Where a DOS path leads on the host: the folder that holds the last part, open beneath the drive's
// folder, and the last part in it.
struct Location {
  int drive = 0;
  dos_beneath::SharedFd rootFd;            // the drive's folder
  dos_beneath::Root root;                  // for resolutions beneath it
  dos_beneath::SharedFd folderFd;          // the folder that holds the last part (the root for the root)
  std::filesystem::path folder;            // that folder's host path (under the drive's folder as mapped)
  std::string relative;                    // and beneath the drive's folder ("SUB/deeper", "" for the root)
  std::vector<std::string> parts;          // shown names from the root down
  std::optional<dos_folder::Entry> entry;  // the last part on the host: empty when missing or the root

  bool IsRoot() const { return parts.empty(); }
  const std::string& Name() const { return parts.back(); }
  bool Exists() const { return IsRoot() || entry.has_value(); }
  bool IsDirectory() const { return IsRoot() || (entry && entry->directory); }
  // True when the last part names a DOS device: no file or directory of that name can be made.
  bool IsDevice() const;
  // The host name of the last part, or the name a new one is made under (its upper-case name).
  const std::string& HostName() const { return entry ? entry->hostName : Name(); }
  // Where the entry is on the host, or where a new one of that name is made.
  std::filesystem::path Host() const;
  std::string Relative() const;  // the same beneath the drive's folder
  // The host entry opened beneath the drive's folder with open(2) flags; -1 with errno set.
  int Open(int flags, mode_t mode = 0) const;
  // The host entry's status (a link's target's); false when it is not there.
  bool Stat(struct stat& info) const;
  dos_folder::FolderAt At() const { return {drive, &root, folderFd.Get(), relative}; }
  std::string DosPath() const;  // "ORBA\SUB"
};

struct PathRules {
  uint16_t badName = dos_error::kFileNotFound;  // the error for a last part that DOS refuses
  bool wildcards = false;                       // the last part may hold * and ?
  bool write = false;                           // a not-ready drive is reported as a failed write
  bool critical = true;                         // false: a drive that is not ready fails without int 24h
};

// What interrupt 24h is told about a failing device.
struct CriticalSite {
  int drive = 0;  // 0 = A; not used for a character device
  bool write = false;
  bool characterDevice = false;
};

// What a pipe holds: the bytes written and not yet read. Shared by the handles that name the pipe.
struct PipeBuffer {
  std::string bytes;
  size_t readAt = 0;
};

struct OpenFile {
  enum class Kind { kFile, kConsoleIn, kConsoleOut, kAux, kNull, kPrinter, kPipe };
  OpenFile(Kind k, int descriptor, int driveNumber, uint8_t openMode, int printerPort)
      : kind(k), fd(descriptor), drive(driveNumber), mode(openMode), port(printerPort) {}
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile();

  Kind kind;
  int fd;     // the host file for kFile
  int drive;  // 0 = A
  uint8_t mode;
  int port;                              // printer port for kPrinter, serial port for kAux
  bool written = false;                  // created or written: the machine's date and time go on it at close
  std::optional<dos_time::Stamp> stamp;  // from SetFileTime: goes on the host file at close
  std::shared_ptr<PipeBuffer> pipe;      // for kPipe
};

// A find first/next in progress: the entries of the folder that match its name, listed once.
struct Search {
  int drive = 0;
  dos_beneath::SharedFd rootFd, folderFd;
  dos_beneath::Root root;
  std::filesystem::path folder;
  std::string relative;
  struct stat folderInfo {};
  std::shared_ptr<const dos_folder::NameMap> names;  // what the entries point into
  std::vector<const dos_folder::Entry*> entries;
  size_t next = 0;
  uint8_t attributes = 0;
  bool unreadable = false;  // the host would not let the folder be read
};

struct Dos::Impl {
  Impl(Dos& owner, Pc& machine);

  Dos& dos;
  Pc& pc;
  std::array<DriveState, dos_limits::kDrives> drives;
  int currentDrive = 2;
  AttributeTable attributes;
  dos_folder::FolderCache folders;
  uint64_t callsEnded = 0;
  std::array<std::optional<OpenFile>, dos_limits::kHandles> handles;
  std::map<int, Search> searches;
  int nextSearchId = 0;
  std::map<uint16_t, uint16_t> memoryBlocks;                         // header segment -> paragraphs
  std::map<std::filesystem::path, std::string> disketteLabels;       // labels of diskettes out of their drive
  std::map<std::filesystem::path, DisketteType> disketteCapacities;  // set by FORMAT, in or out of a drive
  // The hooks of DosControls: WatchOpens, ResolveByWalk and WatchResolveSteps.
  std::function<void(std::string_view path)> watchOpens;
  bool resolveByWalk = false;
  std::function<void(const std::string& relative)> watchResolveSteps;

  // A DOS call has ended, or the host changed the drives: what was looked at in it is looked at again.
  void EndCall();
  // Records a failure for the extended error and the trace; returns `code`.
  uint16_t Report(std::string_view call, std::string_view argument, uint16_t code);

  // ---- Critical errors (dos_critical.cpp) ----
  // Runs `attempt` (which gives the critical error number while the device fails) and asks interrupt 24h
  // after each failure: 0 once it succeeds, kFailOnInt24 when the handler fails or ignores it (or asked
  // too many retries, or none is installed). "Abort" ends the running program.
  uint16_t Retrying(CriticalSite site, const std::function<std::optional<uint8_t>()>& attempt);
  uint16_t CheckReady(int drive, bool write);
  uint16_t CheckWritable(int drive);

  // ---- Drives and paths (dos_paths.cpp) ----
  DriveState* Mapped(int drive);
  bool Ready(int drive);
  // Opens the drive's folder where it is now, unless the one open is still there; false when it cannot.
  bool OpenRoot(DriveState& state);
  // The drive of a drive byte (0 = default, 1 = A); -1 when it is not mapped.
  int DriveOfByte(uint8_t drive);
  uint16_t Resolve(std::string_view path, const PathRules& rules, Location& where);
  // The current directory of `drive` as a location.
  uint16_t CurrentFolder(int drive, bool write, Location& where);
  // True when `dosPath` ("ORBA\SUB") is the drive's current directory or holds it.
  bool HoldsCurrentDirectory(int drive, const std::string& dosPath) const;
  uint8_t AttributesOf(const std::filesystem::path& host, bool directory, const struct stat& info) const;
  // The same from the bits kept for the entry.
  static uint8_t AttributesOf(uint8_t kept, bool directory, const struct stat& info);
  // Bytes the drive's files take, for its size limit.
  static uint64_t UsedBytes(const std::filesystem::path& root);
  // What the diskette in a removable drive holds.
  DisketteType DisketteIn(int drive) const;
  // The bytes a drive may hold in all: its diskette's capacity and its size limit, whichever is less;
  // nothing when the host disk decides.
  std::optional<uint64_t> Capacity(int drive) const;
  // True when a new entry in the folder of `where` finds no room: the folder is a diskette's root and
  // holds as many entries as its format gives it.
  bool RootFull(const Location& where);

  // ---- The services ----
  uint16_t GetCurrentDirectory(uint8_t drive, std::string& path);
  uint16_t ChangeDirectory(std::string_view path);
  uint16_t GetFreeSpace(uint8_t drive, uint16_t& sectorsPerCluster, uint16_t& bytesPerSector,
                        uint16_t& freeClusters, uint16_t& totalClusters);
  // The total and free bytes of the drive of a drive byte (0 = default), which `number` receives.
  uint16_t GetDiskSpace(uint8_t drive, int& number, uint64_t& total, uint64_t& free);

  uint16_t MakeDirectory(std::string_view path);
  uint16_t RemoveDirectory(std::string_view path);
  uint16_t Delete(std::string_view path);
  uint16_t Rename(std::string_view from, std::string_view to);
  uint16_t ReplaceFile(std::string_view temporary, std::string_view target);
  // The rename of ReplaceFile once the temporary file is found.
  uint16_t RenameOnto(const Location& source, std::string_view target);
  uint16_t GetAttributes(std::string_view path, uint16_t& attributes);
  uint16_t SameFile(std::string_view a, std::string_view b, bool& same);
  uint16_t SetAttributes(std::string_view path, uint16_t attributes);
  // Makes or truncates the file of `where` with DOS attributes, after DOS's checks; `fd` is the host
  // descriptor, open for reading and writing.
  uint16_t CreateHostFile(const Location& where, uint8_t attributes, int& fd);
  // The machine's date and time as host file time.
  int64_t MachineNow();

  uint16_t Create(std::string_view path, uint8_t attributes, uint16_t& handle);
  uint16_t Open(std::string_view path, uint8_t mode, uint16_t& handle);
  uint16_t Close(uint16_t handle);
  uint16_t Read(uint16_t handle, void* buffer, uint16_t count, uint16_t& done);
  uint16_t Write(uint16_t handle, const void* buffer, uint16_t count, uint16_t& done);
  uint16_t Seek(uint16_t handle, uint8_t origin, int32_t offset, uint32_t& position);
  uint16_t GetFileTime(uint16_t handle, uint16_t& time, uint16_t& date);
  uint16_t SetFileTime(uint16_t handle, uint16_t time, uint16_t date);
  OpenFile* FileOf(uint16_t handle);
  int FreeHandle() const;
  // Handle duplication and pipes (dos_duplicate.cpp).
  uint16_t DuplicateHandle(uint16_t handle, uint16_t& duplicate);
  uint16_t ForceDuplicate(uint16_t handle, uint16_t target);
  uint16_t OpenPipe(uint16_t& handle);
  uint16_t WriteFile(OpenFile& file, const uint8_t* data, uint16_t count, uint16_t& done);
  // Moves up to `count` bytes into the file through `put` (given the bytes done and a chunk, it returns
  // how many it moved: 0 when it has no more, -1 with errno), with every check of a write: not ready,
  // write protection, the drive's capacity (a short write when full), the fault count.
  using FilePut = std::function<ssize_t(uint64_t at, uint64_t chunk)>;
  uint16_t PutIntoFile(OpenFile& file, uint64_t count, uint64_t& done, const FilePut& put);
  uint16_t CopyData(uint16_t from, uint16_t to, uint32_t count, uint32_t& done, bool& full);
  uint16_t WritePrinter(int port, const uint8_t* data, uint16_t count, uint16_t& done);

  uint16_t FindFirst(std::string_view spec, uint8_t attributes, FindData& dta);
  uint16_t FindNext(FindData& dta);
  // A search of the folder that holds the last part of `where`, or with `inside` of the directory it
  // names; "." and ".." come first when `dots`. The search takes over the descriptors of `where`.
  uint16_t ListSearch(Location& where, bool inside, bool dots, const std::string& pattern11,
                      uint8_t attributes, Search& search);
  // Steps `search` to its next match and fills `dta`; false when there is none.
  bool Step(Search& search, FindData& dta);

  // The walk (dos_walk.cpp).
  uint16_t WalkDirectories(std::string_view top, const DirectoryVisitor& visit);

  uint16_t FcbFindFirst(uint8_t drive, uint8_t attributes, std::string_view name11, FindData& dta);
  uint16_t FcbRename(uint8_t drive, uint8_t attributes, std::string_view oldName11,
                     std::string_view newName11);
  uint16_t FcbCreate(uint8_t drive, uint8_t attributes, std::string_view name11);
  uint16_t FcbClose(uint8_t drive, std::string_view name11);

  uint16_t AllocateMemory(uint16_t paragraphs, uint16_t& segment, uint16_t& largest);
  uint16_t FreeMemory(uint16_t segment);
};

// The extended error (function 59h) of a failure with a DOS error code, and of a critical error.
ExtendedError ExtendedErrorFor(uint16_t code);
ExtendedError CriticalExtendedError(uint8_t error, bool characterDevice);

// True when an entry of attributes `entry` is found by a search for `search` (not a label search):
// normal files always; hidden, system and directory entries only when the search asks for them.
bool SearchFinds(uint8_t search, uint8_t entry);

// True when the host will not let the running user look up names in the folder open as `folder`.
bool SearchDenied(int folder);

}  // namespace machine
