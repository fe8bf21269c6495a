// The host's and the tests' hold on DOS, apart from the services programs call: drives mapped to host
// folders, diskettes put in and taken out, write protection, size limits and write faults set on a drive,
// the host path behind a DOS path, a watch on opens, and what the loader releases when a program ends.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/dos/diskette.h"

namespace machine {

class Dos;

// What the test controls and the command line say about one drive.
struct DriveConfig {
  std::filesystem::path folder;  // empty: no diskette in a removable drive
  bool removable = false;
  DisketteType type = DisketteType::k1440K;  // of a removable drive: what its diskettes hold
  bool writeProtected = false;
  std::optional<uint64_t> sizeLimit;        // bytes the drive may hold in all (a diskette: at most)
  std::optional<uint64_t> faultAfterBytes;  // a write fault once this many more bytes were written
  std::string volumeLabel;                  // kept by the machine, not on the host
};

class DosControls {
 public:
  explicit DosControls(Dos& dos) : dos_(dos) {}

  void MapDrive(char letter, DriveConfig config);
  void InsertDiskette(char letter, const std::filesystem::path& folder);
  void EjectDiskette(char letter);
  DriveConfig* Drive(char letter);  // nullptr when not mapped
  // Gives the diskette in a removable drive the capacity of another type, as FORMAT does; the diskette
  // keeps it when it is taken out and put in again. False when the drive holds no diskette.
  bool SetDisketteCapacity(char letter, DisketteType capacity);
  // Host path for a DOS path (no checks), for tests and stand-ins; empty when it cannot be resolved.
  std::filesystem::path HostPath(std::string_view dosPath);

  // `watcher` is called by every open with the path as the program gave it, before it is resolved (tests
  // watch the order in which a program reads its files); an empty one watches nothing.
  void WatchOpens(std::function<void(std::string_view path)> watcher);
  // The host side of paths: resolve by the walk of openat calls even where the kernel has openat2, and
  // call `watcher` at each step of a resolution with the host path (beneath the drive's folder) of the
  // directory about to be opened, which the test may change on the host then.
  void ResolveByWalk(bool on);
  void WatchResolveSteps(std::function<void(const std::string& relative)> watcher);

  // What the running programs hold: the open handles beyond the five preassigned ones and the memory
  // blocks (their segments). The loader takes one before a program starts and releases whatever the
  // program left behind when it ends, as DOS does at a program's termination.
  struct Holdings {
    std::vector<uint16_t> handles;
    std::vector<uint16_t> segments;
  };
  Holdings Held() const;
  void ReleaseSince(const Holdings& before);

 private:
  Dos& dos_;
};

}  // namespace machine
