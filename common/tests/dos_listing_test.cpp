/*
 * Tests the services that fill a string array with directory lines or plain file names. Element 0
 * carries the search pattern and the results go into the elements from 1 on, in place, so the
 * caller must supply enough elements of sufficient width beforehand. Too few or too short elements
 * end in code 83, while a pattern without a match is no error. Tests that list several files sort
 * the results or look them up by name, since they do not rely on an order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/dos_services.h"
#include "common/tests/machine_fixture.h"
#include "machine/dos/dos.h"

namespace {

class DosListingTest : public MachineFixture {
 protected:
  // A file of the given size with the stamp hour:minute on 1996-05-17.
  void MakeFile(const std::string& name, size_t size, int hour, int minute) {
    WriteHostFile(name, std::string(size, 'x'));
    uint16_t handle = 0;
    // The file has to exist before it is opened here, and the stamp is set last so that writing
    // the contents cannot replace it. For 12:30 the time is 24576 + 960 = 25536.
    ASSERT_EQ(pc.dos().Open(name, machine::open_mode::kReadWrite, handle), 0);
    pc.dos().SetFileTime(handle, static_cast<uint16_t>(hour << 11 | minute << 5), kDate);
    pc.dos().Close(handle);
  }
  // Builds count + 1 elements: the pattern in element 0, whose length is its own, and count blank
  // elements of the given width for the results.
  static std::vector<std::string> Blanks(const std::string& pattern, size_t count, size_t width) {
    std::vector<std::string> items(count + 1, std::string(width, ' '));
    items[0] = pattern;
    return items;
  }
  static constexpr uint16_t kDate = (1996 - 1980) << 9 | 5 << 5 | 17;
};

TEST_F(DosListingTest, ListingLineForms) {
  struct Case {
    std::string name;
    size_t size;
    int hour, minute;
    std::string line;
  };
  // The 37 columns are the name in 1 to 12, the size right-aligned up to 21, the date in 23 to 30
  // and the time in 32 to 37. Hour 0 becomes 12 with "a", 12 stays 12 with "p", and 13 becomes 01
  // with "p".
  const Case cases[] = {
      {"EARLY.TXT", 5, 0, 5, "EARLY.TXT           5 05-17-96 12:05a"},
      {"NOON.TXT", 1234, 12, 30, "NOON.TXT         1234 05-17-96 12:30p"},
      {"MORNING", 0, 11, 59, "MORNING             0 05-17-96 11:59a"},
      {"EVENING.DAT", 77, 23, 0, "EVENING.DAT        77 05-17-96 11:00p"},
      {"AFTER.DAT", 1, 13, 1, "AFTER.DAT           1 05-17-96 01:01p"},
  };
  for (const Case& c : cases) {
    // Emptying root leaves one matching file for the single result element; files of earlier cases
    // would make the array too small.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    MakeFile(c.name, c.size, c.hour, c.minute);
    std::vector<std::string> lines = Blanks("C:\\*.*", 1, 37);
    ListDirectoryLines(prog, lines);
    EXPECT_EQ(ReadDosErrorCode(prog), 0);
    EXPECT_EQ(lines[1], c.line);
    EXPECT_EQ(lines[1].size(), 37u);
  }
}

TEST_F(DosListingTest, YearsFrom2000AreTwoDigits) {
  WriteHostFile("Y2K.TXT", "");
  uint16_t handle = 0;
  ASSERT_EQ(pc.dos().Open("Y2K.TXT", machine::open_mode::kReadWrite, handle), 0);
  pc.dos().SetFileTime(handle, 0, (2003 - 1980) << 9 | 1 << 5 | 2);
  pc.dos().Close(handle);
  std::vector<std::string> lines = Blanks("*.*", 1, 37);
  ListDirectoryLines(prog, lines);
  EXPECT_EQ(lines[1].substr(22, 8), "01-02-03");
}

TEST_F(DosListingTest, FillsInPlaceAndKeepsTheRestOfTheElement) {
  MakeFile("A.TXT", 1, 10, 0);
  MakeFile("B.TXT", 2, 10, 0);
  std::vector<std::string> lines = Blanks("*.TXT", 3, 40);
  // A line takes 37 characters, so the last 3 of this 40-character element must survive, and
  // element 3 stays blank because there are just two files.
  lines[2] = std::string(37, ' ') + "xyz";
  ListDirectoryLines(prog, lines);
  EXPECT_EQ(ReadDosErrorCode(prog), 0);
  std::vector<std::string> names = {lines[1].substr(0, 5), lines[2].substr(0, 5)};
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"A.TXT", "B.TXT"}));
  EXPECT_EQ(lines[2].substr(37), "xyz");
  EXPECT_EQ(lines[3], std::string(40, ' '));
}

TEST_F(DosListingTest, ShortOrMissingElements) {
  MakeFile("A.TXT", 1, 10, 0);
  MakeFile("B.TXT", 2, 10, 0);
  std::vector<std::string> lines = Blanks("*.TXT", 2, 37);
  // One character too short for a line: the service reports 83 and leaves this element unchanged
  // instead of writing part of a line.
  lines[2] = std::string(36, ' ');
  ListDirectoryLines(prog, lines);
  EXPECT_EQ(ReadDosErrorCode(prog), 83);
  EXPECT_EQ(lines[2], std::string(36, ' '));

  std::vector<std::string> tooFew = Blanks("*.TXT", 1, 37);
  ListDirectoryLines(prog, tooFew);
  EXPECT_EQ(ReadDosErrorCode(prog), 83);
}

TEST_F(DosListingTest, NoMatchLeavesTheArray) {
  std::vector<std::string> lines = Blanks("*.NONE", 1, 37);
  ListDirectoryLines(prog, lines);
  EXPECT_EQ(ReadDosErrorCode(prog), 0);
  EXPECT_EQ(lines[1], std::string(37, ' '));
}

TEST_F(DosListingTest, ListMatchingNames) {
  MakeFile("AUTOEXEC.BAT", 1, 10, 0);
  MakeFile("X", 1, 10, 0);
  std::vector<std::string> names = Blanks("*.*", 2, 14);
  ListMatchingNames(prog, names);
  EXPECT_EQ(ReadDosErrorCode(prog), 0);
  std::vector<std::string> got = {names[1], names[2]};
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<std::string>{"AUTOEXEC.BAT  ", "X             "}));

  // AUTOEXEC.BAT has 12 characters, one more than these elements hold.
  std::vector<std::string> shortNames = Blanks("*.*", 2, 11);
  ListMatchingNames(prog, shortNames);
  EXPECT_EQ(ReadDosErrorCode(prog), 83);
}

// Sizes beyond the eight places are written in the smallest unit of 1024 that fits, from the file's full
// size (DOS's own size stops at 4 GB), and read back rounded down to that unit.
TEST_F(DosListingTest, LargeSizesInUnits) {
  struct Case {
    uint64_t size;
    std::string field;  // columns 14 to 21
  };
  // 100000000 / 1024 is 97656.25, written as 97656K. 10240000000 / 1024 is 10000000, which with
  // its K would need nine places, so the next unit is used: 9765.625 becomes 9765M.
  const Case cases[] = {
      {99999999, "99999999"},      {100000000, "  97656K"},     {4294967295u, "4194303K"},
      {4294967296ull, "4194304K"}, {5368709120ull, "5242880K"}, {10240000000ull, "   9765M"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const std::string name = "F" + std::to_string(i) + ".DAT";
    WriteHostFile(name, "");
    std::filesystem::resize_file(HostFile(name), cases[i].size);  // sparse: takes no room
  }
  std::vector<std::string> lines = Blanks("*.DAT", std::size(cases), 37);
  ListDirectoryLines(prog, lines);
  ASSERT_EQ(ReadDosErrorCode(prog), 0);
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    // Finds the case from the number in the file name, as in F3.DAT, so the order of the listing
    // does not matter.
    const Case& c = cases[std::stoul(line.substr(1, line.find('.') - 1))];
    EXPECT_EQ(line.size(), 37u);
    EXPECT_EQ(line.substr(12, 1), " ") << line;
    EXPECT_EQ(line.substr(13, 8), c.field) << c.size;
    EXPECT_EQ(line.substr(21, 1), " ") << line;
    const auto back = static_cast<uint64_t>(ReadListingSize(line));
    EXPECT_LE(back, c.size) << line;
    // The size read back may fall short by less than one unit: 97656K reads as 99999744, and
    // 100000000 lies below 99999744 + 1024.
    EXPECT_GT(back + (c.field.back() == 'M' ? 1u << 20 : 1u << 10), c.size) << line;
  }
}

}  // namespace
