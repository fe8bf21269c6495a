/*
 * Tests the file services: finding, counting, deleting and renaming files, their attributes, line
 * counts, and above all the copy that keeps the date and time stamp. Files are put into host
 * folders behind emulated drives, the services work on them by DOS name, and the results are
 * compared on the host side and through DOS handles. For copies, the returned stage says how far
 * the work got and ReadDosErrorCode says whether it succeeded, so both are checked. The failure
 * cases use drives with a size limit, a full root or a write fault, and also check that no partial
 * or temporary file is left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/dos_services.h"
#include "common/tests/machine_fixture.h"
#include "machine/dos/dos.h"

namespace {

using DosFilesTest = MachineFixture;

// The DOS date and time stamp of a file, through a handle.
void StampOf(Program& prog, const std::string& name, uint16_t& time, uint16_t& date) {
  uint16_t handle = 0;
  // A failed ASSERT leaves this helper but not the calling test, which then goes on with time and
  // date as it had set them.
  ASSERT_EQ(prog.pc.dos().Open(name, machine::open_mode::kRead, handle), 0);
  prog.pc.dos().GetFileTime(handle, time, date);
  prog.pc.dos().Close(handle);
}

// Sets the packed DOS stamp through a read-write handle: time is hour << 11 | minute << 5 |
// seconds / 2, date is (year - 1980) << 9 | month << 5 | day. Callers use it after the file is
// written, since a later write would bring a new stamp.
void SetStamp(Program& prog, const std::string& name, uint16_t time, uint16_t date) {
  uint16_t handle = 0;
  ASSERT_EQ(prog.pc.dos().Open(name, machine::open_mode::kReadWrite, handle), 0);
  prog.pc.dos().SetFileTime(handle, time, date);
  prog.pc.dos().Close(handle);
}

TEST_F(DosFilesTest, CheckFileExists) {
  WriteHostFile("ORBA/ORBAVER.DAT", "1.0");
  EXPECT_EQ(CheckFileExists(prog, "C:\\ORBA\\ORBAVER.DAT"), -1);
  EXPECT_EQ(CheckFileExists(prog, "c:\\orba\\*.dat"), -1);
  EXPECT_EQ(CheckFileExists(prog, "C:\\ORBA\\NONE.DAT"), 0);
  // Finding nothing is an answer, not an error, so the code stays 0; a bad name also answers 0 but
  // with code 64.
  EXPECT_EQ(ReadDosErrorCode(prog), 0);
  EXPECT_EQ(CheckFileExists(prog, "C:\\ORBA"), 0) << "directories are not files";
  EXPECT_EQ(CheckFileExists(prog, ""), 0);
  EXPECT_EQ(ReadDosErrorCode(prog), 64);
  // The path is 3 + 62 = 65 characters long and is refused as a bad name before it can count as
  // not found.
  EXPECT_EQ(CheckFileExists(prog, "C:\\" + std::string(62, 'A')), 0);
  EXPECT_EQ(ReadDosErrorCode(prog), 64);
}

TEST_F(DosFilesTest, CountMatchingFiles) {
  WriteHostFile("A.TXT", "");
  WriteHostFile("B.TXT", "");
  WriteHostFile("C.DAT", "");
  // The directory matches both *.TXT and *.*, yet the counts stay at 2 and 3, because directories
  // are left out.
  std::filesystem::create_directories(root / "SUB.TXT");
  EXPECT_EQ(CountMatchingFiles(prog, "*.TXT"), 2);
  EXPECT_EQ(CountMatchingFiles(prog, "*.*"), 3);
  EXPECT_EQ(CountMatchingFiles(prog, "*.XYZ"), 0);
  EXPECT_EQ(ReadDosErrorCode(prog), 0);
}

TEST_F(DosFilesTest, DeleteDosFile) {
  WriteHostFile("GONE.DAT", "x");
  DeleteDosFile(prog, "GONE.DAT");
  EXPECT_EQ(ReadDosErrorCode(prog), 0);
  EXPECT_FALSE(HostFileExists("GONE.DAT"));
  DeleteDosFile(prog, "GONE.DAT");
  EXPECT_EQ(ReadDosErrorCode(prog), 53);
}

TEST_F(DosFilesTest, RenameDosFile) {
  WriteHostFile("OLD.DAT", "x");
  WriteHostFile("TAKEN.DAT", "y");
  std::filesystem::create_directories(root / "SUB");
  // The steps build on each other: this refused rename leaves OLD.DAT in place for the move into
  // SUB, and after that move the name is gone, which gives 53.
  RenameDosFile(prog, "OLD.DAT", "TAKEN.DAT");
  EXPECT_EQ(ReadDosErrorCode(prog), 58);
  RenameDosFile(prog, "OLD.DAT", "C:\\SUB\\MOVED.DAT");
  EXPECT_EQ(ReadDosErrorCode(prog), 0);
  EXPECT_EQ(ReadHostFile("SUB/MOVED.DAT"), "x");
  RenameDosFile(prog, "OLD.DAT", "NEW.DAT");
  EXPECT_EQ(ReadDosErrorCode(prog), 53);
  RenameDosFile(prog, "TAKEN.DAT", "");
  EXPECT_EQ(ReadDosErrorCode(prog), 64);
}

TEST_F(DosFilesTest, Attributes) {
  WriteHostFile("F.DAT", "x");
  WriteFileAttributes(prog, "F.DAT", machine::attr::kReadOnly | machine::attr::kHidden);
  EXPECT_EQ(ReadDosErrorCode(prog), 0);
  // The mask keeps the read-only, hidden and system bits, so an archive bit on the new file does
  // not disturb the comparison.
  EXPECT_EQ(ReadFileAttributes(prog, "F.DAT") & 0x07, machine::attr::kReadOnly | machine::attr::kHidden);
  // Failure is -1 and not 0, because 0 is a valid set of attributes.
  EXPECT_EQ(ReadFileAttributes(prog, "NONE.DAT"), -1);
  EXPECT_EQ(ReadDosErrorCode(prog), 53);
}

TEST_F(DosFilesTest, CountFileLines) {
  struct Case {
    std::string bytes;
    int32_t lines;
  };
  // The results agree with counting carriage returns and adding one for text after the last line
  // end. For "a\r\nb" that is 1 + 1 = 2; the bare line feeds at the end of "a\r\nb\r\n\n\n" add
  // nothing.
  const Case cases[] = {{"", 0},         {"a\r\nb\r\n", 2}, {"a\r\nb", 2},  {"a\r\nb\r\n\n\n", 2},
                        {"\r\n\r\n", 2}, {"one", 1},        {"a\r\n\nb", 2}};
  std::string buffer(256, ' ');
  for (const Case& c : cases) {
    WriteHostFile("L.TXT", c.bytes);
    EXPECT_EQ(CountFileLines(prog, "L.TXT", buffer), c.lines) << "bytes: " << c.bytes;
  }
  std::string longText;
  // The text is 6000 bytes against a buffer of 256, which is not a multiple of the 6-byte line, so
  // buffer-sized pieces can end in the middle of a line.
  for (int i = 0; i < 1000; ++i) longText += "line\r\n";
  WriteHostFile("L.TXT", longText);
  EXPECT_EQ(CountFileLines(prog, "L.TXT", buffer), 1000);
}

TEST_F(DosFilesTest, CountFileLinesFailures) {
  // One character below the 256 that the other calls pass; the refusal is code 83 with a count of
  // -1.
  std::string small(255, ' ');
  WriteHostFile("L.TXT", "a\r\n");
  EXPECT_EQ(CountFileLines(prog, "L.TXT", small), -1);
  EXPECT_EQ(ReadDosErrorCode(prog), 83);
  std::string buffer(256, ' ');
  EXPECT_EQ(CountFileLines(prog, "NONE.TXT", buffer), -1);
  EXPECT_EQ(ReadDosErrorCode(prog), 53);
}

// Keeps the work buffer and the status variable that the copy service needs. The stage it reports
// is 0 when the buffer is refused, 1 when the source fails and 2 once the target is reached,
// whether or not the copy then succeeds.
class CopyFileTest : public MachineFixture {
 protected:
  // Checks on the way that the return value and the status argument agree. A result of 2 is not
  // proof of success, so callers also look at the DOS error.
  int16_t Copy(const std::string& source, const std::string& target) {
    const int16_t result = CopyFileKeepStamp(prog, source, target, buffer, status);
    EXPECT_EQ(result, status);
    return result;
  }
  // 100 characters are accepted, 64 are refused; copies to a device go through this buffer in
  // pieces of its length.
  std::string buffer = std::string(100, ' ');
  // Starts at a value that is no stage, so a first copy that never writes the status fails the
  // comparison in Copy.
  int16_t status = -5;
};

TEST_F(CopyFileTest, CopiesDataAndStamp) {
  std::string data;
  // The data runs through all 256 byte values, so a copy that treats zero, Ctrl-Z or line ends as
  // special would lose or change something.
  for (int i = 0; i < 1000; ++i) data += static_cast<char>(i % 256);
  WriteHostFile("SRC.BIN", data);
  // The stamp is 13:30 on 1995-03-07: time 26624 + 960 = 27584, date 7680 + 96 + 7 = 7783.
  SetStamp(prog, "SRC.BIN", (13 << 11) | (30 << 5), ((1995 - 1980) << 9) | (3 << 5) | 7);
  std::filesystem::create_directories(root / "DEST");
  EXPECT_EQ(Copy("SRC.BIN", "C:\\DEST\\SRC.BIN"), 2);
  EXPECT_EQ(DosErrorOccurred(prog), 0);
  EXPECT_EQ(ReadHostFile("DEST/SRC.BIN"), data);
  uint16_t time = 0, date = 0;
  StampOf(prog, "C:\\DEST\\SRC.BIN", time, date);
  EXPECT_EQ(time, (13 << 11) | (30 << 5));
  EXPECT_EQ(date, ((1995 - 1980) << 9) | (3 << 5) | 7);
}

// A target name taken by a link out of the drive is refused (access denied); a diskette's full root is
// "directory full", for a new file and for one to be replaced.
TEST_F(CopyFileTest, ARefusedTargetIsToldFromAFullRoot) {
  WriteHostFile("SRC.BIN", "data");
  const std::filesystem::path outside = root / ".." / (root.filename().string() + "-outside");
  std::filesystem::create_directories(outside);
  // The link points to a file that does not exist, so a copy that followed it would create
  // SECRET.BIN in the outside folder, where the check below looks for it.
  std::filesystem::create_symlink(outside / "SECRET.BIN", root / "LINK.BIN");
  EXPECT_EQ(Copy("SRC.BIN", "C:\\LINK.BIN"), 2);
  EXPECT_EQ(ReadDosErrorCode(prog), 75);
  EXPECT_FALSE(std::filesystem::exists(outside / "SECRET.BIN"));
  // The folder lies beside root and not in it, so clearing root would not remove it.
  std::filesystem::remove_all(outside);

  const std::filesystem::path a = root / "DISKETTE";
  std::filesystem::create_directories(a);
  pc.dosControls().MapDrive('A', {.folder = a, .removable = true, .type = machine::DisketteType::k360K});
  // 112 is the number of root entries on a 360K diskette. The files are empty, so it is the
  // directory that runs out and not the disk space.
  for (int i = 0; i < 112; ++i) std::ofstream(a / ("F" + std::to_string(i)));
  EXPECT_EQ(Copy("SRC.BIN", "A:\\SRC.BIN"), 2);
  EXPECT_EQ(ReadDosErrorCode(prog), 67);
  // Replacing a file there needs a name for the new copy beside it: refused the same way, the old file kept.
  EXPECT_EQ(Copy("SRC.BIN", "A:\\F0"), 2);
  EXPECT_EQ(ReadDosErrorCode(prog), 67);
  EXPECT_TRUE(std::filesystem::exists(a / "F0"));
}

TEST_F(CopyFileTest, ProgressHearsOfEachPieceAfterTheFirst) {
  // Two and a half pieces from file to file: three pieces, progress between them.
  const std::string data = std::string(kCopyPiece * 5 / 2, 's') + "end";
  WriteHostFile("SRC.BIN", data);
  std::vector<int64_t> heard;
  CopyFileKeepStamp(prog, "SRC.BIN", "DST.BIN", buffer, status,
                    [&](int64_t copied) { heard.push_back(copied); });
  EXPECT_EQ(DosErrorOccurred(prog), 0);
  // The callback hears running totals, not piece sizes, and nothing after the last piece: the
  // remaining half piece and 3 bytes are not reported.
  EXPECT_EQ(heard, (std::vector<int64_t>{kCopyPiece, 2 * int64_t{kCopyPiece}}));
  EXPECT_EQ(ReadHostFile("DST.BIN"), data);
  // To a device, 250 bytes go through the 100-byte buffer: three pieces again.
  WriteHostFile("SMALL.BIN", std::string(250, 's'));
  heard.clear();
  CopyFileKeepStamp(prog, "SMALL.BIN", "NUL", buffer, status,
                    [&](int64_t copied) { heard.push_back(copied); });
  EXPECT_EQ(DosErrorOccurred(prog), 0);
  EXPECT_EQ(heard, (std::vector<int64_t>{100, 200}));
  heard.clear();
  WriteHostFile("ONE.BIN", std::string(kCopyPiece, 'o'));
  CopyFileKeepStamp(prog, "ONE.BIN", "DST.BIN", buffer, status,
                    [&](int64_t copied) { heard.push_back(copied); });
  EXPECT_TRUE(heard.empty()) << "a file of one piece has nothing between pieces";

  // The run ends inside the copy: the partial target goes.
  struct RunEnded {};
  // The callback first runs after one whole piece, so the exception strikes when part of the
  // target is already written. The local RunEnded type makes sure that no other exception
  // satisfies the check.
  EXPECT_THROW(
      CopyFileKeepStamp(prog, "SRC.BIN", "CUT.BIN", buffer, status, [](int64_t) { throw RunEnded{}; }),
      RunEnded);
  EXPECT_FALSE(HostFileExists("CUT.BIN"));
  // Onto an existing file: the old file stays.
  WriteHostFile("KEPT.BIN", "kept");
  EXPECT_THROW(
      CopyFileKeepStamp(prog, "SRC.BIN", "KEPT.BIN", buffer, status, [](int64_t) { throw RunEnded{}; }),
      RunEnded);
  EXPECT_EQ(ReadHostFile("KEPT.BIN"), "kept");
  EXPECT_EQ(CountMatchingFiles(prog, "*.$$$"), 0);
}

TEST_F(CopyFileTest, EmptyFileGetsTheStampToo) {
  WriteHostFile("EMPTY.DAT", "");
  // An empty source has no data to write, so the target must be created and stamped without any
  // piece being copied. The stamp is 08:00 on 1990-01-02.
  SetStamp(prog, "EMPTY.DAT", (8 << 11), ((1990 - 1980) << 9) | (1 << 5) | 2);
  EXPECT_EQ(Copy("EMPTY.DAT", "COPY.DAT"), 2);
  EXPECT_EQ(DosErrorOccurred(prog), 0);
  ASSERT_TRUE(HostFileExists("COPY.DAT"));
  EXPECT_EQ(ReadHostFile("COPY.DAT"), "");
  uint16_t time = 0, date = 0;
  StampOf(prog, "COPY.DAT", time, date);
  EXPECT_EQ(time, 8 << 11);
  EXPECT_EQ(date, ((1990 - 1980) << 9) | (1 << 5) | 2);
}

// The host names in a folder, sorted.
std::vector<std::string> HostNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename());
  // A directory_iterator promises no order, so the names are sorted before tests compare them with
  // a fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

// An existing target is replaced whole, under its host name, by a file written in full beside it.
TEST_F(CopyFileTest, ReplacesAnExistingTargetWhole) {
  WriteHostFile("SRC.DAT", "new");
  SetStamp(prog, "SRC.DAT", (9 << 11), ((1999 - 1980) << 9) | (9 << 5) | 9);
  std::filesystem::create_directories(root / "DEST");
  // The host name is in lower case while the copy asks for DST.DAT, so on a case-sensitive host a
  // careless create would make a second file. The old text is longer than the new, so a leftover
  // tail would show.
  WriteHostFile("DEST/dst.dat", "old and longer");
  EXPECT_EQ(Copy("SRC.DAT", "C:\\DEST\\DST.DAT"), 2);
  EXPECT_EQ(DosErrorOccurred(prog), 0);
  EXPECT_EQ(HostNames(root / "DEST"), std::vector<std::string>{"dst.dat"}) << "no temporary file, no twin";
  EXPECT_EQ(ReadHostFile("DEST/dst.dat"), "new");
  uint16_t time = 0, date = 0;
  StampOf(prog, "C:\\DEST\\DST.DAT", time, date);
  EXPECT_EQ(time, 9 << 11);
  EXPECT_EQ(date, ((1999 - 1980) << 9) | (9 << 5) | 9);
}

// A copy onto an existing file that fails leaves the old file as it was, and nothing beside it.
TEST_F(CopyFileTest, AFailedCopyKeepsTheFileItWasToReplace) {
  WriteHostFile("BIG.DAT", std::string(20000, 'b'));
  const uint16_t oldTime = 7 << 11, oldDate = ((1994 - 1980) << 9) | (4 << 5) | 4;
  struct Case {
    const char* what;
    machine::DriveConfig config;
    int16_t code;
  };
  // Each case is taken by value because its folder is filled in below. BIG.DAT has 20000 bytes,
  // past both the 8192-byte limit and the fault after 300.
  for (Case c :
       {Case{"disk full", {.sizeLimit = 8192}, 61}, Case{"write fault", {.faultAfterBytes = 300}, 25}}) {
    const std::filesystem::path folder = root / "D";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    c.config.folder = folder;
    pc.dosControls().MapDrive('D', c.config);
    // The unnamed stream closes at the end of this statement, so the contents are on disk before
    // SetStamp opens the file through DOS.
    std::ofstream(folder / "old.dat", std::ios::binary) << "old contents";
    SetStamp(prog, "D:\\OLD.DAT", oldTime, oldDate);
    EXPECT_EQ(Copy("C:\\BIG.DAT", "D:\\OLD.DAT"), 2) << c.what;
    EXPECT_EQ(ReadDosErrorCode(prog), c.code) << c.what;
    EXPECT_EQ(HostNames(folder), std::vector<std::string>{"old.dat"}) << c.what;
    EXPECT_EQ(ReadHostFile("D/old.dat"), "old contents") << c.what;
    uint16_t time = 0, date = 0;
    StampOf(prog, "D:\\OLD.DAT", time, date);
    EXPECT_EQ(time, oldTime) << c.what;
    EXPECT_EQ(date, oldDate) << c.what;
  }
}

TEST_F(CopyFileTest, SmallBufferIsRefused) {
  WriteHostFile("SRC.DAT", "x");
  buffer.assign(64, ' ');
  EXPECT_EQ(Copy("SRC.DAT", "DST.DAT"), 0);
  EXPECT_EQ(ReadDosErrorCode(prog), 83);
  EXPECT_FALSE(HostFileExists("DST.DAT"));
}

TEST_F(CopyFileTest, MissingSource) {
  EXPECT_EQ(Copy("NONE.DAT", "DST.DAT"), 1);
  EXPECT_EQ(ReadDosErrorCode(prog), 53);
  EXPECT_FALSE(HostFileExists("DST.DAT"));
}

TEST_F(CopyFileTest, BadNamesFailAtTheirStage) {
  WriteHostFile("SRC.DAT", "x");
  EXPECT_EQ(Copy("", "DST.DAT"), 1);
  EXPECT_EQ(ReadDosErrorCode(prog), 64);
  EXPECT_EQ(Copy("SRC.DAT", "C:\\" + std::string(62, 'A')), 2);
  EXPECT_EQ(ReadDosErrorCode(prog), 64);
  // The name itself is well formed here, so the missing directory gives 76 and not 64; either way
  // the stage is the target's.
  EXPECT_EQ(Copy("SRC.DAT", "C:\\NODIR\\DST.DAT"), 2);
  EXPECT_EQ(ReadDosErrorCode(prog), 76);
}

TEST_F(CopyFileTest, DiskFullLeavesNoPartialTarget) {
  WriteHostFile("BIG.DAT", std::string(20000, 'b'));
  const std::filesystem::path small = root / "SMALL";
  std::filesystem::create_directories(small);
  pc.dosControls().MapDrive('D', {.folder = small, .sizeLimit = 8192});
  EXPECT_EQ(Copy("C:\\BIG.DAT", "D:\\BIG.DAT"), 2);
  EXPECT_EQ(ReadDosErrorCode(prog), 61);
  EXPECT_FALSE(std::filesystem::exists(small / "BIG.DAT"));
  EXPECT_EQ(ReadHostFile("BIG.DAT"), std::string(20000, 'b'));
}

TEST_F(CopyFileTest, WriteFaultLeavesNoPartialTarget) {
  WriteHostFile("BIG.DAT", std::string(5000, 'b'));
  const std::filesystem::path faulty = root / "FAULTY";
  std::filesystem::create_directories(faulty);
  pc.dosControls().MapDrive('D', {.folder = faulty, .faultAfterBytes = 300});
  EXPECT_EQ(Copy("C:\\BIG.DAT", "D:\\BIG.DAT"), 2);
  EXPECT_EQ(ReadDosErrorCode(prog), 25);
  EXPECT_FALSE(std::filesystem::exists(faulty / "BIG.DAT"));
}

TEST_F(CopyFileTest, ReadOnlyTarget) {
  WriteHostFile("SRC.DAT", "new");
  WriteHostFile("RO.DAT", "old");
  // The attribute is set through the service, and the copy then reports 87, which tells a
  // read-only file from the directory below with 75.
  WriteFileAttributes(prog, "RO.DAT", machine::attr::kReadOnly);
  EXPECT_EQ(Copy("SRC.DAT", "RO.DAT"), 2);
  EXPECT_EQ(ReadDosErrorCode(prog), 87);
  EXPECT_EQ(ReadHostFile("RO.DAT"), "old");
  // A directory of the name is refused as before.
  std::filesystem::create_directories(root / "DIR.DAT");
  EXPECT_EQ(Copy("SRC.DAT", "DIR.DAT"), 2);
  EXPECT_EQ(ReadDosErrorCode(prog), 75);
  EXPECT_EQ(CountMatchingFiles(prog, "*.$$$"), 0);
}

TEST_F(CopyFileTest, CopyOntoItselfIsRefused) {
  WriteHostFile("ORBA/SELF.DAT", "keep me");
  ChangeDirectory(prog, "C:\\ORBA");
  // The two names differ as text: one is relative to C:\ORBA, the other a full path in lower case.
  // Both have to be resolved to the same file before the target is opened, or the contents could
  // be lost.
  EXPECT_EQ(Copy("SELF.DAT", "c:\\orba\\self.dat"), 2);
  EXPECT_EQ(ReadDosErrorCode(prog), 75);
  EXPECT_EQ(ReadHostFile("ORBA/SELF.DAT"), "keep me");
}

TEST_F(CopyFileTest, CtrlBreakStateIsKept) {
  WriteHostFile("SRC.DAT", "x");
  // The flag is switched on first so that a copy which turns it off and does not restore it is
  // noticed.
  pc.dos().SetCtrlBreak(true);
  Copy("SRC.DAT", "DST.DAT");
  EXPECT_TRUE(pc.dos().CtrlBreak());
}

}  // namespace
