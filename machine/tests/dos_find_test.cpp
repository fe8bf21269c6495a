// Find first/next: the attribute rules, the order, wildcards, "." and "..", the label and the fields.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "machine/tests/dos_fixture.h"

namespace machine::testing {
namespace {

using Names_ = std::vector<std::string>;

// The drive most searches run over: six files and a directory in the root, three of the files with
// an attribute of their own, and a subdirectory with one directory and one file. The expected
// lists in the tests are in name order and depend on exactly this set, so a new entry here changes
// several of them.
class DosFind : public DosTest {
 protected:
  DosFind() {
    c_ = Map('C', "c");
    // Made out of order: the search order is by name.
    for (const char* name : {"S.SYS", "B.BAT", "R.TXT", "H.TXT", "A.TXT", "NOEXT"}) Touch(c_ / name, name);
    fs::create_directories(c_ / "SUB" / "DEEP");
    Touch(c_ / "SUB" / "IN.TXT");
    EXPECT_EQ(dos_.SetAttributes("C:\\H.TXT", attr::kHidden), 0);
    EXPECT_EQ(dos_.SetAttributes("C:\\S.SYS", attr::kSystem), 0);
    EXPECT_EQ(dos_.SetAttributes("C:\\R.TXT", attr::kReadOnly), 0);
  }
  fs::path c_;
};

TEST_F(DosFind, AttributesChooseWhatIsFound) {
  struct Case {
    uint8_t attributes;
    Names_ names;
  };
  // Hidden, system and directory each add entries to the plain ones; they do not narrow the search
  // to entries of that kind. Read-only and archive change nothing, so R.TXT is found even with 0.
  // 0x27 joins read-only, hidden, system and archive; 0x16 joins hidden, system and directory.
  const Case cases[] = {
      {0, {"A.TXT", "B.BAT", "NOEXT", "R.TXT"}},
      {attr::kReadOnly | attr::kArchive, {"A.TXT", "B.BAT", "NOEXT", "R.TXT"}},
      {attr::kHidden, {"A.TXT", "B.BAT", "H.TXT", "NOEXT", "R.TXT"}},
      {attr::kSystem, {"A.TXT", "B.BAT", "NOEXT", "R.TXT", "S.SYS"}},
      {attr::kDirectory, {"A.TXT", "B.BAT", "NOEXT", "R.TXT", "SUB"}},
      {0x27, {"A.TXT", "B.BAT", "H.TXT", "NOEXT", "R.TXT", "S.SYS"}},
      {0x16, {"A.TXT", "B.BAT", "H.TXT", "NOEXT", "R.TXT", "S.SYS", "SUB"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Names("C:\\*.*", c.attributes), c.names) << int{c.attributes};
}

TEST_F(DosFind, WildcardsSelectNames) {
  struct Case {
    const char* spec;
    Names_ names;
  };
  // "*" without a dot means an empty extension, so it finds NOEXT and SUB but not A.TXT. A
  // directory named without a pattern gives its own entry, not what is in it.
  const Case cases[] = {
      {"C:\\*.TXT", {"A.TXT", "R.TXT"}}, {"C:\\?.BAT", {"B.BAT"}},
      {"C:\\*", {"NOEXT", "SUB"}},       {"C:\\SUB", {"SUB"}},
      {"C:\\a.txt", {"A.TXT"}},          {"C:\\SUB\\*.*", {".", "..", "DEEP", "IN.TXT"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Names(c.spec, attr::kDirectory), c.names) << c.spec;
}

TEST_F(DosFind, DotEntriesOnlyForDirectorySearchesInSubdirectories) {
  EXPECT_EQ(Names("C:\\SUB\\*.*", 0), Names_{"IN.TXT"});
  // A.TXT comes first because the root has no "." or ".." to list, even when directories are asked
  // for.
  EXPECT_EQ(Names("C:\\*.*", attr::kDirectory).front(), "A.TXT");
  FindData found;
  ASSERT_EQ(dos_.FindFirst("C:\\SUB\\*.*", attr::kDirectory, found), 0);
  EXPECT_EQ(found.attributes & attr::kDirectory, attr::kDirectory);
  EXPECT_EQ(found.size, 0u);
}

TEST_F(DosFind, ErrorsSayWhatWasMissing) {
  FindData found;
  EXPECT_EQ(dos_.FindFirst("C:\\*.XYZ", 0, found), dos_error::kFileNotFound);
  EXPECT_EQ(dos_.FindFirst("C:\\NONE\\*.*", 0, found), dos_error::kPathNotFound);
  EXPECT_EQ(dos_.FindFirst("Q:\\*.*", 0, found), dos_error::kInvalidDrive);
  ASSERT_EQ(dos_.FindFirst("C:\\A.TXT", 0, found), 0);
  // Asked twice because a finished search has to stay finished. A FindData that no find first has
  // filled gets the same answer.
  EXPECT_EQ(dos_.FindNext(found), dos_error::kNoMoreFiles);
  EXPECT_EQ(dos_.FindNext(found), dos_error::kNoMoreFiles);
  FindData fresh;
  EXPECT_EQ(dos_.FindNext(fresh), dos_error::kNoMoreFiles);
}

TEST_F(DosFind, SearchesRunSideBySide) {
  // Each search carries its place in its own FindData, so steps in one must not move the other.
  FindData outer, inner;
  ASSERT_EQ(dos_.FindFirst("C:\\*.TXT", 0, outer), 0);
  ASSERT_EQ(dos_.FindFirst("C:\\SUB\\*.*", 0, inner), 0);
  EXPECT_EQ(inner.name, "IN.TXT");
  ASSERT_EQ(dos_.FindNext(outer), 0);
  EXPECT_EQ(outer.name, "R.TXT");
  EXPECT_EQ(dos_.FindNext(inner), dos_error::kNoMoreFiles);
  // A new find first in the same transfer area starts over.
  ASSERT_EQ(dos_.FindFirst("C:\\*.TXT", 0, outer), 0);
  EXPECT_EQ(outer.name, "A.TXT");
}

TEST_F(DosFind, FieldsComeFromTheHostFile) {
  Touch(c_ / "STAMP.DAT", std::string(1234, 'x'));
  // Leaves the access time alone and sets the time of last change. The date word is years since
  // 1980, month and day: 41 << 9 | 3 << 5 | 4 = 0x5264. The time word counts seconds in twos: 5 <<
  // 11 | 6 << 5 | 4 = 0x28C4.
  struct timespec times[2] = {{0, UTIME_OMIT}, {1614834368, 0}};  // 2021-03-04 05:06:08 UTC
  ASSERT_EQ(utimensat(AT_FDCWD, (c_ / "STAMP.DAT").c_str(), times, 0), 0);
  FindData found;
  ASSERT_EQ(dos_.FindFirst("C:\\STAMP.DAT", 0, found), 0);
  EXPECT_EQ(found.size, 1234u);
  EXPECT_EQ(found.date, 0x5264);
  EXPECT_EQ(found.time, 0x28C4);
  EXPECT_EQ(found.attributes, attr::kArchive);
  ASSERT_EQ(dos_.FindFirst("C:\\R.TXT", 0, found), 0);
  EXPECT_EQ(found.attributes, attr::kReadOnly);  // SetAttributes gave exactly that
}

TEST_F(DosFind, SizesAreClampedToThirtyTwoBits) {
  int fd = open((c_ / "HUGE.BIN").c_str(), O_CREAT | O_WRONLY, 0644);
  ASSERT_GE(fd, 0);
  // 5 << 30 is 5,368,709,120 bytes, more than the 4,294,967,295 a 32-bit size can hold. ftruncate
  // sets that length without writing data. The descriptor is closed before the possible skip,
  // which returns from the test.
  bool sparse = ftruncate(fd, int64_t{5} << 30) == 0;
  close(fd);
  if (!sparse) GTEST_SKIP() << "no sparse files here";
  FindData found;
  ASSERT_EQ(dos_.FindFirst("C:\\HUGE.BIN", 0, found), 0);
  EXPECT_EQ(found.size, 0xFFFFFFFFu);
}

TEST_F(DosFind, VolumeLabelOnlyForAttributeEightAlone) {
  // Eleven characters without a dot; the search shows them as eight and three, SUITEDIS.K01.
  controls_.Drive('C')->volumeLabel = "SUITEDISK01";
  FindData found;
  ASSERT_EQ(dos_.FindFirst("C:\\*.*", attr::kVolume, found), 0);
  EXPECT_EQ(found.name, "SUITEDIS.K01");
  EXPECT_EQ(found.attributes, attr::kVolume);
  EXPECT_EQ(dos_.FindNext(found), dos_error::kNoMoreFiles);
  EXPECT_EQ(dos_.FindFirst("C:\\SUB\\*.*", attr::kVolume, found), dos_error::kFileNotFound);
  // 0x3F contains the volume bit, but with other bits beside it the search is an ordinary one: six
  // files and SUB make 7.
  EXPECT_EQ(Names("C:\\*.*", 0x3F).size(), 7u);  // everything but the label
  controls_.Drive('C')->volumeLabel.clear();
  EXPECT_EQ(dos_.FindFirst("C:\\*.*", attr::kVolume, found), dos_error::kFileNotFound);
}

}  // namespace
}  // namespace machine::testing
