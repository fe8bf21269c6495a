// Free space, memory blocks, and the date and time of the machine clock.
#include <gtest/gtest.h>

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
