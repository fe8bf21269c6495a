// Directory entries: delete, rename, make and remove directories, and the attributes DOS keeps.
#include <gtest/gtest.h>

#include "machine/tests/dos_fixture.h"

namespace machine::testing {
namespace {

// Runs the DOS calls that work on directory entries against real host folders and checks both
// sides: the error code DOS gives and what is then on the host. The fixture builds a small tree on
// C: and leaves D: empty, and each test changes it through `dos_` or straight on the host. Tables
// of refused calls usually stand beside one that succeeds, so a refusal can be told from a call
// that does nothing. Within a test the steps share the same tree, so their order matters.
class DosEntries : public DosTest {
 protected:
  // Map makes the two folders, and Touch makes SUB on the way to IN.TXT; EMPTY needs its own call
  // because no file goes into it. SelectDrive counts from zero, so 2 is C:, which a path without a
  // drive letter relies on.
  DosEntries() {
    c_ = Map('C', "c");
    d_ = Map('D', "d");
    Touch(c_ / "FILE.TXT", "file");
    Touch(c_ / "OTHER.TXT", "other");
    Touch(c_ / "SUB" / "IN.TXT", "in");
    fs::create_directories(c_ / "EMPTY");
    dos_.SelectDrive(2);
  }
  // Uses EXPECT because gtest's ASSERT macros return without a value and so cannot stand in a
  // function that returns one. The start value 0xFFFF equals none of the attribute sets the tests
  // compare with.
  uint16_t Attributes(const std::string& path) {
    uint16_t bits = 0xFFFF;
    EXPECT_EQ(dos_.GetAttributes(path, bits), 0) << path;
    return bits;
  }
  fs::path c_, d_;
};

TEST_F(DosEntries, DeleteRefusesWhatDosRefuses) {
  // Makes the first row a refusal for the attribute alone: the file exists and its path is good.
  ASSERT_EQ(dos_.SetAttributes("C:\\OTHER.TXT", attr::kReadOnly), 0);
  struct Case {
    const char* path;
    uint16_t error;
  };
  // A missing last part gives "file not found", a missing directory before it "path not found".
  // The wildcard row gives "file not found" although FILE.TXT and OTHER.TXT both match, so Delete
  // does not expand patterns.
  const Case cases[] = {
      {"C:\\OTHER.TXT", dos_error::kAccessDenied},
      {"C:\\SUB", dos_error::kAccessDenied},
      {"C:\\", dos_error::kAccessDenied},
      {"C:\\NONE.TXT", dos_error::kFileNotFound},
      {"C:\\NONE\\X.TXT", dos_error::kPathNotFound},
      {"C:\\*.TXT", dos_error::kFileNotFound},
  };
  // Runs before the successful delete, while FILE.TXT is still there for the wildcard row to
  // spare.
  for (const Case& c : cases) EXPECT_EQ(dos_.Delete(c.path), c.error) << c.path;
  EXPECT_EQ(dos_.Delete("c:\\file.txt"), 0);
  EXPECT_FALSE(fs::exists(c_ / "FILE.TXT"));
  EXPECT_TRUE(fs::exists(c_ / "OTHER.TXT"));
}

TEST_F(DosEntries, RenameMovesFilesWithinTheDrive) {
  // Hidden is set through DOS before the move so that the new path can be asked for it afterwards.
  ASSERT_EQ(dos_.SetAttributes("C:\\FILE.TXT", attr::kHidden), 0);
  EXPECT_EQ(dos_.Rename("C:\\FILE.TXT", "C:\\SUB\\MOVED.TXT"), 0);
  EXPECT_EQ(Contents(c_ / "SUB" / "MOVED.TXT"), "file");
  EXPECT_EQ(Attributes("C:\\SUB\\MOVED.TXT"), attr::kHidden);  // the attributes go along
  struct Case {
    const char* from;
    const char* to;
    uint16_t error;
  };
  // OTHER.TXT is the source of most rows and has to survive each refusal for the next row to mean
  // anything. D: holds no OTHER.TXT, so the first row is refused for the drive and not for a name
  // already taken. An existing file as the new name is refused, not overwritten.
  const Case cases[] = {
      {"C:\\OTHER.TXT", "D:\\OTHER.TXT", dos_error::kNotSameDevice},
      {"C:\\OTHER.TXT", "C:\\SUB\\IN.TXT", dos_error::kAccessDenied},
      {"C:\\OTHER.TXT", "C:\\SUB", dos_error::kAccessDenied},
      {"C:\\NONE.TXT", "C:\\X.TXT", dos_error::kFileNotFound},
      {"C:\\OTHER.TXT", "C:\\NONE\\X.TXT", dos_error::kPathNotFound},
      {"C:\\OTHER.TXT", "C:\\X*.TXT", dos_error::kAccessDenied},
      {"C:\\SUB", "C:\\EMPTY\\SUB", dos_error::kAccessDenied},  // a directory is not moved
  };
  for (const Case& c : cases) EXPECT_EQ(dos_.Rename(c.from, c.to), c.error) << c.from << " " << c.to;
  EXPECT_EQ(Contents(c_ / "OTHER.TXT"), "other");
  // The same directory that could not go into EMPTY may take a new name within its own parent, and
  // its contents come along. IN.TXT still reading "in" also shows that the refused rename onto it
  // wrote nothing.
  EXPECT_EQ(dos_.Rename("C:\\SUB", "C:\\RENAMED"), 0);
  EXPECT_EQ(Contents(c_ / "RENAMED" / "IN.TXT"), "in");
}

TEST_F(DosEntries, TheCurrentDirectoryIsNeitherRenamedNorRemoved) {
  // EMPTY has no entries, so being the current directory is what stops the calls below. The two
  // calls report it with different codes.
  ASSERT_EQ(dos_.ChangeDirectory("C:\\EMPTY"), 0);
  EXPECT_EQ(dos_.RemoveDirectory("C:\\EMPTY"), dos_error::kCurrentDirectory);
  EXPECT_EQ(dos_.Rename("C:\\EMPTY", "C:\\NEWNAME"), dos_error::kAccessDenied);
  // Once the root is current again, the same RemoveDirectory call succeeds.
  ASSERT_EQ(dos_.ChangeDirectory("C:\\"), 0);
  EXPECT_EQ(dos_.RemoveDirectory("C:\\EMPTY"), 0);
  EXPECT_FALSE(fs::exists(c_ / "EMPTY"));
}

TEST_F(DosEntries, MakeAndRemoveDirectoryErrors) {
  struct Case {
    const char* path;
    uint16_t make, remove;
  };
  // FILE.TXT shows how the two calls differ: its name is taken, so making it is denied, but it is
  // no directory, so removing it finds no path. A wildcard in the name counts as a bad path for
  // both.
  const Case cases[] = {
      {"C:\\FILE.TXT", dos_error::kAccessDenied, dos_error::kPathNotFound},
      {"C:\\SUB", dos_error::kAccessDenied, dos_error::kAccessDenied},  // not empty
      {"C:\\", dos_error::kAccessDenied, dos_error::kAccessDenied},
      {"C:\\NONE\\NEW", dos_error::kPathNotFound, dos_error::kPathNotFound},
      {"C:\\BAD?", dos_error::kPathNotFound, dos_error::kPathNotFound},
  };
  // Both calls fail in every row, so the tree stays the same from row to row and FILE.TXT and SUB
  // are still there for the steps after the loop.
  for (const Case& c : cases) {
    EXPECT_EQ(dos_.MakeDirectory(c.path), c.make) << c.path;
    EXPECT_EQ(dos_.RemoveDirectory(c.path), c.remove) << c.path;
  }
  EXPECT_EQ(dos_.MakeDirectory("C:\\SUB\\NEW"), 0);
  EXPECT_TRUE(fs::is_directory(c_ / "SUB" / "NEW"));
  EXPECT_EQ(dos_.RemoveDirectory("C:\\SUB\\NEW"), 0);
  EXPECT_FALSE(fs::exists(c_ / "SUB" / "NEW"));
}

TEST_F(DosEntries, AttributesKeptByTheMachineAndTheHost) {
  // The file was made on the host and had no attributes set through DOS, so archive is what a
  // plain writable file shows.
  EXPECT_EQ(Attributes("C:\\FILE.TXT"), attr::kArchive);
  EXPECT_EQ(Attributes("C:\\SUB"), attr::kDirectory);
  // Setting attributes replaces the whole set: archive is not named here and is gone when read
  // back. Of these two bits the host shows read-only, as a missing owner write permission.
  ASSERT_EQ(dos_.SetAttributes("C:\\FILE.TXT", attr::kReadOnly | attr::kSystem), 0);
  EXPECT_EQ(Attributes("C:\\FILE.TXT"), attr::kReadOnly | attr::kSystem);
  EXPECT_FALSE(HostWritable(c_ / "FILE.TXT"));
  ASSERT_EQ(dos_.SetAttributes("C:\\FILE.TXT", attr::kArchive), 0);
  EXPECT_TRUE(HostWritable(c_ / "FILE.TXT"));
  // The directory bit may be passed for something that is a directory. The same bit on a file is
  // refused below, as is the volume bit.
  ASSERT_EQ(dos_.SetAttributes("C:\\SUB", attr::kDirectory | attr::kHidden), 0);
  EXPECT_EQ(Attributes("C:\\SUB"), attr::kDirectory | attr::kHidden);
  EXPECT_EQ(dos_.SetAttributes("C:\\FILE.TXT", attr::kDirectory), dos_error::kAccessDenied);
  EXPECT_EQ(dos_.SetAttributes("C:\\FILE.TXT", attr::kVolume), dos_error::kAccessDenied);
  uint16_t bits = 0;
  EXPECT_EQ(dos_.GetAttributes("C:\\NONE.TXT", bits), dos_error::kFileNotFound);
  EXPECT_EQ(dos_.SetAttributes("C:\\NONE.TXT", 0), dos_error::kFileNotFound);
}

TEST_F(DosEntries, ADeletedFileLeavesNoAttributesBehind) {
  ASSERT_EQ(dos_.SetAttributes("C:\\FILE.TXT", attr::kHidden), 0);
  ASSERT_EQ(dos_.Delete("C:\\FILE.TXT"), 0);
  // Made with Touch and not through DOS, so a DOS create cannot be what resets the attributes. If
  // the hidden bit set above were still kept under this name, the new file would show it.
  Touch(c_ / "FILE.TXT", "made again on the host");
  EXPECT_EQ(Attributes("C:\\FILE.TXT"), attr::kArchive);
}

TEST_F(DosEntries, SameFileByWhatTheHostFileIs) {
  // Gives one host file several DOS paths: a second hard link, a symbolic link, and a second drive
  // letter over the same folder.
  fs::create_hard_link(c_ / "FILE.TXT", c_ / "SUB" / "HARD.TXT");
  fs::create_symlink(c_ / "OTHER.TXT", c_ / "LINK.TXT");
  DriveConfig sameFolder;
  sameFolder.folder = c_;
  controls_.MapDrive('E', sameFolder);
  struct Case {
    const char* a;
    const char* b;
    uint16_t error;
    bool same;
  };
  // Sameness goes by the host file and not by spelling. FILE.TXTXX is cut to a three-letter
  // extension and so names FILE.TXT, while NONE.TXT is not even the same as itself because no file
  // is there. A missing file is no error, only "not the same"; a missing directory or an unmapped
  // drive is an error.
  const Case cases[] = {
      {"C:\\FILE.TXT", "c:\\file.txt", 0, true},
      {"FILE.TXT", "C:\\SUB\\..\\FILE.TXT", 0, true},
      {"C:\\SUB\\HARD.TXT", "C:\\FILE.TXT", 0, true},
      {"C:\\LINK.TXT", "C:\\OTHER.TXT", 0, true},
      {"E:\\FILE.TXT", "C:\\FILE.TXT", 0, true},
      {"C:\\FILE.TXTXX", "C:\\FILE.TXT", 0, true},
      {"C:\\FILE.TXT", "C:\\OTHER.TXT", 0, false},
      {"C:\\FILE.TXT", "D:\\FILE.TXT", 0, false},
      {"C:\\FILE.TXT", "C:\\NONE.TXT", 0, false},
      {"C:\\NONE.TXT", "C:\\NONE.TXT", 0, false},
      {"C:\\SUB", "C:\\SUB\\.", 0, true},
      {"C:\\FILE.TXT", "C:\\NONE\\FILE.TXT", dos_error::kPathNotFound, false},
      {"Q:\\FILE.TXT", "C:\\FILE.TXT", dos_error::kInvalidDrive, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " " + c.b);
    // Starts as the opposite of the expected answer, so a call that leaves it unwritten fails the
    // check. In the Q: row it starts true and must come back false even though the call reports an
    // error.
    bool same = !c.same;
    EXPECT_EQ(dos_.SameFile(c.a, c.b, same), c.error);
    EXPECT_EQ(same, c.same);
  }
}

// A replace renames the temporary file onto the host file behind the target's name; when it cannot, the
// temporary file is gone and the error says why.
TEST_F(DosEntries, ReplaceFileRenamesOntoTheTargetsHostName) {
  // The lower-case host names differ from the DOS spelling used below, which lets the test see
  // which of the two names a replace keeps.
  Touch(c_ / "folder01.dat", "old");
  Touch(c_ / "ro.dat", "read-only");
  ASSERT_EQ(dos_.SetAttributes("C:\\RO.DAT", attr::kReadOnly), 0);
  struct Case {
    const char* target;
    uint16_t error;
    const char* hostName;  // where the new text is on success
  };
  const Case cases[] = {
      {"C:\\FOLDER01.DAT", 0, "folder01.dat"},
      {"C:\\SUB\\NEW.DAT", 0, "SUB/NEW.DAT"},
      {"C:\\RO.DAT", dos_error::kAccessDenied, nullptr},
      {"C:\\SUB", dos_error::kAccessDenied, nullptr},
      {"C:\\NUL", dos_error::kAccessDenied, nullptr},
      {"C:\\NONE\\X.DAT", dos_error::kPathNotFound, nullptr},
      {"D:\\X.DAT", dos_error::kNotSameDevice, nullptr},
  };
  for (const Case& c : cases) {
    // Written anew for each row because the source is gone after a success and after a failure
    // alike. Its text is the row's target path, so the contents found later tell which row put
    // them there.
    ASSERT_EQ(WriteFile("C:\\NEW.$$$", c.target), 0);
    EXPECT_EQ(dos_.ReplaceFile("C:\\NEW.$$$", c.target), c.error) << c.target;
    EXPECT_FALSE(fs::exists(c_ / "NEW.$$$")) << c.target;
    if (c.hostName) {
      EXPECT_EQ(Contents(c_ / c.hostName), c.target);
    }
  }
  EXPECT_EQ(Contents(c_ / "ro.dat"), "read-only");
  // On a host that tells case apart, a replace that used the DOS spelling would have left a second
  // file here beside folder01.dat.
  EXPECT_FALSE(fs::exists(c_ / "FOLDER01.DAT"));
  EXPECT_EQ(dos_.ReplaceFile("C:\\NONE.$$$", "C:\\FILE.TXT"), dos_error::kFileNotFound);
  EXPECT_EQ(Contents(c_ / "FILE.TXT"), "file");
}

// The new contents keep the old file's host permissions: a private file stays private, a script stays
// executable.
TEST_F(DosEntries, ReplaceFileKeepsTheTargetsPermissions) {
  // The modes are 0600 and 0750. They differ in the owner's execute bit and the group's bits, so
  // one fixed mode for new files could not pass both rounds.
  for (const fs::perms mode : {fs::perms::owner_read | fs::perms::owner_write,
                               fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec}) {
    Touch(c_ / "secret.txt", "old");
    fs::permissions(c_ / "secret.txt", mode);
    ASSERT_EQ(WriteFile("C:\\NEW.$$$", "new"), 0);
    EXPECT_EQ(dos_.ReplaceFile("C:\\NEW.$$$", "C:\\SECRET.TXT"), 0);
    EXPECT_EQ(Contents(c_ / "secret.txt"), "new");
    EXPECT_EQ(fs::status(c_ / "secret.txt").permissions(), mode);
  }
}

}  // namespace
}  // namespace machine::testing
