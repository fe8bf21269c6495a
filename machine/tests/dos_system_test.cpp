// Free space, memory blocks, and the date and time of the machine clock.
#include <gtest/gtest.h>
#include <sys/statvfs.h>

#include <chrono>
#include <thread>

#include "machine/tests/dos_fixture.h"

namespace machine::testing {
namespace {

class DosSystem : public DosTest {};

TEST_F(DosSystem, FreeSpaceFitsWhatFunction36hCanSay) {
  struct Case {
    uint64_t limit;
    uint16_t sectorsPerCluster, totalClusters;
  };
  const Case cases[] = {
      {100000, 1, 195},
      {uint64_t{60} << 20, 2, 61440},
      {uint64_t{64} << 20, 4, 32768},   // 65536 clusters of 1 KB would be one too many
      {uint64_t{10} << 30, 64, 65535},  // beyond 2 GB: clamped
  };
  for (const Case& c : cases) {
    fs::path d = Map('D', "d", {.sizeLimit = c.limit});
    Touch(d / "USED.DAT", std::string(30000, 'u'));
    uint16_t sectors = 0, bytes = 0, freeClusters = 0, total = 0;
    ASSERT_EQ(dos_.GetFreeSpace(4, sectors, bytes, freeClusters, total), 0);
    EXPECT_EQ(bytes, 512);
    EXPECT_EQ(sectors, c.sectorsPerCluster) << c.limit;
    EXPECT_EQ(total, c.totalClusters) << c.limit;
    uint64_t cluster = uint64_t{sectors} * bytes;
    EXPECT_EQ(freeClusters, std::min<uint64_t>((c.limit - 30000) / cluster, total)) << c.limit;
  }
}

TEST_F(DosSystem, FreeSpaceOfTheHostStaysWithinTwoGigabytes) {
  Map('C', "c");
  uint16_t sectors = 0, bytes = 0, freeClusters = 0, total = 0;
  ASSERT_EQ(dos_.GetFreeSpace(3, sectors, bytes, freeClusters, total), 0);
  EXPECT_LE(uint64_t{sectors} * bytes * total, uint64_t{1} << 31);
  EXPECT_LE(freeClusters, total);
  EXPECT_EQ(dos_.GetFreeSpace(9, sectors, bytes, freeClusters, total), dos_error::kInvalidDrive);
}

// A diskette holds what its type holds, whatever room the host disk has.
TEST_F(DosSystem, DisketteSpaceComesFromItsType) {
  struct Case {
    DisketteType type;
    uint16_t sectorsPerCluster, totalClusters;
    uint64_t capacity;
  };
  const Case cases[] = {
      {DisketteType::k360K, 2, 354, 362496},
      {DisketteType::k720K, 2, 713, 730112},
      {DisketteType::k1200K, 1, 2371, 1213952},
      {DisketteType::k1440K, 1, 2847, 1457664},
  };
  for (const Case& c : cases) {
    fs::path a = Map('A', "a" + DisketteTypeName(c.type), {.removable = true, .type = c.type});
    Touch(a / "USED.DAT", std::string(10000, 'u'));
    uint16_t sectors = 0, bytes = 0, freeClusters = 0, total = 0;
    ASSERT_EQ(dos_.GetFreeSpace(1, sectors, bytes, freeClusters, total), 0);
    EXPECT_EQ(sectors, c.sectorsPerCluster);
    EXPECT_EQ(total, c.totalClusters);
    EXPECT_EQ(freeClusters, (c.capacity - 10000) / (512 * c.sectorsPerCluster));
    uint64_t total64 = 0, free64 = 0;
    ASSERT_EQ(dos_.GetDiskSpace(1, total64, free64), 0);
    EXPECT_EQ(total64, c.capacity);
    EXPECT_EQ(free64, c.capacity - 10000);
  }
}

TEST_F(DosSystem, FormatGivesTheDisketteItsCapacityUntilFormattedAgain) {
  Map('A', "first", {.removable = true, .type = DisketteType::k1200K});
  uint64_t total = 0, free = 0;
  ASSERT_EQ(dos_.GetDiskSpace(1, total, free), 0);
  EXPECT_EQ(total, 1213952u);
  ASSERT_TRUE(controls_.SetDisketteCapacity('A', DisketteType::k360K));
  ASSERT_EQ(dos_.GetDiskSpace(1, total, free), 0);
  EXPECT_EQ(total, 362496u);

  controls_.EjectDiskette('A');
  EXPECT_FALSE(controls_.SetDisketteCapacity('A', DisketteType::k720K));  // no diskette in the drive
  controls_.InsertDiskette('A', Folder("second"));
  ASSERT_EQ(dos_.GetDiskSpace(1, total, free), 0);
  EXPECT_EQ(total, 1213952u);  // a diskette FORMAT never saw holds what the drive's type holds
  controls_.InsertDiskette('A', Folder("first"));
  ASSERT_EQ(dos_.GetDiskSpace(1, total, free), 0);
  EXPECT_EQ(total, 362496u);

  Map('C', "c");
  EXPECT_FALSE(controls_.SetDisketteCapacity('C', DisketteType::k360K));  // a fixed disk has no diskette
  controls_.Drive('A')->sizeLimit = 100000;  // a limit below the capacity holds too
  ASSERT_EQ(dos_.GetDiskSpace(1, total, free), 0);
  EXPECT_EQ(total, 100000u);
}

TEST_F(DosSystem, AFullDisketteTakesNoMore) {
  Map('A', "a", {.removable = true, .type = DisketteType::k360K});
  const std::string big(30000, 'x');
  for (int i = 0; i < 12; ++i) ASSERT_EQ(WriteFile("A:\\F" + std::to_string(i) + ".DAT", big), 0);
  uint16_t handle = 0, done = 0;
  ASSERT_EQ(dos_.Create("A:\\LAST.DAT", 0, handle), 0);
  EXPECT_EQ(dos_.Write(handle, big.data(), static_cast<uint16_t>(big.size()), done), 0);
  EXPECT_EQ(done, 362496 - 12 * 30000);  // a short write: the disk is full
  dos_.Close(handle);
  uint64_t total = 0, free = 0;
  ASSERT_EQ(dos_.GetDiskSpace(1, total, free), 0);
  EXPECT_EQ(free, 0u);
}

// A diskette's root holds the entries its format gives it; past that a new file or directory there is
// refused as DOS refuses it (access denied), while subdirectories and fixed disks take more.
TEST_F(DosSystem, ADisketteRootHoldsTheEntriesOfItsFormat) {
  const struct {
    DisketteType type;
    int entries;
  } cases[] = {{DisketteType::k360K, 112},
               {DisketteType::k720K, 112},
               {DisketteType::k1200K, 224},
               {DisketteType::k1440K, 224}};
  for (const auto& c : cases) {
    const std::string name = DisketteTypeName(c.type);
    fs::path a = Map('A', "root" + name, {.removable = true, .type = c.type});
    fs::create_directories(a / "SUB");
    for (int i = 1; i < c.entries - 1; ++i) Touch(a / ("F" + std::to_string(i)));
    ASSERT_EQ(WriteFile("A:\\LAST", ""), 0) << name;  // the last free entry
    EXPECT_EQ(WriteFile("A:\\MORE", ""), dos_error::kAccessDenied) << name;
    EXPECT_EQ(dos_.MakeDirectory("A:\\MOREDIR"), dos_error::kAccessDenied) << name;
    EXPECT_EQ(dos_.Rename("A:\\F1", "A:\\F0"), 0) << name;  // a rename in the root takes no entry
    ASSERT_EQ(WriteFile("A:\\SUB\\INSUB", ""), 0) << name;
    EXPECT_EQ(dos_.Rename("A:\\SUB\\INSUB", "A:\\INSUB"), dos_error::kAccessDenied) << name;
    EXPECT_EQ(WriteFile("A:\\LAST", "again"), 0) << name;  // an existing file is replaced in place
    EXPECT_EQ(dos_.MakeDirectory("A:\\SUB\\DEEPER"), 0) << name;
    EXPECT_FALSE(fs::exists(a / "MORE") || fs::exists(a / "MOREDIR") || fs::exists(a / "INSUB")) << name;
    ASSERT_EQ(dos_.Delete("A:\\F2"), 0) << name;
    EXPECT_EQ(WriteFile("A:\\MORE", ""), 0) << name;
  }
  fs::path c = Map('C', "c");
  for (int i = 0; i < 300; ++i) Touch(c / ("F" + std::to_string(i)));
  EXPECT_EQ(WriteFile("C:\\MORE", ""), 0);
  EXPECT_EQ(dos_.MakeDirectory("C:\\MOREDIR"), 0);
}

// Function 36h stops at 2 GB; the machine's own call gives the whole figure.
TEST_F(DosSystem, DiskSpaceInSixtyFourBits) {
  Map('D', "d", {.sizeLimit = uint64_t{10} << 30});
  uint64_t total = 0, free = 0;
  ASSERT_EQ(dos_.GetDiskSpace(4, total, free), 0);
  EXPECT_EQ(total, uint64_t{10} << 30);
  EXPECT_EQ(free, total);

  fs::path c = Map('C', "c");
  struct statvfs host;
  ASSERT_EQ(statvfs(c.c_str(), &host), 0);
  ASSERT_EQ(dos_.GetDiskSpace(3, total, free), 0);
  EXPECT_EQ(total, uint64_t{host.f_blocks} * host.f_frsize);
  EXPECT_GT(free, 0u);
  EXPECT_EQ(dos_.GetDiskSpace(9, total, free), dos_error::kInvalidDrive);
  controls_.MapDrive('B', {.removable = true});
  EXPECT_EQ(dos_.GetDiskSpace(2, total, free), dos_error::kFailOnInt24);  // no diskette: not ready
}

TEST_F(DosSystem, MemoryBlocks) {
  uint16_t first = 0, second = 0, largest = 0;
  ASSERT_EQ(dos_.AllocateMemory(0x1000, first, largest), 0);
  ASSERT_EQ(dos_.AllocateMemory(0x1000, second, largest), 0);
  EXPECT_GE(second, first + 0x1000);
  uint16_t segment = 0;
  EXPECT_EQ(dos_.AllocateMemory(0xFFFF, segment, largest), dos_error::kInsufficientMemory);
  ASSERT_EQ(dos_.AllocateMemory(largest, segment, largest), 0);  // the largest block fits exactly
  EXPECT_EQ(dos_.AllocateMemory(1, segment, largest), dos_error::kInsufficientMemory);
  EXPECT_EQ(largest, 0);
  EXPECT_EQ(dos_.FreeMemory(first + 1), dos_error::kInvalidMemoryBlock);
  ASSERT_EQ(dos_.FreeMemory(first), 0);
  EXPECT_EQ(dos_.FreeMemory(first), dos_error::kInvalidMemoryBlock);
  ASSERT_EQ(dos_.AllocateMemory(0x800, segment, largest), 0);
  EXPECT_EQ(segment, first);  // the freed room is used again
  EXPECT_EQ(dos_.GetExtendedError().code, dos_error::kInvalidMemoryBlock);
}

TEST_F(DosSystem, DateAndTimeAreTheMachinesOwn) {
  int year, month, day, weekday, hour, minute, second, hundredths;
  dos_.GetDate(year, month, day, weekday);
  EXPECT_EQ(year * 10000 + month * 100 + day, 20240506);
  EXPECT_EQ(weekday, 1);  // a Monday
  ASSERT_TRUE(dos_.SetDate(1999, 12, 31));
  EXPECT_FALSE(dos_.SetDate(1979, 1, 1));
  ASSERT_TRUE(dos_.SetTime(23, 59, 58, 0));
  EXPECT_FALSE(dos_.SetTime(24, 0, 0, 0));
  dos_.GetDate(year, month, day, weekday);
  dos_.GetTime(hour, minute, second, hundredths);
  EXPECT_EQ(year * 10000 + month * 100 + day, 19991231);
  EXPECT_EQ(hour * 10000 + minute * 100 + second, 235958);
}

// With a real clock the date and time are read as they stand, not as the last poll left them, and a time
// set is the time from then on.
TEST(DosRealClock, TimeIsReadAndSetAsItStands) {
  Pc pc(PcConfig{DateTime{2024, 5, 6, 10, 0, 0, 0}, false, false});
  int hour, minute, second, hundredths;
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  pc.dos().GetTime(hour, minute, second, hundredths);
  EXPECT_GE(hundredths, 5);
  pc.Poll(PollKind::kTimer);
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  ASSERT_TRUE(pc.dos().SetTime(12, 0, 0, 0));
  pc.dos().GetTime(hour, minute, second, hundredths);
  EXPECT_EQ(hour * 10000 + minute * 100 + second, 120000);
  EXPECT_LT(hundredths, 5);
}

}  // namespace
}  // namespace machine::testing
