// Drives: the current drive and directories, and free space.
#include <sys/statvfs.h>

#include <algorithm>

#include "machine/dos/dos_impl.h"

namespace machine {

namespace {

constexpr uint64_t kBytesPerSector = 512;
// The largest count that fits the 16-bit results of GetFreeSpace.
constexpr uint64_t kMaxClusters = 65535;
// 64 sectors of 512 bytes in 65535 clusters make 2,147,450,880 bytes.
constexpr uint64_t kMaxSectorsPerCluster = 64;  // keeps a drive within 2 GB

}  // namespace

uint8_t Dos::CurrentDrive() const {
  return static_cast<uint8_t>(impl_->currentDrive);
}

// The answer is the same whether or not the drive is mapped; an unmapped one leaves the current
// drive as it was, which CurrentDrive then shows.
uint8_t Dos::SelectDrive(uint8_t drive) {
  if (impl_->Mapped(drive)) impl_->currentDrive = drive;
  return dos_limits::kDrives;
}

// The path has no drive letter and is empty for the root. It is written only on success.
uint16_t Dos::Impl::GetCurrentDirectory(uint8_t drive, std::string& path) {
  int number = DriveOfByte(drive);
  if (number < 0) return dos_error::kInvalidDrive;
  if (uint16_t code = CheckReady(number, false)) return code;
  path = drives[number].currentDirectory;
  return 0;
}

// Changes the directory of the drive the path names, which need not be the current drive; the
// current drive stays.
uint16_t Dos::Impl::ChangeDirectory(std::string_view path) {
  Location where;
  if (uint16_t code = Resolve(path, {.badName = dos_error::kPathNotFound}, where)) return code;
  std::string dosPath = where.DosPath();
  if (!where.IsDirectory() || dosPath.size() > dos_limits::kDirectoryLength) return dos_error::kPathNotFound;
  drives[where.drive].currentDirectory = std::move(dosPath);
  return 0;
}

// `number` hands the resolved drive index back to GetFreeSpace. Both sizes stay 0 on an error, and
// also when the host cannot tell them.
uint16_t Dos::Impl::GetDiskSpace(uint8_t drive, int& number, uint64_t& total, uint64_t& free) {
  total = free = 0;
  number = DriveOfByte(drive);
  if (number < 0) return dos_error::kInvalidDrive;
  if (uint16_t code = CheckReady(number, false)) return code;
  const DriveConfig& config = drives[number].config;
  if (std::optional<uint64_t> capacity = Capacity(number)) {
    total = *capacity;
    // A folder may hold more than the limit. With 1000 bytes allowed and 1500 used, the min gives
    // 0 free where a plain unsigned subtraction would wrap round.
    free = total - std::min(total, UsedBytes(config.folder));
  } else if (struct statvfs info; statvfs(config.folder.c_str(), &info) == 0) {
    total = uint64_t{info.f_blocks} * info.f_frsize;
    // Blocks open to ordinary users, without those the host keeps in reserve.
    free = uint64_t{info.f_bavail} * info.f_frsize;
  }
  return 0;
}

uint16_t Dos::Impl::GetFreeSpace(uint8_t drive, uint16_t& sectorsPerCluster, uint16_t& bytesPerSector,
                                 uint16_t& freeClusters, uint16_t& totalClusters) {
  int number = 0;
  uint64_t total = 0, free = 0;
  if (uint16_t code = GetDiskSpace(drive, number, total, free)) return code;
  uint64_t sectors = 1;
  if (drives[number].config.removable) {
    sectors = GeometryOf(DisketteIn(number)).sectorsPerCluster;
  } else {
    // Doubles the cluster until the count fits 16 bits: 100 MB is 204800 clusters of one sector,
    // 102400 of two and 51200 of four, so it stops at four.
    while (sectors < kMaxSectorsPerCluster && total / (sectors * kBytesPerSector) > kMaxClusters)
      sectors *= 2;
  }
  uint64_t cluster = sectors * kBytesPerSector;
  sectorsPerCluster = static_cast<uint16_t>(sectors);
  bytesPerSector = static_cast<uint16_t>(kBytesPerSector);
  // Past the largest cluster size the count can still be too big, so it is cut to 65535 before the
  // cast, which would otherwise drop its high bits.
  totalClusters = static_cast<uint16_t>(std::min(total / cluster, kMaxClusters));
  freeClusters = static_cast<uint16_t>(std::min<uint64_t>(free / cluster, totalClusters));
  return 0;
}

// A capacity set by formatting is looked up by host folder, so it belongs to the diskette and not
// to the drive; the drive's type serves for the rest.
DisketteType Dos::Impl::DisketteIn(int drive) const {
  const DriveConfig& config = drives[drive].config;
  auto formatted = disketteCapacities.find(config.folder);
  return formatted == disketteCapacities.end() ? config.type : formatted->second;
}

// No value means a fixed drive without a limit, for which GetDiskSpace asks the host. A removable
// drive has a value in each case: the smaller of its limit and its diskette's capacity.
std::optional<uint64_t> Dos::Impl::Capacity(int drive) const {
  const DriveConfig& config = drives[drive].config;
  if (!config.removable) return config.sizeLimit;
  return std::min(config.sizeLimit.value_or(UINT64_MAX), CapacityOf(DisketteIn(drive)));
}

// Asked before an entry is added. Only a diskette's root has a fixed number of entries;
// subdirectories and fixed drives are never full in this sense.
bool Dos::Impl::RootFull(const Location& where) {
  if (!where.relative.empty() || !drives[where.drive].config.removable) return false;
  return folders.Names(where.At())->entries.size() >= GeometryOf(DisketteIn(where.drive)).rootEntries;
}

}  // namespace machine
