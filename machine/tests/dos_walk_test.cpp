// The machine's walk of a directory tree: on a messy host folder it reaches the directories a find
// first/next per directory reaches, under the same shown names, in the same order, links left out; it
// sees the host's changes between two walks, stops where DOS paths end, and reports a drive that is not
// ready.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <set>
#include <utility>

#include "machine/tests/dos_fixture.h"
#include "machine/tests/unprivileged.h"

namespace machine::testing {
namespace {

constexpr uint8_t kEveryDirectory = attr::kDirectory | attr::kHidden | attr::kSystem;

class DosWalk : public DosTest {
 protected:
  DosWalk() { c_ = Map('C', "c"); }

  // Every directory below `top` but links by a find first/next in each, depth-first in find order: what
  // a walk must show.
  std::string FindEach(const std::string& top) {
    std::set<std::pair<uint64_t, uint64_t>> visited;
    std::string lines;
    FindBelow(top, visited, lines);
    return lines;
  }
  void FindBelow(const std::string& directory, std::set<std::pair<uint64_t, uint64_t>>& visited,
                 std::string& lines) {
    std::vector<std::pair<std::string, std::pair<uint64_t, uint64_t>>> children;
    FindData found;
    for (uint16_t code = dos_.FindFirst(directory + "\\*.*", kEveryDirectory, found); code == 0;
         code = dos_.FindNext(found)) {
      visited.insert({found.folderDevice, found.folderInode});
      if ((found.attributes & attr::kDirectory) && found.name != "." && found.name != "..")
        children.push_back({found.name, {found.hostDevice, found.hostInode}});
    }
    for (const auto& [name, identity] : children) {
      const std::string path = directory + "\\" + name;
      if (path.size() - 3 > 63 || fs::is_symlink(controls_.HostPath(path)) ||
          !visited.insert(identity).second)
        continue;
      lines += path + "\n";
      FindBelow(path, visited, lines);
    }
  }

  // The same by the walk, each host directory once.
  std::string Walk(const std::string& top, uint16_t* code = nullptr) {
    std::set<std::pair<uint64_t, uint64_t>> visited;
    std::string lines;
    const uint16_t walked = dos_.WalkDirectories(top + "\\", [&](WalkedDirectory& directory) {
      if (!visited.insert({directory.device, directory.inode}).second) return false;
      if (visited.size() > 1) lines += directory.path + "\n";  // the top is not listed
      return true;
    });
    if (code) *code = walked;
    return lines;
  }

  fs::path c_;
};

TEST_F(DosWalk, ReachesWhatAFindInEachDirectoryReaches) {
  for (const char* path : {"Program Files/Common Files/system", "readme", "README", "docs.old/a", "DOCS",
                           "tax, 1996/receipts", ".config/orba", "x/y/z"}) {
    fs::create_directories(c_ / path);
  }
  Touch(c_ / "readme.txt");
  Touch(c_ / "x" / "file.dat");
  Touch(temp_ / "outside" / "deep" / "in.txt");
  fs::create_symlink("docs.old", c_ / "aaa");                  // inside: followed (found before its target)
  fs::create_symlink(temp_ / "outside", c_ / "x" / "out");     // out of the drive: not there
  fs::create_symlink("..", c_ / "x" / "y" / "up");             // a loop
  fs::create_symlink("missing", c_ / "dangling");              // leads nowhere
  fs::create_symlink("../readme.txt", c_ / "x" / "file.lnk");  // a file, not a directory
  ASSERT_EQ(dos_.SetAttributes("C:\\DOCS", attr::kHidden | attr::kDirectory), 0);

  for (bool byWalk : {false, true}) {
    controls_.ResolveByWalk(byWalk);
    const std::string expected = FindEach("C:");
    EXPECT_NE(expected.find("C:\\README\n"), std::string::npos) << expected;
    EXPECT_NE(expected.find("C:\\DOCS.OLD\\A\n"), std::string::npos) << expected;
    EXPECT_EQ(expected.find("C:\\AAA"), std::string::npos) << expected;
    EXPECT_EQ(Walk("C:"), expected) << "by walk " << byWalk;
    EXPECT_EQ(Walk("C:\\X"), FindEach("C:\\X"));
  }
}

TEST_F(DosWalk, SeesDirectoriesMadeAndRemovedOnTheHostBetweenWalks) {
  fs::create_directories(c_ / "ONE" / "TWO");
  EXPECT_EQ(Walk("C:"), "C:\\ONE\nC:\\ONE\\TWO\n");
  fs::create_directories(c_ / "ONE" / "TWO" / "THREE");
  fs::remove(c_ / "ONE" / "TWO" / "THREE");
  fs::create_directories(c_ / "ONE" / "TWO" / "four");
  fs::create_directories(c_ / "ZED");
  EXPECT_EQ(Walk("C:"), "C:\\ONE\nC:\\ONE\\TWO\nC:\\ONE\\TWO\\FOUR\nC:\\ZED\n");
}

TEST_F(DosWalk, GoesNoDeeperThanACurrentDirectoryMayBe) {
  // "D\D\..." : 31 levels make 61 characters, the 32nd 63, the 33rd 65.
  fs::path deep = c_;
  for (int level = 0; level < 40; ++level) deep /= "D";
  fs::create_directories(deep);
  size_t longest = 0;
  EXPECT_EQ(dos_.WalkDirectories("C:\\",
                                 [&](WalkedDirectory& directory) {
                                   longest = std::max(longest, directory.path.size() - 3);
                                   return true;
                                 }),
            0);
  EXPECT_EQ(longest, 63u);
}

TEST_F(DosWalk, FolderTheUserMayNotReadIsReachedWithNothingBelowIt) {
  Touch(c_ / "SHUT" / "INNER" / "IN.TXT");
  Touch(c_ / "BLIND" / "SUB" / "DEEP.TXT");
  fs::create_directories(c_ / "OPEN" / "SUB");
  ASSERT_EQ(chmod((c_ / "SHUT").c_str(), 0300), 0);   // may be searched, not listed
  ASSERT_EQ(chmod((c_ / "BLIND").c_str(), 0600), 0);  // may be listed, not searched
  const std::string answer = RunUnprivileged(temp_, [&] { return Walk("C:") + "--\n" + FindEach("C:"); });
  EXPECT_EQ(
      answer,
      "C:\\BLIND\nC:\\OPEN\nC:\\OPEN\\SUB\nC:\\SHUT\n--\nC:\\BLIND\nC:\\OPEN\nC:\\OPEN\\SUB\nC:\\SHUT\n");
}

TEST_F(DosWalk, DriveThatIsNotReadyAsksAndFails) {
  DriveConfig config;
  config.removable = true;
  controls_.MapDrive('A', config);
  InstallCriticalHandler();
  uint16_t code = 0;
  EXPECT_EQ(Walk("A:", &code), "");
  EXPECT_EQ(code, dos_error::kFailOnInt24);
  EXPECT_EQ(criticalCalls_.size(), 1u);
  EXPECT_EQ(dos_.WalkDirectories("Q:\\", [](WalkedDirectory&) { return true; }), dos_error::kInvalidDrive);
  Touch(c_ / "FILE.TXT");
  EXPECT_EQ(dos_.WalkDirectories("C:\\FILE.TXT", [](WalkedDirectory&) { return true; }),
            dos_error::kPathNotFound);
}

}  // namespace
}  // namespace machine::testing
