// The archive tools: archives they write read back byte for byte and by other tools, the options, and
// hostile members that must write nothing outside the destination.
#include <chrono>

#include "machine/tests/archive_fixture.h"

namespace machine::testing {
namespace {

// Runs one archive through packing, extracting, testing and listing, so a fault in any one step
// shows against the bytes first written. The four files differ on purpose: plain text, binary, a
// name too long for DOS, and no bytes at all.
TEST_F(ArchiveTools, ArchiveFromListReadsBackByteForByte) {
  std::string binary;
  // Since 7 and 256 share no factor, the pattern passes through all 256 byte values, NUL, CR, LF
  // and Ctrl+Z among them. The length of 70000 is past 65535, so a size kept in 16 bits would come
  // out wrong.
  for (int i = 0; i < 70000; ++i) binary += static_cast<char>(i * 7 % 256);
  Touch(c_ / "WORK" / "README.TXT", "read me\r\n");
  Touch(c_ / "WORK" / "data.bin", binary);
  Touch(c_ / "WORK" / "Long Name Report.doc", "long");
  Touch(c_ / "WORK" / "EMPTY.TXT", "");
  fs::create_directories(c_ / "BACKUP");
  fs::create_directories(c_ / "DEST");
  // The list file needs DOS names, so the long name's alias is looked up instead of being written
  // in here. With no match the result is empty, and the list's last line would name only the
  // folder.
  const std::string alias = [&] {
    for (const std::string& name : Names("C:\\WORK\\*.DOC", 0)) return name;
    return std::string();
  }();
  // DATA.BIN is listed in capitals although the host file is data.bin, so the list is resolved
  // through DOS names.
  Touch(c_ / "ZIPLIST.DAT",
        "C:\\WORK\\README.TXT\r\nC:\\WORK\\DATA.BIN\r\nC:\\WORK\\EMPTY.TXT\r\nC:\\WORK\\" + alias + "\r\n");
  ASSERT_EQ(Run("PKZIP -a C:\\BACKUP\\SAVE @ZIPLIST.DAT"), 0) << Screen();
  // The file was listed by its alias, yet the whole name must appear, because that is the name
  // stored in the archive.
  EXPECT_NE(Screen().find("Adding: Long Name Report.doc"), std::string::npos) << Screen();
  EXPECT_NE(Screen().find("4 file(s) stored in C:\\BACKUP\\SAVE.ZIP"), std::string::npos) << Screen();
  ASSERT_TRUE(fs::exists(c_ / "BACKUP" / "SAVE.ZIP"));
  if (HostTool("/usr/bin/unzip")) {
    EXPECT_EQ(RunHost("/usr/bin/unzip -t '" + (c_ / "BACKUP" / "SAVE.ZIP").string() + "'"), 0);
  }

  // Even with -d the files land directly in DEST, which shows that the members were stored without
  // their WORK folder. The member data.bin comes out as DATA.BIN, because a name DOS can hold is
  // made in capitals.
  ASSERT_EQ(Run("PKUNZIP C:\\BACKUP\\SAVE.ZIP C:\\DEST\\ -e -o -d"), 0) << Screen();
  EXPECT_EQ(Contents(c_ / "DEST" / "README.TXT"), "read me\r\n");
  EXPECT_EQ(Contents(c_ / "DEST" / "DATA.BIN"), binary);
  EXPECT_TRUE(fs::exists(c_ / "DEST" / "EMPTY.TXT"));
  EXPECT_EQ(Contents(c_ / "DEST" / "Long Name Report.doc"), "long") << "the whole name";
  EXPECT_NE(Screen().find("4 file(s) extracted"), std::string::npos) << Screen();

  ASSERT_EQ(Run("PKUNZIP C:\\BACKUP\\SAVE -t"), 0) << Screen();
  EXPECT_NE(Screen().find("4 member(s) OK"), std::string::npos) << Screen();
  ASSERT_EQ(Run("PKUNZIP C:\\BACKUP\\SAVE -vn"), 0) << Screen();
  const std::string screen = Screen();
  // Plain byte order would put README.TXT first, since 'R' is 0x52 and 'd' is 0x64. Searching from
  // the end finds the newest listing, as output of earlier commands can still be on the screen.
  EXPECT_LT(screen.rfind("data.bin"), screen.rfind("README.TXT")) << "sorted by name, case ignored";
  EXPECT_NE(screen.find("70000"), std::string::npos) << screen;
}

TEST_F(ArchiveTools, ReadsArchiveOfInfoZip) {
  if (!HostTool("/usr/bin/zip")) GTEST_SKIP() << "Info-ZIP zip is not installed";
  std::string binary;
  // The i / 977 term shifts the pattern by one every 977 bytes, so the data does not simply repeat
  // every 256 bytes as i * 131 alone would.
  for (int i = 0; i < 300000; ++i) binary += static_cast<char>((i * 131 + i / 977) % 256);
  Touch(c_ / "SRC" / "DOCS" / "LONGNAME.TXT", "in a folder\n");
  Touch(c_ / "SRC" / "TOP.TXT", std::string(5000, 'x'));
  Touch(c_ / "SRC" / "DATA.BIN", binary);
  // Running zip inside SRC keeps the member names relative, and -r also stores an entry for the
  // DOCS folder itself. That makes four entries for three files, which the count under -t below
  // depends on.
  ASSERT_EQ(RunHost("cd '" + (c_ / "SRC").string() + "' && /usr/bin/zip -r ../IZ.ZIP DOCS TOP.TXT DATA.BIN"),
            0);
  ASSERT_EQ(Run("PKUNZIP C:\\IZ -v"), 0) << Screen();
  EXPECT_NE(Screen().find("300000"), std::string::npos) << Screen();
  EXPECT_NE(Screen().find("TOP.TXT"), std::string::npos) << Screen();
  ASSERT_EQ(Run("PKUNZIP C:\\IZ -t"), 0) << Screen();
  EXPECT_NE(Screen().find("3 member(s) OK"), std::string::npos)
      << Screen() << "three files, the folder not counted";
  fs::create_directories(c_ / "OUT");
  // The member is named with a forward slash, as the archive holds it, and -d makes the DOCS
  // folder again under OUT.
  ASSERT_EQ(Run("PKUNZIP C:\\IZ C:\\OUT\\ DOCS/LONGNAME.TXT -e -d"), 0) << Screen();
  EXPECT_EQ(Contents(c_ / "OUT" / "DOCS" / "LONGNAME.TXT"), "in a folder\n");
  EXPECT_FALSE(fs::exists(c_ / "OUT" / "TOP.TXT")) << "only the member named";
  // No -o is needed: OUT holds only the DOCS folder so far, so none of the three files meets an
  // existing one. LONGNAME.TXT now goes into OUT itself, beside the copy in OUT\DOCS.
  ASSERT_EQ(Run("PKUNZIP C:\\IZ C:\\OUT\\"), 0) << Screen();
  EXPECT_EQ(Contents(c_ / "OUT" / "TOP.TXT"), std::string(5000, 'x'));
  EXPECT_EQ(Contents(c_ / "OUT" / "DATA.BIN"), binary);
  EXPECT_EQ(Contents(c_ / "OUT" / "LONGNAME.TXT"), "in a folder\n") << "without -d: no folders";
}

TEST_F(ArchiveTools, HostileMembersWriteNothingOutsideDestination) {
  // D: lies two folders deep so that a climbing name would still land inside the test's own tree,
  // where the scan below sees it. From d/inner, "../../EVIL.TXT" would reach the folder above d,
  // and "SUB/../../UP.TXT" would reach d.
  const fs::path d = Map('D', "d/inner");
  MakeArchive(c_ / "EVIL.ZIP",
              {{"../../EVIL.TXT", "evil"},
               {"/ABS.TXT", "abs"},
               {"C:X.TXT", "x"},
               {"SUB/../../UP.TXT", "up"},
               {"CON", "device"},
               {"DIR/NUL.TXT", "device"},
               {"GOOD.TXT", "good"}},
              "LINK.TXT");
  // Skipped members make the exit code nonzero, but the run still goes on to the members that can
  // be written.
  EXPECT_NE(Run("PKUNZIP C:\\EVIL.ZIP D:\\ -e -o -d"), 0);
  const std::string screen = Screen();
  for (const char* line : {"Skipping: ../../EVIL.TXT has a \"..\" part", "Skipping: SUB/../../UP.TXT has a",
                           "Skipping: CON is a device name", "Skipping: DIR/NUL.TXT is a device name",
                           "Skipping: LINK.TXT is a link"}) {
    EXPECT_NE(screen.find(line), std::string::npos) << line << "\n" << screen;
  }
  EXPECT_EQ(Contents(d / "GOOD.TXT"), "good");
  // A leading slash or a drive letter is dropped and not refused, so /ABS.TXT and C:X.TXT both end
  // up in the destination on D:.
  EXPECT_EQ(Contents(d / "ABS.TXT"), "abs");
  EXPECT_EQ(Contents(d / "X.TXT"), "x");
  EXPECT_FALSE(fs::exists(d / "LINK.TXT"));
  // fs::exists follows links and is false for one whose target is missing. Only is_symlink shows
  // that no link was made at all.
  EXPECT_FALSE(fs::is_symlink(d / "LINK.TXT"));
  std::vector<std::string> outside;
  for (const auto& entry : fs::recursive_directory_iterator(temp_)) {
    const std::string path = entry.path().string();
    // The parent of D:'s folder is excepted because the mapping itself needs it. Anything else
    // found beside the two drives was written by the extraction.
    if (!path.starts_with(d.string()) && !path.starts_with(c_.string()) && entry.path() != d.parent_path()) {
      outside.push_back(path);
    }
  }
  // The message is built only when the expectation fails, that is when the vector has an element,
  // so front() is not called on an empty one.
  EXPECT_TRUE(outside.empty()) << outside.front();
}

TEST_F(ArchiveTools, UpdateFreshenDeleteAndMove) {
  Touch(c_ / "A.TXT", "a1");
  Touch(c_ / "B.TXT", "b1");
  ASSERT_EQ(Run("PKZIP ARC A.TXT"), 0) << Screen();
  // Archiving the aged file again gives the member a time two days back. ZIP times step by two
  // seconds, so without this gap the rewritten A.TXT further down might not count as newer.
  fs::last_write_time(c_ / "A.TXT", fs::last_write_time(c_ / "A.TXT") - std::chrono::hours(48));
  ASSERT_EQ(Run("PKZIP -a ARC A.TXT"), 0);
  struct Case {
    const char* command;
    const char* listed;   // members after the command, in -vn order
    const char* missing;  // a member that must not be there
  };
  // The cases share one archive and depend on their order: -u must bring B.TXT in before -d can
  // take it out again.
  const Case cases[] = {
      {"PKZIP -f ARC *.TXT", "A.TXT", "B.TXT"},  // B is not in the archive: freshen leaves it out
      {"PKZIP -u ARC *.TXT", "B.TXT", ""},       // new B goes in
      {"PKZIP -d ARC B.*", "A.TXT", "B.TXT"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Run(c.command), 0) << c.command << Screen();
    ASSERT_EQ(Run("PKUNZIP ARC -vn"), 0);
    const std::string all = Screen();
    // Cutting at the last "Length", the heading of the listing, keeps file names in earlier
    // messages from being taken for members. Without a heading, rfind gives npos and substr
    // throws, which fails the test.
    const std::string screen = all.substr(all.rfind("Length"));
    EXPECT_NE(screen.find(c.listed), std::string::npos) << c.command << "\n" << screen;
    // An empty string is found at position 0 of any text, so a case with nothing to rule out has
    // to skip this check.
    if (*c.missing) {
      EXPECT_EQ(screen.find(c.missing), std::string::npos) << c.command << "\n" << screen;
    }
  }
  // Freshen: A.TXT newer than its member replaces it.
  Touch(c_ / "A.TXT", "a2");
  ASSERT_EQ(Run("PKZIP -f ARC A.TXT"), 0);
  // The file on disk already says "a2", but extracting with -o writes the member over it. Had
  // freshen kept the old member, "a1" would come back.
  ASSERT_EQ(Run("PKUNZIP ARC C:\\ -o"), 0);
  EXPECT_EQ(Contents(c_ / "A.TXT"), "a2");
  // Move: the file goes once stored.
  ASSERT_EQ(Run("PKZIP -m ARC B.TXT"), 0);
  EXPECT_FALSE(fs::exists(c_ / "B.TXT"));
  // This both shows that the moved file was really stored and needs no -o, since B.TXT is gone
  // from the disk.
  ASSERT_EQ(Run("PKUNZIP ARC C:\\ B.TXT"), 0);
  EXPECT_EQ(Contents(c_ / "B.TXT"), "b1");
}

TEST_F(ArchiveTools, BadCommandsChangeNothing) {
  Touch(c_ / "A.TXT", "a");
  ASSERT_EQ(Run("PKZIP ARC A.TXT"), 0);
  // The whole archive is kept as bytes, so even a rewrite that leaves the same members but changes
  // a single byte counts as a change.
  const std::string before = Contents(c_ / "ARC.ZIP");
  Touch(c_ / "NOTZIP.ZIP", "this is no archive at all, only text");
  struct Case {
    const char* command;
    const char* message;
  };
  const Case cases[] = {
      {"PKZIP -x ARC A.TXT", "unknown option -x"},
      {"PKUNZIP ARC -q", "unknown option -q"},
      {"PKZIP ARC @MISSING.LST", "MISSING.LST cannot be read"},
      {"PKUNZIP NOTZIP", "not a readable ZIP archive"},
      {"PKZIP NOTZIP A.TXT", "not a readable ZIP archive"},
      {"PKUNZIP NOSUCH", "not found"},
  };
  for (const Case& c : cases) {
    EXPECT_NE(Run(c.command), 0) << c.command;
    EXPECT_NE(Screen().find(c.message), std::string::npos) << c.command << "\n" << Screen();
    EXPECT_EQ(Contents(c_ / "ARC.ZIP"), before) << c.command;
  }
  // PKZIP was told to add to this file. It must refuse, and not put a new archive in place of
  // something it cannot read.
  EXPECT_EQ(Contents(c_ / "NOTZIP.ZIP"), "this is no archive at all, only text");
}

// End records that lie about the directory: the reader must refuse them rather than read past the end.
TEST_F(ArchiveTools, ReaderTrustsNothingInTheEndRecord) {
  MakeArchive(c_ / "THREE.ZIP", {{"A.TXT", "a"}, {"B.TXT", "b"}, {"C.TXT", "c"}});
  const std::string three = Contents(c_ / "THREE.ZIP");
  // This finds the signature of the end of central directory record. The fields patched below are
  // offsets from it: 8 and 10 hold the two entry counts, 16 the directory's offset and 20 the
  // comment's length.
  const size_t end = three.rfind("PK\x05\x06");
  ASSERT_NE(end, std::string::npos);
  // Works on a copy and replaces as many bytes as it is given, so the archive keeps its length.
  // Callers pass an explicit length because their bytes contain NULs, at which a plain literal
  // would end.
  const auto patched = [&](size_t offset, std::string bytes) {
    std::string archive = three;
    archive.replace(end + offset, bytes.size(), bytes);
    return archive;
  };
  std::string comment = three;
  // The length is little-endian: D0 07 is 0x07D0, or 2000, matching the 2000 characters appended
  // next. The reader then has to search back past the comment to find the record.
  comment.replace(end + 20, 2, std::string("\xD0\x07", 2));
  comment += std::string(2000, 'c');
  struct Case {
    const char* name;
    std::string bytes;
    bool readable;
    const char* listed;
  };
  // An end record alone, 4 signature bytes and 18 zeros, is a valid archive of no members.
  // COUNT.ZIP claims 0x000A, ten entries, where there are three, and OFFSET.ZIP puts the directory
  // at 0x0000FFFF, 65535, far past the end of this small file.
  const Case cases[] = {
      {"EMPTY.ZIP", std::string("PK\x05\x06", 4) + std::string(18, '\0'), true,
       "                             0"},
      {"COMMENT.ZIP", comment, true, "C.TXT"},
      {"COUNT.ZIP", patched(8, std::string("\x0A\x00\x0A\x00", 4)), false, ""},
      {"OFFSET.ZIP", patched(16, std::string("\xFF\xFF\x00\x00", 4)), false, ""},
  };
  for (const Case& c : cases) {
    Touch(c_ / c.name, c.bytes);
    const int code = Run(std::string("PKUNZIP ") + c.name + " -v");
    const std::string all = Screen();
    EXPECT_EQ(code == 0, c.readable) << c.name << "\n" << all;
    if (c.readable) {
      const std::string listing = all.substr(all.rfind("Length"));
      EXPECT_NE(listing.find(c.listed), std::string::npos) << c.name << "\n" << listing;
    } else {
      // The message includes the file's own name, so one left on the screen by an earlier case
      // cannot satisfy this.
      EXPECT_NE(all.rfind(std::string(c.name) + " is not a readable ZIP archive"), std::string::npos) << all;
    }
  }
}

TEST_F(ArchiveTools, DamagedMemberFailsTest) {
  MakeArchive(c_ / "BAD.ZIP", {{"DATA.TXT", std::string(1000, 'q')}});
  std::string bytes = Contents(c_ / "BAD.ZIP");
  // The first match is the name in the local header, as the central directory comes after the
  // data.
  const size_t at = bytes.find("DATA.TXT") + 8;  // the stored or deflated data after the local name
  // XOR with a value other than zero is sure to change the byte, whatever the data was before.
  bytes[at + 2] = static_cast<char>(bytes[at + 2] ^ 0x55);
  Touch(c_ / "BAD.ZIP", bytes);
  EXPECT_NE(Run("PKUNZIP BAD -t"), 0);
  EXPECT_NE(Screen().find("DATA.TXT  damaged"), std::string::npos) << Screen();
  // Extraction has to fail as the test does, and it must not leave a partly written or wrong
  // DATA.TXT behind.
  EXPECT_NE(Run("PKUNZIP BAD C:\\ -o"), 0);
  EXPECT_FALSE(fs::exists(c_ / "DATA.TXT"));
}

// Folders whose names DOS cannot hold are made under their whole names, on extraction with -d, and
// members in them are found by PKZIP -d.
TEST_F(ArchiveTools, LongFolderNames) {
  MakeArchive(c_ / "LONG.ZIP", {{"Long Folder/Sub Dir/file name.txt", "deep"},
                                {"Long Folder/PLAIN.TXT", "plain"},
                                {"short/b.txt", "b"},
                                {"Other Folder/", ""}});
  fs::create_directories(c_ / "DEST");
  ASSERT_EQ(Run("PKUNZIP C:\\LONG.ZIP C:\\DEST\\ -e -d"), 0) << Screen();
  EXPECT_EQ(Contents(c_ / "DEST" / "Long Folder" / "Sub Dir" / "file name.txt"), "deep");
  EXPECT_EQ(Contents(c_ / "DEST" / "Long Folder" / "PLAIN.TXT"), "plain");
  // Names that DOS can hold are still made in capitals, so short/b.txt becomes SHORT\B.TXT beside
  // the folders that keep their whole names.
  EXPECT_EQ(Contents(c_ / "DEST" / "SHORT" / "B.TXT"), "b");
  // The archive holds this folder as an entry of its own with no file in it. It is made all the
  // same, but is not among the three files counted.
  EXPECT_TRUE(fs::is_directory(c_ / "DEST" / "Other Folder"));
  EXPECT_NE(Screen().find("3 file(s) extracted"), std::string::npos) << Screen();

  // A line of a list file is one name, spaces included, so the folder can be written as it is
  // here.
  Touch(c_ / "DEL.LST", "Long Folder/Sub Dir/*\r\n");
  ASSERT_EQ(Run("PKZIP -d LONG @DEL.LST"), 0) << Screen();
  EXPECT_NE(Screen().find("Deleting: Long Folder/Sub Dir/file name.txt"), std::string::npos) << Screen();
  // On the command line a space would end the name, so "?" stands in for it. The backslash matches
  // the "/" that the member's name holds.
  ASSERT_EQ(Run("PKZIP -d LONG LONG?FOLDER\\PLAIN.TXT"), 0) << Screen();
  ASSERT_EQ(Run("PKUNZIP LONG -v"), 0);
  const std::string listing = Screen().substr(Screen().rfind("Length"));
  EXPECT_EQ(listing.find("Long Folder/"), std::string::npos) << listing;
  EXPECT_NE(listing.find("short/b.txt"), std::string::npos) << listing;
}

// Without -o each file that is there already brings the question; the keys answer it.
TEST_F(ArchiveTools, ExistingFileBringsTheOverwriteQuestion) {
  MakeArchive(c_ / "TWO.ZIP", {{"A.TXT", "new a"}, {"Long b.txt", "new b"}});
  struct Case {
    const char* keys;
    const char* a;        // A.TXT afterwards
    const char* b;        // Long b.txt afterwards
    const char* renamed;  // NEW.TXT afterwards, "" when it must not be there
  };
  // In the case starting "xqn", x and q are passed over and n leaves A.TXT. Then r asks for
  // another name for the second file, which is written as NEW.TXT while "Long b.txt" keeps its old
  // text.
  const Case cases[] = {
      {"yn", "new a", "old b", ""},
      {"ny", "old a", "new b", ""},
      {"a", "new a", "new b", ""},      // all: the second is not asked
      {"\x1bY", "old a", "new b", ""},  // Esc leaves it; capitals do
      {"xqn"
       "r"
       "NEW.TXT\r",
       "old a", "old b", "new b"},  // keys that answer nothing are passed over
      {"r..\\UP.TXT\r"
       "r\rn",
       "old a", "old b", ""},  // not a file name: asked again
  };
  // Both files are put back before each case so that both bring the question again, and NEW.TXT is
  // removed so that an earlier rename cannot count for a later case.
  for (const Case& c : cases) {
    Touch(c_ / "A.TXT", "old a");
    Touch(c_ / "Long b.txt", "old b");
    fs::remove(c_ / "NEW.TXT");
    // All keys are queued before the run, up to 14 in the last case, so each Push is checked in
    // case the buffer is full.
    for (const char* k = c.keys; *k != 0; ++k) ASSERT_TRUE(pc_.keyboard().Push(static_cast<uint8_t>(*k)));
    Run("PKUNZIP TWO C:\\");
    // An empty buffer shows that every key was used. A key left over would mean that fewer
    // questions were asked than the case expects.
    EXPECT_TRUE(pc_.keyboard().BufferEmpty()) << c.keys;
    EXPECT_EQ(Contents(c_ / "A.TXT"), c.a) << c.keys;
    EXPECT_EQ(Contents(c_ / "Long b.txt"), c.b) << c.keys;
    EXPECT_EQ(fs::exists(c_ / "NEW.TXT") ? Contents(c_ / "NEW.TXT") : "", c.renamed) << c.keys;
    // From the root of C:, "..\UP.TXT" would land in the host folder above the drive.
    EXPECT_FALSE(fs::exists(c_.parent_path() / "UP.TXT"));
  }
  EXPECT_NE(Screen().find("A.TXT exists.  Overwrite (y/n/a/r)? "), std::string::npos) << Screen();
}

TEST_F(ArchiveTools, CaseTwinsComeOutEachUnderItsOwnName) {
  MakeArchive(c_ / "TWINS.ZIP", {{"readme.txt", "lower"},
                                 {"README.TXT", "upper"},
                                 {"ReadMe.Txt", "mixed"},
                                 {"docs/Notes.txt", "in docs"},
                                 {"DOCS/NOTES.TXT", "in DOCS"}});
  fs::create_directories(c_ / "OUT");
  // Made in capitals, as such names otherwise are, the first three members would all become
  // README.TXT, and -o would let each replace the last in silence. The count would still be five,
  // so the contents are compared one by one.
  ASSERT_EQ(Run("PKUNZIP TWINS C:\\OUT\\ -e -o -d"), 0) << Screen();
  EXPECT_EQ(Contents(c_ / "OUT" / "readme.txt"), "lower");
  EXPECT_EQ(Contents(c_ / "OUT" / "README.TXT"), "upper");
  EXPECT_EQ(Contents(c_ / "OUT" / "ReadMe.Txt"), "mixed");
  EXPECT_EQ(Contents(c_ / "OUT" / "docs" / "Notes.txt"), "in docs");
  EXPECT_EQ(Contents(c_ / "OUT" / "DOCS" / "NOTES.TXT"), "in DOCS");
  EXPECT_NE(Screen().find("5 file(s) extracted"), std::string::npos) << Screen();

  // A name given as a member has it takes that member alone; one no member has takes all its twins.
  const fs::path one = c_ / "ONE";
  fs::create_directories(one);
  ASSERT_EQ(Run("PKUNZIP TWINS C:\\ONE\\ readme.txt -e -o"), 0) << Screen();
  EXPECT_EQ(Contents(one / "readme.txt"), "lower");
  EXPECT_FALSE(fs::exists(one / "README.TXT"));
  EXPECT_FALSE(fs::exists(one / "ReadMe.Txt"));
  // "README.txt" is spelled like none of the three twins, so it is matched without regard to case
  // and takes them all.
  ASSERT_EQ(Run("PKUNZIP TWINS -t README.txt"), 0) << Screen();
  EXPECT_NE(Screen().find("3 member(s) OK"), std::string::npos) << Screen();
  ASSERT_EQ(Run("PKZIP -d TWINS README.TXT"), 0) << Screen();
  ASSERT_EQ(Run("PKUNZIP TWINS -t"), 0) << Screen();
  // Deleting README.TXT matched one member exactly, which leaves four of the five. A match that
  // ignored case would have left only the two in the docs folders.
  EXPECT_NE(Screen().find("4 member(s) OK"), std::string::npos) << Screen();
  EXPECT_NE(Screen().find("Testing: readme.txt  OK"), std::string::npos) << Screen();

  // A member named with a wildcard, picked by its name, is taken alone.
  MakeArchive(c_ / "STARS.ZIP", {{"*.TXT", "star"}, {"A.TXT", "a"}});
  // Read as a pattern, *.TXT would also take A.TXT and give two members. The exact name is tried
  // first.
  ASSERT_EQ(Run("PKUNZIP STARS -t *.TXT"), 0) << Screen();
  EXPECT_NE(Screen().find("1 member(s) OK"), std::string::npos) << Screen();
}

TEST_F(ArchiveTools, EncryptedMembersAreSaidToBeSoAndNotWritten) {
  if (!HostTool("/usr/bin/zip")) GTEST_SKIP() << "Info-ZIP zip is not installed";
  Touch(c_ / "SRC" / "SECRET.TXT", std::string(3000, 's'));
  Touch(c_ / "SRC" / "PLAIN.TXT", "plain");
  // The second zip call adds to the archive the first one made, without a password, so a single
  // archive holds one encrypted member and one plain one.
  ASSERT_EQ(RunHost("cd '" + (c_ / "SRC").string() + "' && /usr/bin/zip -P secret ../ENC.ZIP SECRET.TXT && " +
                    "/usr/bin/zip ../ENC.ZIP PLAIN.TXT"),
            0);
  fs::create_directories(c_ / "OUT");
  EXPECT_NE(Run("PKUNZIP ENC C:\\OUT\\ -e -o -d"), 0);
  EXPECT_NE(Screen().find("Skipping: SECRET.TXT is encrypted"), std::string::npos) << Screen();
  EXPECT_NE(Screen().find("1 file(s) extracted, 1 skipped"), std::string::npos) << Screen();
  EXPECT_FALSE(fs::exists(c_ / "OUT" / "SECRET.TXT"));
  EXPECT_EQ(Contents(c_ / "OUT" / "PLAIN.TXT"), "plain");
  // Testing also ends with a nonzero code when a member cannot be checked, and counts it as
  // encrypted, apart from those found OK.
  EXPECT_NE(Run("PKUNZIP ENC -t"), 0);
  EXPECT_NE(Screen().find("Testing: SECRET.TXT  encrypted"), std::string::npos) << Screen();
  EXPECT_NE(Screen().find("1 member(s) OK, 1 encrypted"), std::string::npos) << Screen();
}

TEST_F(ArchiveTools, AWriteProtectedDestinationGetsNoFolderNorFile) {
  const fs::path d = Map('D', "d");
  fs::create_directories(d / "Old Folder");
  // The members need folders of each kind: a lower-case name DOS can hold, long names at two
  // levels, a new folder inside one that exists, and a plain DOS name.
  MakeArchive(c_ / "DIRS.ZIP", {{"docs/a.txt", "a"},
                                {"Long Folder/Sub Dir/b.txt", "b"},
                                {"Old Folder/New Dir/c.txt", "c"},
                                {"UPPER/D.TXT", "d"}});
  // Protection is set only now, and the existing folder was made directly on the host, so the
  // extraction is the first thing to meet it.
  controls_.Drive('D')->writeProtected = true;
  EXPECT_NE(Run("PKUNZIP DIRS D:\\ -e -o -d"), 0);
  EXPECT_NE(Screen().find("0 file(s) extracted, 4 skipped"), std::string::npos) << Screen();
  std::vector<std::string> made;
  for (const auto& entry : fs::recursive_directory_iterator(d)) made.push_back(entry.path().string());
  // Comparing the whole tree, and not just looking for the four files, also catches an empty
  // folder made before its file was refused.
  EXPECT_EQ(made, std::vector<std::string>{(d / "Old Folder").string()});
}

// A list naming every member of a large archive is taken at once, not name by name against each member.
TEST_F(ArchiveTools, AListOfEveryMemberOfALargeArchiveIsQuick) {
  // This is the largest number that the 16-bit entry counts of a ZIP end record can hold.
  constexpr int kMembers = 65535;
  std::vector<std::pair<std::string, std::string>> members;
  std::string list;
  for (int i = 0; i < kMembers; ++i) {
    members.push_back({"dir/f" + std::to_string(i), ""});
    // The list uses capitals and backslashes where the members have small letters and "/", so no
    // line equals a member's name as it stands and the quick way must cover such matches too.
    list += "DIR\\F" + std::to_string(i) + "\r\n";
  }
  MakeArchive(c_ / "MANY.ZIP", members);
  Touch(c_ / "ZIPLIST.DAT", list);
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(Run("PKUNZIP MANY @ZIPLIST.DAT -t"), 0) << Screen();
  // Trying each name against each member would take about 65535 × 65535, or 4.3 billion,
  // comparisons. The limit is generous so that a slow machine still passes.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
  EXPECT_NE(Screen().find("65535 member(s) OK"), std::string::npos) << Screen();
  Touch(c_ / "ZIPLIST.DAT", "dir/F1?\r\nDIR\\f65534\r\n");
  ASSERT_EQ(Run("PKUNZIP MANY @ZIPLIST.DAT -t"), 0) << Screen();
  // "F1?" needs exactly one more character, so it takes f10 to f19, ten members, but not f1. The
  // last member, f65534, makes eleven, which shows that patterns and plain names work together in
  // one list.
  EXPECT_NE(Screen().find("11 member(s) OK"), std::string::npos) << Screen();
}

}  // namespace
}  // namespace machine::testing
