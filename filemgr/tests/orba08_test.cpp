// ORBA08 run headless as a user would: the hand-overs of the drive choice, the file list's lines and
// paging, the copy engine's refusals and errors, Query, sort, rename, delete and the printouts.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <ctime>

#include "filemgr/tests/orba08_fixture.h"

namespace orba08_test {
namespace {

// The row text the cursor bar of the file list was last drawn with (white on red, from column 20).
std::string CursorLine(machine::Pc& pc) {
  std::string line;
  for (const machine::DrawnText& drawn : pc.graphics().DrawnTexts()) {
    if (drawn.x == 152 && drawn.colour == 7 && drawn.text.size() == 37) line = drawn.text;
  }
  return line;
}

void SetLocalTime(const std::filesystem::path& file, int year, int month, int day, int hour, int minute) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_isdst = -1;
  const std::time_t when = std::mktime(&tm);
  const struct timespec times[2] = {{when, 0}, {when, 0}};
  utimensat(AT_FDCWD, file.c_str(), times, 0);
}

class HandOverTest : public Orba08Scenario {};

TEST_F(HandOverTest, DriveChoiceLeadsOnToTheDiskUtilitiesOrTheMainMenu) {
  Run("key Esc\n");
  EXPECT_EQ(handedTo, "ORBA06.EXE");
  EXPECT_FALSE(Drawn("Drive is not ready !!"));

  Run("key Tab\n");
  EXPECT_EQ(handedTo, "ORBA.EXE");
  EXPECT_EQ(ReadHostFile("ORBA/END.DAT"), "LogOff\r\n");
}

TEST_F(HandOverTest, AnEmptyDisketteDriveEndsInTheDiskUtilities) {
  pc.dosControls().MapDrive('A', {.removable = true});
  Run(PickDrive(1));
  EXPECT_TRUE(Drawn("Drive is not ready !!"));
  EXPECT_EQ(handedTo, "ORBA06.EXE");
}

TEST_F(HandOverTest, EscOnTheListShowsTheTreeAgainWithTheCursorKept) {
  for (const char* dir : {"ALPHA", "BETA", "GAMMA"}) std::filesystem::create_directories(root / dir);
  pc.loader().Register("ORBA01.EXE", [](machine::Pc&, const std::string&) { return 0; });
  Program scanner(pc, FileManagerProfile());
  UpdateDirectoryTreeImage(scanner);
  WriteHostFile("BETA/IN.TXT", "x");
  // Down to BETA, Enter, Esc back to the tree, Enter again: BETA's list once more.
  Run(PickDrive(3) + "key Down\nkey Down\nkey Enter\nkey Esc\nkey Enter\n" + kLeave);
  EXPECT_EQ(
      std::count_if(pc.graphics().DrawnTexts().begin(), pc.graphics().DrawnTexts().end(),
                    [](const machine::DrawnText& t) { return t.text == "Path: C:\\BETA" && t.colour == 3; }),
      2);
}

class FileListTest : public Orba08Scenario {
 protected:
  void Files(int count) {
    for (int i = 1; i <= count; ++i) WriteHostFile("F" + std::to_string(100 + i) + ".TXT", "x");
  }
};

TEST_F(FileListTest, LinesShowNameFieldSizeDateAndTime) {
  WriteHostFile("CONFIG.SYS", std::string(123, 'x'));
  SetLocalTime(HostFile("CONFIG.SYS"), 2001, 2, 3, 13, 5);
  WriteHostFile("README", "abc");
  SetLocalTime(HostFile("README"), 1999, 12, 31, 0, 30);
  Run(kRootOfC + kLeave);
  EXPECT_TRUE(Drawn("CONFIG  .SYS      123 02-03-01 01:05p"));
  EXPECT_TRUE(Drawn("README              3 12-31-99 12:30a"));
  EXPECT_TRUE(Drawn("Path: C:"));
  EXPECT_TRUE(Drawn(" 126")) << "total bytes";
}

TEST_F(FileListTest, PagingKeysWorkFromFourteenFiles) {
  struct Case {
    int files;
    const char* keys;
    const char* cursorFile;
  };
  const Case cases[] = {
      {14, "key PgDn\n", "F114"},
      {14, "key End\n", "F114"},
      {14, "key End\nkey Home\n", "F101"},
      {13, "key PgDn\n", "F101"},
      {13, "key End\n", "F101"},
      {13, "key Down\nkey Up\nkey Up\n", "F101"},
      {30, "key PgDn\n", "F115"},
      {30, "key PgDn\nkey PgDn\n", "F130"},
      {3, "key Down\nkey Down\nkey Down\n", "F103"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    WriteHostFile("ORBA/ORBAVER.DAT", "\"2.1\"\r\n");
    WriteHostFile("ORBA/FONT4.FNT", std::string("\xFD\0\0\0\0\0\x10", 7) + std::string(4096, '\x3C'));
    Files(c.files);
    Run(kRootOfC + c.keys + kLeave);
    EXPECT_EQ(CursorLine(pc).substr(0, 4), c.cursorFile) << c.files << " files, " << c.keys;
  }
}

TEST_F(FileListTest, TaggingCountsFilesAndBytes) {
  WriteHostFile("A.TXT", std::string(10, 'a'));
  WriteHostFile("B.TXT", std::string(20, 'b'));
  // Enter tags the current file and moves down; on the last file it stays there.
  Run(kRootOfC + "key Enter\nkey Enter\nkey Enter\n" + kLeave);
  EXPECT_EQ(CursorLine(pc).substr(0, 5), "B    ");
  EXPECT_TRUE(Drawn(" 20")) << "B untagged again: 10 tagged bytes, 20 untagged";
  Run(kRootOfC + "key +\nkey -\n" + kLeave);
  EXPECT_TRUE(Drawn(" 30"));
}

TEST_F(FileListTest, EveryClickOnAButtonIsTaken) {
  // A click is held only until the program has seen it: the list takes it in the pass that sees it,
  // also right after a key. "+ All", then Delete and Enter by key.
  for (const char* before : {"key Down\n", "key Down\nwait 1\n", "wait 5\n", "wait 6\n", "wait 20\n"}) {
    for (const char* name : {"A.TXT", "B.TXT", "C.TXT"}) WriteHostFile(name, "x");
    Run(kRootOfC + before + "click 490 135\nwait 2\nkey D\nkey Enter\nwait 20\n" + kLeave);
    EXPECT_FALSE(HostFileExists("A.TXT") || HostFileExists("B.TXT") || HostFileExists("C.TXT"))
        << "click after \"" << before << "\"";
  }
}

TEST_F(FileListTest, AClickRightAfterAKeyedCommandIsTaken) {
  // The key's command waits for no mouse release, so the click that follows reaches its button.
  for (const char* keys : {
           "click 490 135\nwait 3\nkey D\nkey Enter\n",  // the tree's Enter by key, + All by click
           "key +\nclick 490 185\nwait 3\nkey Enter\n",  // + by key, Delete by click
           "key Enter\nkey Enter\nclick 490 185\nwait 3\nkey Enter\n",  // tags by key, Delete by click
           "key +\nkey D\nclick 440 230\n",                             // Delete by key, Delete All by click
       }) {
    for (const char* name : {"A.TXT", "B.TXT"}) WriteHostFile(name, "x");
    Run(kRootOfC + keys + "wait 20\n" + kLeave);
    EXPECT_FALSE(HostFileExists("A.TXT") || HostFileExists("B.TXT")) << keys;
  }
}

TEST_F(FileListTest, KeysTypedWhileALargeDirectoryIsReadAreKept) {
  // Reading 300 entries looks for Esc on the way; the keys after it must still reach the list.
  Files(300);
  Run(kRootOfC + "key +\nkey D\nkey Enter\nwait 2000\n" + kLeave);
  for (int i = 1; i <= 300; ++i) ASSERT_FALSE(HostFileExists("F" + std::to_string(100 + i) + ".TXT")) << i;
}

TEST_F(FileListTest, QueryTakesAPatternAndRefusesAPath) {
  WriteHostFile("RUN.BAT", "x");
  WriteHostFile("NOTE.TXT", "x");
  Run(kRootOfC + "key Q\nkey Alt+C\ntype *.BAT\nkey Enter\n" + kLeave);
  EXPECT_TRUE(DrawnContaining("RUN     .BAT        1 "));
  EXPECT_EQ(CursorLine(pc).substr(0, 4), "RUN ");

  // A pattern that names another directory, with either separator or a drive, is refused: the commands
  // act on files of the directory shown. SUB's list must not show the root's files.
  std::filesystem::create_directories(root / "SUB");
  WriteHostFile("SUB/IN.TXT", "x");
  const std::string toSub = TreeKeysTo("C:\\SUB");
  for (const char* pattern : {"..\\*.*", "../*.*", "C:*.*", "..\\..\\*.*"}) {
    Run(PickDrive(3) + toSub + "key Enter\nkey Q\nkey Alt+C\ntype " + pattern + "\nkey Enter\n" + kLeave);
    EXPECT_TRUE(Drawn("Not A Valid Filename !!")) << pattern;
    EXPECT_EQ(CursorLine(pc).substr(0, 4), "IN  ") << pattern << ": the old pattern stays";
  }
}

class SortTest : public Orba08Scenario {};

TEST_F(SortTest, SortBySizeIsWrittenAndAppliedOnEveryRead) {
  WriteHostFile("BIG.DAT", std::string(300, 'x'));
  WriteHostFile("SMALL.DAT", "x");
  WriteHostFile("MID.DAT", std::string(20, 'x'));
  // File Sort, File Size (the fourth entry), Descending.
  Run(kRootOfC + "key F\nkey Down\nkey Down\nkey Down\nkey Enter\nkey Down\nkey Enter\n" + kLeave);
  EXPECT_EQ(ReadHostFile("ORBA/FILESORT.DAT"), " 4 \r\n 1 \r\n");
  EXPECT_EQ(CursorLine(pc).substr(0, 3), "BIG");
  Run(kRootOfC + "key End\n" + kLeave);
  EXPECT_EQ(CursorLine(pc).substr(0, 5), "BIG  ") << "applied at the next read";

  // No Sorting deletes the file; Esc in either window changes nothing.
  Run(kRootOfC + "key F\nkey Esc\n" + kLeave);
  EXPECT_TRUE(HostFileExists("ORBA/FILESORT.DAT"));
  Run(kRootOfC + "key F\nkey Home\nkey Enter\n" + kLeave);
  EXPECT_FALSE(HostFileExists("ORBA/FILESORT.DAT"));
}

class CopyTest : public Orba08Scenario {};

TEST_F(CopyTest, TheSameFolderThroughTwoDriveLettersIsRefused) {
  WriteHostFile("ONE.TXT", "one");
  pc.dosControls().MapDrive('D', {.folder = root});
  Run(kRootOfC + "key Enter\nkey C\n" + PickDrive(4) + "key Enter\n" + kLeave);
  EXPECT_TRUE(Drawn("Cannot copy files to same path !!"));
  EXPECT_EQ(ReadHostFile("ONE.TXT"), "one");
}

TEST_F(CopyTest, DiskFullStopsUntilAnotherDisketteIsInserted) {
  // Two files of 200,000 bytes: the first fills a 360K diskette.
  WriteHostFile("A.BIN", std::string(200000, 'a'));
  WriteHostFile("B.BIN", std::string(200000, 'b'));
  const std::filesystem::path small =
      MapDrive('A', {.removable = true, .type = machine::DisketteType::k360K});
  pc.dosControls().InsertDiskette('A', small);
  const std::filesystem::path second = root.string() + "-second";
  std::filesystem::create_directories(second);
  extraFolders.push_back(second);
  Run(kRootOfC + "key +\nkey C\n" + PickDrive(1) + "key Enter\nwait 50\ninsert A " + second.string() +
      "\nkey Enter\nwait 50\n" + kLeave);
  EXPECT_TRUE(Drawn("Disk full. Insert another Disk !!"));
  EXPECT_TRUE(std::filesystem::exists(small / "A.BIN"));
  EXPECT_FALSE(std::filesystem::exists(small / "B.BIN")) << "no partial target";
  ASSERT_TRUE(std::filesystem::exists(second / "B.BIN"));
  EXPECT_EQ(std::filesystem::file_size(second / "B.BIN"), 200000u);
}

TEST_F(CopyTest, AFailedMoveOntoAnOlderFileKeepsBoth) {
  WriteHostFile("REPORT.TXT", std::string(200000, 'n'));
  const std::filesystem::path target = MapDrive('D', {.sizeLimit = 100000});
  std::ofstream(target / "report.txt", std::ios::binary) << "old report";
  // The move fails for a full disk, is tried again and then abandoned.
  Run(kRootOfC + "key +\nkey M\n" + PickDrive(4) + "key Enter\nwait 50\nkey Enter\nwait 50\nkey Esc\n" +
      kLeave);
  EXPECT_TRUE(Drawn("Disk full. Insert another Disk !!"));
  EXPECT_EQ(ReadHostFile("REPORT.TXT"), std::string(200000, 'n'));
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(target))
    names.push_back(entry.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"report.txt"});
  std::ifstream in(target / "report.txt", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old report");
}

TEST_F(CopyTest, AMoveKeepsASourceThatCannotBeDeleted) {
  WriteHostFile("KEEP.TXT", "keep");
  WriteHostFile("GO.TXT", "go");
  const std::filesystem::path target = MapDrive('D');
  pc.dos().SetAttributes("C:\\KEEP.TXT", 1);
  Run(kRootOfC + "key +\nkey M\n" + PickDrive(4) + "key Enter\nwait 50\nkey Esc\n" + kLeave);
  EXPECT_TRUE(Drawn("Read-only file."));
  EXPECT_TRUE(HostFileExists("KEEP.TXT"));
  EXPECT_TRUE(std::filesystem::exists(target / "KEEP.TXT"));
  EXPECT_NE(HostFileExists("GO.TXT"), std::filesystem::exists(target / "GO.TXT"))
      << "moved before the failure, or left by Esc";
}

class FileCommandTest : public Orba08Scenario {};

// A headless host that keeps the screen as it stands when a text has been drawn anew for the nth time
// (a shadowed text, drawn twice at once, counts once).
class SnapshotHost : public machine::HeadlessHost {
 public:
  SnapshotHost(const std::string& script, std::string text, int nth = 1)
      : HeadlessHost(machine::ParseScript(script), 400), text_(std::move(text)), nth_(nth) {}
  void Poll(machine::Pc& pc, machine::PollKind kind) override {
    const auto& texts = pc.graphics().DrawnTexts();
    const auto matches = std::count_if(
        texts.begin(), texts.end(), [this](const machine::DrawnText& drawn) { return drawn.text == text_; });
    if (matches > matches_ && ++drawings_ == nth_) {
      for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) screen_.push_back(pc.vga().Pixel(x, y));
      }
    }
    matches_ = matches;
    HeadlessHost::Poll(pc, kind);
  }
  bool Taken() const { return !screen_.empty(); }
  int At(int x, int y) const { return screen_.at(static_cast<size_t>(y * kWidth + x)); }

 private:
  static constexpr int kWidth = 640, kHeight = 480;
  std::string text_;
  int nth_;
  std::ptrdiff_t matches_ = 0;
  int drawings_ = 0;
  std::vector<uint8_t> screen_;
};

TEST_F(FileCommandTest, TheAttributesStripIsFilledToItsBottom) {
  WriteHostFile("ONE.TXT", "x");
  // Under the lines of the strip (every second row to 264) it is filled to 290, the row of 265 too.
  SnapshotHost watching(kRootOfC + "key A\nwait 5\nkey Esc\n" + kLeave, "Selected File");
  RunOn(watching);
  ASSERT_TRUE(watching.Taken());
  for (int x = 88; x <= 100; ++x) EXPECT_EQ(watching.At(x, 265), watching.At(x, 266)) << x;
}

TEST_F(FileCommandTest, TabIsGreyForTheCopyNotForItsDriveChoice) {
  WriteHostFile("ONE.TXT", "x");
  // The drive choice of Copy and Move takes Tab: its button looks as at the first drive choice.
  for (const char* command : {"C", "M"}) {
    const std::string script = kRootOfC + "key Enter\nkey " + command + "\nwait 3\nkey Esc\n" + kLeave;
    SnapshotHost first(script, "Drive", 1), choice(script, "Drive", 2);
    RunOn(first);
    RunOn(choice);
    ASSERT_TRUE(first.Taken() && choice.Taken()) << command;
    int differ = 0;
    for (int y = 16; y <= 45; ++y) {
      for (int x = 583; x <= 622; ++x) differ += first.At(x, y) != choice.At(x, y);
    }
    EXPECT_EQ(differ, 0) << command;
  }
}

TEST_F(FileCommandTest, RenameRefusesExistingAndInvalidNames) {
  WriteHostFile("OLD.TXT", "x");
  WriteHostFile("TAKEN.TXT", "y");
  Run(kRootOfC +
      "key R\nkey Alt+C\ntype TAKEN.TXT\nkey Enter\nkey Alt+C\ntype A:B\nkey Enter\nkey Alt+C\n"
      "type new.txt\nkey Enter\n" +
      kLeave);
  EXPECT_TRUE(Drawn("File Allready Exists !!"));
  EXPECT_TRUE(Drawn("Not A Valid Filename !!"));
  EXPECT_TRUE(HostFileExists("NEW.TXT"));
  EXPECT_FALSE(HostFileExists("OLD.TXT"));
  EXPECT_EQ(ReadHostFile("TAKEN.TXT"), "y");
  EXPECT_TRUE(DrawnContaining("NEW.TXT             1 ")) << "upper-cased in the list";
}

TEST_F(FileCommandTest, DeleteCountsOnlyFilesThatAreGone) {
  WriteHostFile("A.TXT", "a");
  WriteHostFile("B.TXT", "b");
  WriteHostFile("C.TXT", "c");
  pc.dos().SetAttributes("C:\\B.TXT", 1);
  Run(kRootOfC + "key +\nkey D\nkey Enter\nwait 100\n" + kLeave);
  EXPECT_FALSE(HostFileExists("A.TXT"));
  EXPECT_TRUE(HostFileExists("B.TXT"));
  EXPECT_FALSE(HostFileExists("C.TXT"));
  EXPECT_TRUE(Drawn("Read-only file."));

  WriteHostFile("D.TXT", "d");
  pc.dos().SetAttributes("C:\\B.TXT", 0);
  Run(kRootOfC + "key +\nkey D\nkey V\nkey S\nkey S\n" + kLeave);
  EXPECT_TRUE(HostFileExists("B.TXT"));
  EXPECT_TRUE(HostFileExists("D.TXT"));
}

TEST_F(FileCommandTest, AKeyAndAClickRightAfterItAreBothTaken) {
  struct Case {
    const char* keys;  // after Delete on A.TXT and B.TXT tagged
    bool aLeft, bLeft;
  };
  const Case cases[] = {
      {"key V\nkey S\nclick 440 230\n", true, false},    // verify, skip A, delete B
      {"key V\nclick 440 230\nkey Esc\n", false, true},  // verify, delete A, cancel
  };
  uint16_t attributes = 0;
  for (const Case& c : cases) {
    WriteHostFile("A.TXT", "a");
    WriteHostFile("B.TXT", "b");
    Run(kRootOfC + "key +\nkey D\n" + c.keys + "wait 20\n" + kLeave);
    EXPECT_EQ(HostFileExists("A.TXT"), c.aLeft) << c.keys;
    EXPECT_EQ(HostFileExists("B.TXT"), c.bLeft) << c.keys;
  }
  // Attributes of A.TXT: R by key, then a click on Enter.
  WriteHostFile("A.TXT", "a");
  Run(kRootOfC + "key A\nkey R\nclick 420 230\nwait 5\n" + kLeave);
  EXPECT_EQ(pc.dos().GetAttributes("C:\\A.TXT", attributes) == 0 && (attributes & 1), true);
}

class TreeScreenTest : public Orba08Scenario {};

TEST_F(TreeScreenTest, AClickOnARowChoosesItsDirectory) {
  for (const char* dir : {"ALPHA", "BETA"}) std::filesystem::create_directories(root / dir);
  Program scanner(pc, FileManagerProfile());
  UpdateDirectoryTreeImage(scanner);
  // Rows start at y 96, 16 pixels each: the third row (root, ALPHA, BETA) is y 128 to 143.
  Run(PickDrive(3) + "wait 5\nclick 300 136\n" + kLeave);
  EXPECT_TRUE(Drawn("Path: C:\\BETA"));
}

class TreeCommandTest : public Orba08Scenario {};

TEST_F(TreeCommandTest, DirectoriesAreMadeRenamedAndRemovedAndTheImageFollows) {
  // Create NEW under the root, rename it (the whole name offered), then delete it.
  Run(PickDrive(3) + "key C\ntype NEW\nkey Enter\nkey Esc\nkey Esc\n");
  EXPECT_TRUE(std::filesystem::is_directory(root / "NEW"));
  EXPECT_NE(ReadHostFile("ORBA/CDIRTREE.002").find("NEW"), std::string::npos) << "the image is rebuilt";

  std::filesystem::remove_all(root / "ORBA" / "CDIRTREE.001");
  std::filesystem::create_directories(root / "PROJ.OLD");
  std::filesystem::remove_all(root / "NEW");
  Program scanner(pc, FileManagerProfile());
  UpdateDirectoryTreeImage(scanner);
  // Rename PROJ.OLD twice: Enter on the whole name offered changes nothing, then a new name. Where it
  // stands in the tree is the scanner's order.
  const std::string list = ReadHostFile("ORBA/CDIRTREE.001");
  const std::string down = list.find("PROJ.OLD") < list.find("ORBA") ? "key Down\n" : "key Down\nkey Down\n";
  Run(PickDrive(3) + down + "key R\nkey Enter\n" + down +
      "key R\nkey Alt+C\ntype PROJ.NEW\nkey Enter\nkey Esc\nkey Esc\n");
  EXPECT_TRUE(std::filesystem::is_directory(root / "PROJ.NEW"));
  EXPECT_FALSE(std::filesystem::exists(root / "PROJ.OLD"));

  Run(PickDrive(3) + "key D\nkey R\nkey Esc\nkey Esc\n");
  EXPECT_TRUE(Drawn("The ROOT directory cannot be deleted !!"));
  EXPECT_TRUE(Drawn("The ROOT directory cannot be renamed !!"));
}

// Create and Rename take one name: a name with either separator or a drive is refused and changes
// nothing, neither where it stands nor in another directory.
TEST_F(TreeCommandTest, ANameWithAPathIsRefusedByCreateAndRename) {
  const auto directories = [this] {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
      if (entry.is_directory()) names.push_back(entry.path().lexically_relative(root).string());
    }
    std::sort(names.begin(), names.end());
    return names;
  };
  const std::vector<std::string> expected = {"ORBA", "SUB"};
  for (const char* name : {"SUB/NEWDIR", "SUB\\NEWDIR", "C:NEWDIR", "/NEWDIR"}) {
    for (const char* command : {"C", "R"}) {
      for (const auto& entry : std::filesystem::directory_iterator(root)) {
        if (entry.path().filename() != "ORBA") std::filesystem::remove_all(entry.path());
      }
      std::filesystem::create_directories(root / "SUB");
      // Create acts on the root, Rename on SUB.
      const std::string keys = command[0] == 'R' ? TreeKeysTo("C:\\SUB") + "key R\nkey Alt+C\n" : "key C\n";
      Run(PickDrive(3) + keys + "type " + name + "\nkey Enter\nkey Esc\nkey Esc\n");
      EXPECT_EQ(directories(), expected) << command << " " << name;
    }
  }
}

TEST_F(TreeCommandTest, AnImageThatCannotBeReplacedGivesNoRowAnotherDirectorysPath) {
  std::filesystem::create_directories(root / "WORK");
  Program scanner(pc, FileManagerProfile());
  UpdateDirectoryTreeImage(scanner);
  // A read-only image keeps its old rows while the scan replaces the list the paths are read from.
  pc.dos().SetAttributes("C:\\ORBA\\CDIRTREE.002", 1);
  // Create AAA (listed first), then the fourth row: WORK among ROOT, AAA, ORBA, WORK.
  Run(PickDrive(3) + "key C\ntype AAA\nkey Enter\nwait 10\nkey Down\nkey Down\nkey Down\nkey Enter\n" +
      kLeave);
  EXPECT_TRUE(std::filesystem::is_directory(root / "AAA"));
  EXPECT_TRUE(
      DrawnContaining("\xC3\xC4"
                      "AAA"))
      << "the rows are the list's";
  EXPECT_TRUE(Drawn("Path: C:\\WORK"));
  EXPECT_FALSE(Drawn("Path: C:\\ORBA"));
}

TEST_F(TreeCommandTest, SortSwitchesTheScannersOrder) {
  Run(PickDrive(3) + "key S\nkey Enter\nkey Esc\nkey Esc\n");
  EXPECT_EQ(ReadHostFile("ORBA/DIRSORT.DAT"), " 0 \r\n");
  Run(PickDrive(3) + "key S\nkey Down\nkey Enter\nkey Esc\nkey Esc\n");
  EXPECT_FALSE(HostFileExists("ORBA/DIRSORT.DAT"));
}

class PrintTest : public Orba08Scenario {};

TEST_F(PrintTest, TheTaggedListPrintsPagesWithTotals) {
  for (int i = 1; i <= 60; ++i) {
    WriteHostFile("F" + std::to_string(100 + i) + ".TXT", "xy");
    SetLocalTime(HostFile("F" + std::to_string(100 + i) + ".TXT"), 1996, 5, 17, 10, 30);
  }
  const std::string stamp = "05-17-96 10:30a";
  Run(kRootOfC + "key +\nkey P\nwait 500\n" + kLeave);
  const std::string out = ReadHostFile("LPT1.OUT");
  const std::string header = " Marked File List Of Directory: C:\\\r\n\r\n" + std::string(79, '*') +
                             "\r\n #    FileName         Size     Date   Time\r\n" + std::string(79, '-') +
                             "\r\n";
  // The printer test before the print puts a blank and a backspace on the paper.
  std::string expected = " \b\r\n\r\n\r\n" + header;
  for (int i = 1; i <= 60; ++i) {
    // Each entry is printed after its own printer test; the 51st breaks the page first.
    expected += " \b";
    if (i == 51) {
      expected += std::string(79, '-') + "\r\n" + std::string(47, ' ') + "Page: 1 \r\n";
      for (int k = 0; k < 9; ++k) expected += "\r\n";
      expected += " Marked File List Of Directory: C:\\    Continued.\r\n\r\n" + std::string(79, '*') +
                  "\r\n #    FileName         Size     Date   Time\r\n" + std::string(79, '-') + "\r\n";
    }
    std::string number = " " + std::to_string(i) + " ";
    number.resize(6, ' ');
    expected += number + "F" + std::to_string(100 + i) + "    .TXT        2 " + stamp + "\r\n";
  }
  expected += std::string(79, '-') + "\r\n";
  std::string total = " Total Files: 60 ";
  total.resize(21, ' ');
  total += "Total Bytes: 120 ";
  total.resize(47, ' ');
  total += "Page: 2 ";
  total.resize(58, ' ');
  expected += total + "tolvaren ORBA 2.1\r\n";
  for (int k = 10; k <= 55; ++k) expected += "\r\n";
  EXPECT_EQ(out, expected);
}

TEST_F(PrintTest, TheTreePrintsFiftySevenEntriesAPage) {
  for (int i = 1; i <= 59; ++i) std::filesystem::create_directories(root / ("D" + std::to_string(100 + i)));
  Program scanner(pc, FileManagerProfile());
  UpdateDirectoryTreeImage(scanner);
  Run(PickDrive(3) + "key P\nwait 100\nkey Esc\nkey Esc\n");
  const std::string out = ReadHostFile("LPT1.OUT");
  // Each page starts after the printer test, a blank and a backspace.
  const std::string header = " \b\r\n\r\nDirectory of: C:" + std::string(39, ' ') +
                             "Directory Print Utility\r\n" + std::string(79, '-') + "\r\n";
  const auto footer = [](int page) {
    return std::string(79, '-') + "\r\n" + std::string(29, ' ') + "Page: " + std::to_string(page) + " " +
           std::string(page < 10 ? 21 : 20, ' ') + "tolvaren VALDE 2.1\r\n\r\n\r\n\r\n";
  };
  std::string expected = header + "ROOT\xC4\xBF\r\n";
  for (int i = 1; i <= 59; ++i) {
    if (i == 57) expected += footer(1) + header;
    expected +=
        "     \xC3\xC4"
        "D" +
        std::to_string(100 + i) + "\r\n";
  }
  expected += "     \xC3\xC4ORBA\r\n";
  for (int k = 4; k < 57; ++k) expected += "\r\n";
  expected += footer(2);
  EXPECT_EQ(out, expected);

  // Paper for the first page alone: the test before the second page ends the print there, and the
  // tree takes keys again.
  const std::string firstPage = expected.substr(0, expected.find(header, header.size()));
  std::filesystem::remove(HostFile("LPT1.OUT"));
  pc.printers().SetOutput(0, HostFile("LPT1.OUT"));
  pc.printers().SetPaperLeft(0, firstPage.size());
  Run(PickDrive(3) + "key P\nwait 100\nkey Esc\nkey Esc\n");
  EXPECT_EQ(ReadHostFile("LPT1.OUT"), firstPage);
  EXPECT_EQ(handedTo, "ORBA06.EXE");
}

}  // namespace
}  // namespace orba08_test
