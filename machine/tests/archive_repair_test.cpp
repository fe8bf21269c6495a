// ZIP2EXE and the loader's run of what it makes, and PKZIPFIX rebuilding a lost directory.
#include "machine/tests/archive_fixture.h"

namespace machine::testing {
namespace {

// Adds a known pair of source files and their archive to the archive tools' machine. A test calls
// MakeSave once, damages or converts the archive, and compares what is extracted with binary_.
class ArchiveRepair : public ArchiveTools {
 protected:
  // Two members in C:\WORK\SAVE.ZIP, one of them binary and large enough to be deflated in pieces.
  void MakeSave() {
    // The i / 1000 term shifts the pattern by one every 1000 bytes, so it does not simply repeat
    // every 256: i = 1000 gives 29001 % 256 = 73, where i * 29 alone would give 72.
    for (int i = 0; i < 200000; ++i) binary_ += static_cast<char>((i * 29 + i / 1000) % 256);
    Touch(c_ / "SRC" / "README.TXT", "read me\r\n");
    Touch(c_ / "SRC" / "DATA.BIN", binary_);
    fs::create_directories(c_ / "WORK");
    ASSERT_EQ(Run("PKZIP C:\\WORK\\SAVE C:\\SRC\\*.*"), 0) << Screen();
  }
  std::string binary_;
};

// Follows one archive from ZIP2EXE through the host's unzip to the loader's file runner, which
// gets it by full path, by bare file name and without extension.
TEST_F(ArchiveRepair, Zip2ExeMakesAnArchiveOtherToolsReadAndTheLoaderRuns) {
  MakeSave();
  // Taken before the conversion, to show afterwards that ZIP2EXE left its input as it was.
  const std::string zip = Contents(c_ / "WORK" / "SAVE.ZIP");
  ASSERT_EQ(Run("CD \\WORK"), 0);
  ASSERT_EQ(Run("ZIP2EXE SAVE.ZIP"), 0) << Screen();
  EXPECT_NE(Screen().find("SAVE.EXE made from SAVE.ZIP, 2 member(s)"), std::string::npos) << Screen();
  const std::string exe = Contents(c_ / "WORK" / "SAVE.EXE");
  EXPECT_TRUE(exe.starts_with("MZ"));
  EXPECT_EQ(Contents(c_ / "WORK" / "SAVE.ZIP"), zip) << "the archive stays";
  if (HostTool("/usr/bin/unzip")) {
    const std::string file = (c_ / "WORK" / "SAVE.EXE").string();
    // A pipeline's exit code is that of its last command, so 0 means grep found the member in the
    // listing.
    EXPECT_EQ(RunHost("/usr/bin/unzip -l '" + file + "' | grep -q DATA.BIN"), 0);
    // unzip gives a nonzero code for warnings too, so 0 also requires offsets that allow for the
    // program code in front of the archive.
    EXPECT_EQ(RunHost("/usr/bin/unzip -t '" + file + "'"), 0) << "no warning of bytes in front either";
  }
  // The file manager's line for a self-extracting archive: the file, the destination, the options.
  fs::create_directories(c_ / "DEST");
  ASSERT_EQ(Run("C:\\WORK\\SAVE.EXE C:\\DEST\\ -e -o -d"), 0) << Screen();
  EXPECT_EQ(Contents(c_ / "DEST" / "DATA.BIN"), binary_);
  EXPECT_EQ(Contents(c_ / "DEST" / "README.TXT"), "read me\r\n");
  ASSERT_EQ(Run("SAVE.EXE -t"), 0) << Screen();
  EXPECT_NE(Screen().find("2 member(s) OK"), std::string::npos) << Screen();
  // Named without its extension and redirected, as any program is.
  ASSERT_EQ(Run("SAVE -t > TESTED.TXT"), 0) << Screen();
  // The relative name lands in C:\WORK, made current by the CD above.
  EXPECT_NE(Contents(c_ / "WORK" / "TESTED.TXT").find("2 member(s) OK"), std::string::npos);
}

// Each command here must fail with its own message: a program that is no archive, a missing
// program, and wrong input or options for the two tools.
TEST_F(ArchiveRepair, OnlyArchivesRun) {
  // It begins as a DOS program does, so the MZ signature alone must not be enough for the runner
  // to accept it.
  Touch(c_ / "PLAIN.EXE", std::string("MZ") + std::string(600, '\x90'));
  Touch(c_ / "ZIPPED.ZIP", "not a zip");
  struct Case {
    const char* command;
    const char* message;
  };
  const Case cases[] = {
      {"C:\\PLAIN.EXE C:\\ -e -o", "C:\\PLAIN.EXE is not a self-extracting archive"},
      {"NOSUCH.EXE", "Bad command or file name"},
      {"ZIP2EXE ZIPPED", "ZIPPED.ZIP is not a readable ZIP archive, nothing changed"},
      {"ZIP2EXE NOSUCH.ZIP", "NOSUCH.ZIP not found"},
      {"ZIP2EXE -x ZIPPED", "ZIP2EXE: unknown option -x, nothing changed"},
      {"PKZIPFIX", "usage: PKZIPFIX archive[.ZIP]"},
  };
  for (const Case& c : cases) {
    EXPECT_NE(Run(c.command), 0) << c.command;
    EXPECT_NE(Screen().find(c.message), std::string::npos) << c.command << "\n" << Screen();
  }
  // SAVE.ZIP becomes SAVE.EXE, so this is the name a refused conversion would have left behind.
  EXPECT_FALSE(fs::exists(c_ / "ZIPPED.EXE"));
}

// An archive cut inside its directory: PKZIPFIX finds every member from the local headers, the new
// archive reads back byte for byte, and the cut one is not touched.
TEST_F(ArchiveRepair, PkzipfixRecoversACutDirectory) {
  MakeSave();
  std::string streamed;  // Info-ZIP writing to a pipe: sizes in descriptors after the data
  if (HostTool("/usr/bin/zip")) {
    ASSERT_EQ(RunHost("cd '" + (c_ / "SRC").string() + "' && /usr/bin/zip -q - README.TXT DATA.BIN | cat > " +
                      "'" + (c_ / "WORK" / "STREAM.ZIP").string() + "'"),
              0);
    streamed = Contents(c_ / "WORK" / "STREAM.ZIP");
  }
  // The two archives differ in where a member's sizes stand: PKZIP's own output, and a streamed
  // one with descriptors.
  for (const char* name : {"SAVE.ZIP", "STREAM.ZIP"}) {
    std::string bytes = Contents(c_ / "WORK" / name);
    // Empty contents skip the round, as for STREAM.ZIP on a host without zip.
    if (bytes.empty()) continue;
    const size_t directory = bytes.find(std::string("PK\x01\x02", 4));
    ASSERT_NE(directory, std::string::npos) << name;
    // A central header has 46 fixed bytes before its name, so keeping 30 leaves not one whole
    // entry and drops the end record too.
    bytes.resize(directory + 30);  // into the first central header
    Touch(c_ / "WORK" / "CUT.ZIP", bytes);
    // Removed so that the first round's result cannot pass for the second's.
    fs::remove(c_ / "WORK" / "PKFIXED.ZIP");
    ASSERT_EQ(Run("CD \\WORK"), 0);
    // Shows that the cut archive really is unreadable before the repair is tried.
    EXPECT_NE(Run("PKUNZIP CUT -t"), 0) << name;
    ASSERT_EQ(Run("PKZIPFIX CUT.ZIP"), 0) << name << Screen();
    EXPECT_NE(Screen().rfind("2 member(s) recovered into PKFIXED.ZIP"), std::string::npos) << Screen();
    EXPECT_EQ(Contents(c_ / "WORK" / "CUT.ZIP"), bytes) << "the original is only read";
    if (HostTool("/usr/bin/unzip")) {
      EXPECT_EQ(RunHost("/usr/bin/unzip -t '" + (c_ / "WORK" / "PKFIXED.ZIP").string() + "'"), 0) << name;
    }
    // Emptied for each round, so the files compared below come from this extraction.
    fs::remove_all(c_ / "DEST");
    fs::create_directories(c_ / "DEST");
    ASSERT_EQ(Run("PKUNZIP PKFIXED C:\\DEST\\"), 0) << name << Screen();
    EXPECT_EQ(Contents(c_ / "DEST" / "DATA.BIN"), binary_) << name;
    EXPECT_EQ(Contents(c_ / "DEST" / "README.TXT"), "read me\r\n") << name;
  }
}

// Encrypted members keep their sizes in descriptors after data that cannot be inflated: each one is
// delimited by its descriptor.
TEST_F(ArchiveRepair, PkzipfixRecoversEncryptedMembers) {
  if (!HostTool("/usr/bin/zip") || !HostTool("/usr/bin/unzip")) GTEST_SKIP() << "Info-ZIP is not installed";
  MakeSave();
  // Two runs add to one archive: -0 stores README.TXT, the second deflates DATA.BIN, so both
  // methods are met under encryption.
  ASSERT_EQ(RunHost("cd '" + (c_ / "SRC").string() + "' && /usr/bin/zip -q -0 -P secret ../WORK/ENC.ZIP " +
                    "README.TXT && /usr/bin/zip -q -P secret ../WORK/ENC.ZIP DATA.BIN"),
            0);
  std::string bytes = Contents(c_ / "WORK" / "ENC.ZIP");
  // Cut exactly where the directory begins, so the local headers, data and descriptors are all
  // that is left.
  bytes.resize(bytes.find(std::string("PK\x01\x02", 4)));
  Touch(c_ / "WORK" / "CUT.ZIP", bytes);
  ASSERT_EQ(Run("CD \\WORK"), 0);
  ASSERT_EQ(Run("PKZIPFIX CUT.ZIP"), 0) << Screen();
  EXPECT_NE(Screen().rfind("2 member(s) recovered into PKFIXED.ZIP"), std::string::npos) << Screen();
  // Testing with the password decrypts each member and checks its CRC, so the encrypted bytes must
  // have been carried over intact.
  EXPECT_EQ(RunHost("/usr/bin/unzip -t -P secret '" + (c_ / "WORK" / "PKFIXED.ZIP").string() + "'"), 0);
}

// Covers a damaged member between two good ones, an input that bears the output's own name, and a
// file with no members at all.
TEST_F(ArchiveRepair, PkzipfixStepsOverDamageAndRefusesToReplaceItsInput) {
  MakeArchive(c_ / "THREE.ZIP", {{"A.TXT", "aaaa"}, {"B.TXT", "bbbb"}, {"C.TXT", "cccc"}});
  std::string bytes = Contents(c_ / "THREE.ZIP");
  // The first match is the name in the local header, which follows 30 fixed bytes. A name at
  // offset 69 puts the header at 39 and the changed byte at 41, the third of its signature.
  bytes[bytes.find("B.TXT") - 30 + 2] = 'X';  // B's local header signature spoilt
  Touch(c_ / "HURT.ZIP", bytes);
  ASSERT_EQ(Run("PKZIPFIX HURT"), 0) << Screen();
  EXPECT_NE(Screen().find("2 member(s) recovered into PKFIXED.ZIP, "), std::string::npos) << Screen();
  ASSERT_EQ(Run("PKUNZIP PKFIXED -vn"), 0);
  // Only the text from the last column heading on is searched, so names in earlier messages on the
  // screen do not count.
  const std::string listing = Screen().substr(Screen().rfind("Length"));
  EXPECT_NE(listing.find("C.TXT"), std::string::npos) << listing;
  EXPECT_EQ(listing.find("B.TXT"), std::string::npos) << listing;

  // PKFIXED.ZIP is the fixed output name, so repairing it would overwrite the input while it is
  // read; the refusal must leave it byte for byte.
  const std::string fixed = Contents(c_ / "PKFIXED.ZIP");
  EXPECT_NE(Run("PKZIPFIX PKFIXED.ZIP"), 0);
  EXPECT_NE(Screen().find("rename it first"), std::string::npos) << Screen();
  EXPECT_EQ(Contents(c_ / "PKFIXED.ZIP"), fixed);
  Touch(c_ / "JUNK.ZIP", "nothing of a zip in here");
  EXPECT_NE(Run("PKZIPFIX JUNK"), 0);
  EXPECT_NE(Screen().find("no member found in JUNK.ZIP"), std::string::npos) << Screen();
}

// More members than the end record counts: ZIP64 end records, which ZIP2EXE moves and PKZIPFIX writes.
TEST_F(ArchiveRepair, Zip64EndRecords) {
  if (!HostTool("/usr/bin/unzip")) GTEST_SKIP() << "Info-ZIP unzip is not installed";
  // Above 65535, the largest count the 16-bit field of the plain end record can hold.
  constexpr int kMembers = 70000;
  {
    int error = 0;
    zip_t* zip = zip_open((c_ / "MANY.ZIP").c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(zip, nullptr);
    // libzip reads the buffer only in zip_close and does not copy it, so the byte must outlive the
    // loop; the 0 passed as the last argument of zip_source_buffer keeps libzip from freeing it.
    static const char kByte = 'm';
    for (int i = 0; i < kMembers; ++i) {
      zip_source_t* source = zip_source_buffer(zip, &kByte, 1, 0);
      const zip_int64_t index = zip_file_add(zip, ("m" + std::to_string(i)).c_str(), source, 0);
      zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    ASSERT_EQ(zip_close(zip), 0);
  }
  // Makes sure the archive really has a ZIP64 end record, without which the rest would test
  // nothing new.
  ASSERT_NE(Contents(c_ / "MANY.ZIP").find(std::string("PK\x06\x06", 4)), std::string::npos) << "ZIP64";
  ASSERT_EQ(Run("ZIP2EXE MANY"), 0) << Screen();
  EXPECT_EQ(RunHost("/usr/bin/unzip -tq '" + (c_ / "MANY.EXE").string() + "'"), 0);

  std::string cut = Contents(c_ / "MANY.ZIP");
  // The 100 bytes kept hold at most two whole central headers, so the count of 70000 can come only
  // from the local headers.
  cut.resize(cut.find(std::string("PK\x01\x02", 4)) + 100);
  Touch(c_ / "CUT.ZIP", cut);
  ASSERT_EQ(Run("PKZIPFIX CUT"), 0);
  EXPECT_NE(Screen().find("70000 member(s) recovered"), std::string::npos) << Screen();
  EXPECT_EQ(RunHost("/usr/bin/unzip -tq '" + (c_ / "PKFIXED.ZIP").string() + "'"), 0);
  ASSERT_EQ(Run("PKUNZIP PKFIXED -v"), 0);
  // The leading blank keeps a longer number that ends in 70000 from matching.
  EXPECT_NE(Screen().find(" 70000"), std::string::npos) << Screen();
}

}  // namespace
}  // namespace machine::testing
