// Drive services: the current drive, selecting and testing drives, and the disk size and free space.
#include <algorithm>
#include <string>

#include "common/dos_services.h"
#include "common/dos_support.h"
#include "common/error_framework.h"
#include "machine/dos/dos.h"
#include "machine/pc.h"

namespace {

constexpr uint8_t kLastDriveIndex = 25;  // Z:

// Selects drive index (0 = A) and tells whether it became current.
bool TrySelect(Program& prog, uint8_t index) {
  // Success is judged by reading the current drive back. A successful try leaves that drive
  // selected, so callers that merely probe must put the previous one back.
  prog.pc.dos().SelectDrive(index);
  return prog.pc.dos().CurrentDrive() == index;
}

// Total or free bytes of a drive: by DOS's own call, which stops at 2 GB, or in full by the machine's.
int64_t DiskBytes(Program& prog, const std::string& drive, bool total, bool full) {
  DosCall call(prog);
  const uint8_t number = DriveNumber(drive);
  if (number == kNoSuchDrive) {
    call.Fail(lib_error::kInvalidDrive);
    return 0;
  }
  int64_t bytes = 0;
  uint16_t result = 0;
  if (full) {
    uint64_t totalBytes = 0, freeBytes = 0;
    result = prog.pc.dos().GetDiskSpace(number, totalBytes, freeBytes);
    // The cap keeps the unsigned count from turning negative in the signed result.
    bytes = static_cast<int64_t>(std::min<uint64_t>(total ? totalBytes : freeBytes, INT64_MAX));
  } else {
    uint16_t sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, totalClusters = 0;
    result =
        prog.pc.dos().GetFreeSpace(number, sectorsPerCluster, bytesPerSector, freeClusters, totalClusters);
    // Widening the first factor makes the whole product 64-bit: 128 sectors of 512 bytes times
    // 65535 clusters is 4294901760, too large for a 32-bit int.
    bytes = int64_t{sectorsPerCluster} * bytesPerSector * (total ? totalClusters : freeClusters);
  }
  // Tested before the result so that a critical error returns without the invalid-drive code being
  // set here.
  if (call.CriticalError()) return 0;
  if (result != 0) {
    call.Fail(lib_error::kInvalidDrive);
    return 0;
  }
  return bytes;
}

}  // namespace

int16_t ReadCurrentDrive(Program& prog) {
  DosCall call(prog);
  return static_cast<int16_t>('A' + prog.pc.dos().CurrentDrive());
}

void SelectDrive(Program& prog, const std::string& drive) {
  DosCall call(prog);
  if (drive.empty()) {
    call.Fail(lib_error::kNoDrive);
    return;
  }
  const uint8_t number = DriveNumber(drive);
  // DriveNumber counts A as 1 while selection counts from 0, hence the subtraction; an impossible
  // drive is refused before anything is selected.
  if (number == kNoSuchDrive || !TrySelect(prog, static_cast<uint8_t>(number - 1))) {
    call.Fail(lib_error::kInvalidDrive);
  }
}

int16_t CheckDriveValid(Program& prog, const std::string& drive) {
  DosCall call(prog);
  const uint8_t number = DriveNumber(drive);
  // Neither case sets an error code; the answer is simply 0.
  if (number == 0 || number == kNoSuchDrive) return 0;
  const uint8_t previous = prog.pc.dos().CurrentDrive();
  const bool valid = TrySelect(prog, static_cast<uint8_t>(number - 1));
  // Runs whether or not the try succeeded, so the test leaves the caller's drive current.
  prog.pc.dos().SelectDrive(previous);
  return valid ? -1 : 0;
}

int16_t CheckDriveRemovable(Program& prog, const std::string& drive) {
  DosCall call(prog);
  const uint8_t number = DriveNumber(drive);
  if (number == 0 || number == kNoSuchDrive) return 0;
  bool removable = false;
  // A failed query counts as not removable, and its result is not handed to the error framework.
  return prog.pc.dos().IsRemovable(number, removable) == 0 && removable ? -1 : 0;
}

int16_t CheckDriveReady(Program& prog, const std::string& drive) {
  DosCall call(prog);
  const uint8_t number = DriveNumber(drive);
  if (number == kNoSuchDrive) {
    call.Fail(lib_error::kInvalidDrive);
    return 0;
  }
  std::string path;
  // Asking for the drive's current directory serves as the probe; the path itself is discarded.
  // Unlike the two checks above, a failure here goes through call.Failed, and number 0 is let
  // through.
  return call.Failed(prog.pc.dos().GetCurrentDirectory(number, path)) ? 0 : -1;
}

int16_t FindLastDrive(Program& prog) {
  DosCall call(prog);
  const uint8_t previous = prog.pc.dos().CurrentDrive();
  uint8_t last = previous;
  // Lower drives cannot raise the answer, so the search starts just after the current one. It goes
  // on past gaps: with C current and only D and F selectable above it, last moves from 2 to 3 to 5
  // and the result is 70, the code of F.
  for (uint8_t index = previous + 1; index <= kLastDriveIndex; ++index) {
    if (TrySelect(prog, index)) last = index;
  }
  prog.pc.dos().SelectDrive(previous);
  return static_cast<int16_t>('A' + last);
}

int32_t ReadDiskSize(Program& prog, const std::string& drive) {
  // Caps the 64-bit count before narrowing, so 4294901760 bytes are reported as 2147483647 instead
  // of wrapping.
  return static_cast<int32_t>(std::min<int64_t>(DiskBytes(prog, drive, true, false), INT32_MAX));
}

int32_t ReadDiskFree(Program& prog, const std::string& drive) {
  return static_cast<int32_t>(std::min<int64_t>(DiskBytes(prog, drive, false, false), INT32_MAX));
}

int64_t ReadFullDiskSize(Program& prog, const std::string& drive) {
  // Takes the machine's own figures, so neither the cluster arithmetic nor the 32-bit cap applies.
  return DiskBytes(prog, drive, true, true);
}

int64_t ReadFullDiskFree(Program& prog, const std::string& drive) {
  return DiskBytes(prog, drive, false, true);
}
