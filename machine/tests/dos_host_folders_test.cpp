// The drive on ordinary Linux folders changed by others: resolution beneath the drive's folder by the
// kernel and by the walk, directories swapped for links while a path is resolved, link loops in a tree
// scan, names reused while a folder is unchanged and seen again as soon as it changes, aliases that stay
// put from run to run.
#include <gtest/gtest.h>

#include <chrono>

#include "machine/dos/dos_names.h"
#include "machine/tests/dos_fixture.h"
#include "machine/tools/tree_scanner.h"

namespace machine::testing {
namespace {

// Each test runs once with the kernel's openat2 and once with the walk of openat calls.
class DosBeneath : public DosTest, public ::testing::WithParamInterface<bool> {
 protected:
  DosBeneath() {
    c_ = Map('C', "c");
    controls_.ResolveByWalk(GetParam());
    Touch(c_ / "sub" / "in.txt", "inside");
    Touch(temp_ / "outside" / "in.txt", "outside");
  }
  fs::path c_;
};

TEST_P(DosBeneath, LinksLeadOnlyWhereTheDriveGoes) {
  fs::create_symlink("../sub", c_ / "sub" / "up");                  // relative, inside
  fs::create_symlink(c_ / "sub", c_ / "abs");                       // absolute, inside
  fs::create_symlink("../../outside", c_ / "sub" / "out");          // relative, outside
  fs::create_symlink(temp_ / "outside", c_ / "absout");             // absolute, outside
  fs::create_symlink("sub/../../outside/in.txt", c_ / "dots.txt");  // dots that climb out
  struct Case {
    const char* path;
    std::string text;  // empty: not readable
  };
  const Case cases[] = {
      {"C:\\SUB\\UP\\IN.TXT", "inside"}, {"C:\\ABS\\IN.TXT", "inside"}, {"C:\\SUB\\OUT\\IN.TXT", ""},
      {"C:\\ABSOUT\\IN.TXT", ""},        {"C:\\DOTS.TXT", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadFile(c.path), c.text) << c.path;
  uint16_t handle = 0;
  EXPECT_EQ(dos_.Open("C:\\ABSOUT\\IN.TXT", open_mode::kRead, handle), dos_error::kPathNotFound);
  EXPECT_EQ(WriteFile("C:\\SUB\\OUT\\NEW.TXT", "x"), dos_error::kPathNotFound);
  EXPECT_FALSE(fs::exists(temp_ / "outside" / "NEW.TXT"));
}

// A host process swaps a directory for a link out of the drive just after the path was looked up: the
// open that follows still stays beneath the drive's folder.
TEST_P(DosBeneath, ADirectorySwappedForALinkDuringResolutionLeadsNowhere) {
  controls_.WatchResolveSteps([this](const std::string& relative) {
    if (relative != "sub") return;
    fs::rename(c_ / "sub", c_ / "moved");
    fs::create_symlink(temp_ / "outside", c_ / "sub");
  });
  uint16_t handle = 0;
  EXPECT_EQ(dos_.Open("C:\\SUB\\IN.TXT", open_mode::kRead, handle), dos_error::kPathNotFound);
  fs::remove(c_ / "sub");
  fs::rename(c_ / "moved", c_ / "sub");
  EXPECT_EQ(WriteFile("C:\\SUB\\IN.TXT", "overwritten"), dos_error::kPathNotFound);
  EXPECT_EQ(Contents(temp_ / "outside" / "in.txt"), "outside");
  fs::remove(c_ / "sub");
  fs::rename(c_ / "moved", c_ / "sub");
  EXPECT_EQ(dos_.MakeDirectory("C:\\SUB\\MADE"), dos_error::kPathNotFound);
  EXPECT_FALSE(fs::exists(temp_ / "outside" / "MADE"));
  controls_.WatchResolveSteps(nullptr);
  fs::remove(c_ / "sub");
  fs::rename(c_ / "moved", c_ / "sub");
  EXPECT_EQ(ReadFile("C:\\SUB\\IN.TXT"), "inside");
}

// The directories on the way of a path stay open from one call to the next; one swapped for a link out of
// the drive between two calls still leads nowhere.
TEST_P(DosBeneath, ADirectoryOnTheWaySwappedBetweenCallsLeadsNowhere) {
  Touch(c_ / "sub" / "deep" / "in.txt", "deep");
  Touch(temp_ / "outside" / "deep" / "in.txt", "outside");
  ASSERT_EQ(ReadFile("C:\\SUB\\DEEP\\IN.TXT"), "deep");
  fs::rename(c_ / "sub", c_ / "moved");
  fs::create_symlink(temp_ / "outside", c_ / "sub");
  uint16_t handle = 0;
  EXPECT_EQ(dos_.Open("C:\\SUB\\DEEP\\IN.TXT", open_mode::kRead, handle), dos_error::kPathNotFound);
  EXPECT_EQ(WriteFile("C:\\SUB\\DEEP\\NEW.TXT", "x"), dos_error::kPathNotFound);
  EXPECT_FALSE(fs::exists(temp_ / "outside" / "deep" / "NEW.TXT"));
  fs::remove(c_ / "sub");
  fs::rename(c_ / "moved", c_ / "sub");
  EXPECT_EQ(ReadFile("C:\\SUB\\DEEP\\IN.TXT"), "deep");
}

std::string ResolutionName(const ::testing::TestParamInfo<bool>& walk) {
  return walk.param ? "Walk" : "Kernel";
}

INSTANTIATE_TEST_SUITE_P(KernelAndWalk, DosBeneath, ::testing::Values(false, true), ResolutionName);

class DosHostFolders : public DosTest {
 protected:
  DosHostFolders() {
    c_ = Map('C', "c");
    dos_.SelectDrive(2);
  }
  fs::path c_;
};

TEST_F(DosHostFolders, LinkLoopsEndTheTreeScan) {
  RegisterTreeScanners(pc_.loader());
  fs::create_directories(c_ / "dos" / "temp");
  fs::create_symlink(".", c_ / "here");
  fs::create_symlink(".", c_ / "dos" / "again");
  fs::create_symlink("..", c_ / "dos" / "temp" / "up");
  EXPECT_EQ(pc_.loader().Exec("ORBA03 C:CDIRTREE.001"), 0);
  EXPECT_EQ(Contents(c_ / "CDIRTREE.001"), "C:\\DOS\r\nC:\\DOS\\TEMP\r\n");
}

// Names are listed once and reused, yet every change on the host is seen at the next call.
TEST_F(DosHostFolders, ChangesOnTheHostAreSeenAtOnce) {
  for (int i = 0; i < 200; ++i) Touch(c_ / ("file" + std::to_string(i) + ".txt"), std::to_string(i));
  EXPECT_EQ(ReadFile("C:\\FILE7.TXT"), "7");
  for (int round = 0; round < 20; ++round) {
    const std::string name = "new" + std::to_string(round) + ".txt";
    Touch(c_ / name, name);
    EXPECT_EQ(ReadFile("C:\\" + dos_names::UpperAscii(name)), name) << name;
    fs::remove(c_ / ("file" + std::to_string(round) + ".txt"));
    uint16_t handle = 0;
    EXPECT_EQ(dos_.Open("C:\\FILE" + std::to_string(round) + ".TXT", open_mode::kRead, handle),
              dos_error::kFileNotFound);
  }
  // A create finds the host file of its name whatever its case, so no case twin is made.
  Touch(c_ / "late.txt", "late");
  EXPECT_EQ(WriteFile("C:\\LATE.TXT", "written"), 0);
  EXPECT_EQ(Contents(c_ / "late.txt"), "written");
  EXPECT_FALSE(fs::exists(c_ / "LATE.TXT"));
}

// A path through a folder of lower-case names does not list the folder each time: 2,000 opens in a
// folder of 20,000 such files take well under a second (listing it for each took minutes).
TEST_F(DosHostFolders, LookupsInALargeLowerCaseFolderDoNotListItAgain) {
  fs::create_directories(c_ / "big");
  for (int i = 0; i < 20000; ++i) Touch(c_ / "big" / ("f" + std::to_string(i) + ".txt"));
  ASSERT_EQ(ReadFile("C:\\BIG\\F0.TXT"), "");
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 2000; ++i) {
    uint16_t handle = 0;
    ASSERT_EQ(dos_.Open("C:\\BIG\\F" + std::to_string(i * 7 % 20000) + ".TXT", open_mode::kRead, handle), 0);
    dos_.Close(handle);
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

// An alias stored by one run opens the same file in the next, whatever siblings came meanwhile.
TEST_F(DosHostFolders, AliasesStayPutFromRunToRun) {
  Touch(c_ / "longfilename1.text", "one");
  const std::vector<std::string> first = Names("C:\\*.*", 0);
  ASSERT_EQ(first.size(), 1u);
  for (const char* sibling :
       {"longfilename0.text", "longfilename2.text", "LONGFILE.TEX", "longfilename.text"})
    Touch(c_ / sibling, sibling);
  Pc next(PcConfig{DateTime{2024, 5, 7, 9, 0, 0, 0}, true, false});
  next.dosControls().MapDrive('C', {.folder = c_});
  uint16_t handle = 0, done = 0;
  ASSERT_EQ(next.dos().Open("C:\\" + first[0], open_mode::kRead, handle), 0);
  char text[8] = {};
  EXPECT_EQ(next.dos().Read(handle, text, sizeof text, done), 0);
  EXPECT_EQ(std::string(text, done), "one");
  next.dos().Close(handle);
  EXPECT_EQ(ReadFile("C:\\" + first[0]), "one");
}

}  // namespace
}  // namespace machine::testing
