// The archive tools: archives they write read back byte for byte and by other tools, the options, and
// hostile members that must write nothing outside the destination.
#include "machine/tools/archive_tools.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <zip.h>

#include <cstdio>
#include <cstdlib>

#include "machine/host/screen.h"
#include "machine/tests/dos_fixture.h"

namespace machine::testing {
namespace {

bool HostTool(const char* path) {
  return access(path, X_OK) == 0;
}

// Runs a host tool on fixed arguments (no user input in them) and gives its exit code.
int RunHost(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str());
}

class ArchiveTools : public DosTest {
 protected:
  ArchiveTools() {
    c_ = Map('C', "c");
    dos_.SelectDrive(2);
    RegisterArchiveTools(pc_.loader());
  }
  int Run(const std::string& command) { return pc_.loader().Exec(command); }
  std::string Screen() { return ScreenText(pc_); }

  // Writes an archive on the host with the members given (name, contents), a link when `link` names one.
  static void MakeArchive(const fs::path& file,
                          const std::vector<std::pair<std::string, std::string>>& members,
                          const std::string& link = "") {
    int error = 0;
    zip_t* zip = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(zip, nullptr);
    for (const auto& [name, contents] : members) {
      zip_source_t* source = zip_source_buffer(zip, contents.data(), contents.size(), 0);
      ASSERT_GE(zip_file_add(zip, name.c_str(), source, 0), 0) << name;
    }
    if (!link.empty()) {
      static const char kTarget[] = "/etc/passwd";
      zip_source_t* source = zip_source_buffer(zip, kTarget, sizeof kTarget - 1, 0);
      const zip_int64_t index = zip_file_add(zip, link.c_str(), source, 0);
      ASSERT_GE(index, 0);
      zip_file_set_external_attributes(zip, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                       (0120777u) << 16);
    }
    ASSERT_EQ(zip_close(zip), 0);
  }
  fs::path c_;
};

TEST_F(ArchiveTools, ArchiveFromListReadsBackByteForByte) {
  std::string binary;
  for (int i = 0; i < 70000; ++i) binary += static_cast<char>(i * 7 % 256);
  Touch(c_ / "WORK" / "README.TXT", "read me\r\n");
  Touch(c_ / "WORK" / "data.bin", binary);
  Touch(c_ / "WORK" / "Long Name Report.doc", "long");
  Touch(c_ / "WORK" / "EMPTY.TXT", "");
  fs::create_directories(c_ / "BACKUP");
  fs::create_directories(c_ / "DEST");
  const std::string alias = [&] {
    for (const std::string& name : Names("C:\\WORK\\*.DOC", 0)) return name;
    return std::string();
  }();
  Touch(c_ / "ZIPLIST.DAT",
        "C:\\WORK\\README.TXT\r\nC:\\WORK\\DATA.BIN\r\nC:\\WORK\\EMPTY.TXT\r\nC:\\WORK\\" + alias + "\r\n");
  ASSERT_EQ(Run("PKZIP -a C:\\BACKUP\\SAVE @ZIPLIST.DAT"), 0) << Screen();
  EXPECT_NE(Screen().find("Adding: Long Name Report.doc"), std::string::npos) << Screen();
  EXPECT_NE(Screen().find("4 file(s) stored in C:\\BACKUP\\SAVE.ZIP"), std::string::npos) << Screen();
  ASSERT_TRUE(fs::exists(c_ / "BACKUP" / "SAVE.ZIP"));
  if (HostTool("/usr/bin/unzip")) {
    EXPECT_EQ(RunHost("/usr/bin/unzip -t '" + (c_ / "BACKUP" / "SAVE.ZIP").string() + "'"), 0);
  }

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
  EXPECT_LT(screen.rfind("data.bin"), screen.rfind("README.TXT")) << "sorted by name, case ignored";
  EXPECT_NE(screen.find("70000"), std::string::npos) << screen;
}

TEST_F(ArchiveTools, ReadsArchiveOfInfoZip) {
  if (!HostTool("/usr/bin/zip")) GTEST_SKIP() << "Info-ZIP zip is not installed";
  Touch(c_ / "SRC" / "DOCS" / "LONGNAME.TXT", "in a folder\n");
  Touch(c_ / "SRC" / "TOP.TXT", std::string(5000, 'x'));
  ASSERT_EQ(RunHost("cd '" + (c_ / "SRC").string() + "' && /usr/bin/zip -r ../IZ.ZIP DOCS TOP.TXT"), 0);
  fs::create_directories(c_ / "OUT");
  ASSERT_EQ(Run("PKUNZIP C:\\IZ C:\\OUT\\ DOCS/LONGNAME.TXT -e -d"), 0) << Screen();
  EXPECT_EQ(Contents(c_ / "OUT" / "DOCS" / "LONGNAME.TXT"), "in a folder\n");
  EXPECT_FALSE(fs::exists(c_ / "OUT" / "TOP.TXT")) << "only the member named";
  ASSERT_EQ(Run("PKUNZIP C:\\IZ C:\\OUT\\"), 0) << Screen();
  EXPECT_EQ(Contents(c_ / "OUT" / "TOP.TXT"), std::string(5000, 'x'));
  EXPECT_EQ(Contents(c_ / "OUT" / "LONGNAME.TXT"), "in a folder\n") << "without -d: no folders";
}

TEST_F(ArchiveTools, HostileMembersWriteNothingOutsideDestination) {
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
  EXPECT_NE(Run("PKUNZIP C:\\EVIL.ZIP D:\\ -e -o -d"), 0);
  const std::string screen = Screen();
  for (const char* line : {"Skipping: ../../EVIL.TXT has a \"..\" part", "Skipping: SUB/../../UP.TXT has a",
                           "Skipping: CON is a device name", "Skipping: DIR/NUL.TXT is a device name",
                           "Skipping: LINK.TXT is a link"}) {
    EXPECT_NE(screen.find(line), std::string::npos) << line << "\n" << screen;
  }
  EXPECT_EQ(Contents(d / "GOOD.TXT"), "good");
  EXPECT_EQ(Contents(d / "ABS.TXT"), "abs");
  EXPECT_EQ(Contents(d / "X.TXT"), "x");
  EXPECT_FALSE(fs::exists(d / "LINK.TXT"));
  EXPECT_FALSE(fs::is_symlink(d / "LINK.TXT"));
  std::vector<std::string> outside;
  for (const auto& entry : fs::recursive_directory_iterator(temp_)) {
    const std::string path = entry.path().string();
    if (!path.starts_with(d.string()) && !path.starts_with(c_.string()) && entry.path() != d.parent_path()) {
      outside.push_back(path);
    }
  }
  EXPECT_TRUE(outside.empty()) << outside.front();
}

TEST_F(ArchiveTools, UpdateFreshenDeleteAndMove) {
  Touch(c_ / "A.TXT", "a1");
  Touch(c_ / "B.TXT", "b1");
  ASSERT_EQ(Run("PKZIP ARC A.TXT"), 0) << Screen();
  fs::last_write_time(c_ / "A.TXT", fs::last_write_time(c_ / "A.TXT") - std::chrono::hours(48));
  ASSERT_EQ(Run("PKZIP -a ARC A.TXT"), 0);
  struct Case {
    const char* command;
    const char* listed;   // members after the command, in -vn order
    const char* missing;  // a member that must not be there
  };
  const Case cases[] = {
      {"PKZIP -f ARC *.TXT", "A.TXT", "B.TXT"},  // B is not in the archive: freshen leaves it out
      {"PKZIP -u ARC *.TXT", "B.TXT", ""},       // new B goes in
      {"PKZIP -d ARC B.*", "A.TXT", "B.TXT"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Run(c.command), 0) << c.command << Screen();
    ASSERT_EQ(Run("PKUNZIP ARC -vn"), 0);
    const std::string all = Screen();
    const std::string screen = all.substr(all.rfind("Length"));
    EXPECT_NE(screen.find(c.listed), std::string::npos) << c.command << "\n" << screen;
    if (*c.missing) {
      EXPECT_EQ(screen.find(c.missing), std::string::npos) << c.command << "\n" << screen;
    }
  }
  // Freshen: A.TXT newer than its member replaces it.
  Touch(c_ / "A.TXT", "a2");
  ASSERT_EQ(Run("PKZIP -f ARC A.TXT"), 0);
  ASSERT_EQ(Run("PKUNZIP ARC C:\\ -o"), 0);
  EXPECT_EQ(Contents(c_ / "A.TXT"), "a2");
  // Move: the file goes once stored.
  ASSERT_EQ(Run("PKZIP -m ARC B.TXT"), 0);
  EXPECT_FALSE(fs::exists(c_ / "B.TXT"));
  ASSERT_EQ(Run("PKUNZIP ARC C:\\ B.TXT"), 0);
  EXPECT_EQ(Contents(c_ / "B.TXT"), "b1");
}

TEST_F(ArchiveTools, BadCommandsChangeNothing) {
  Touch(c_ / "A.TXT", "a");
  ASSERT_EQ(Run("PKZIP ARC A.TXT"), 0);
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
  EXPECT_EQ(Contents(c_ / "NOTZIP.ZIP"), "this is no archive at all, only text");
}

// End records that lie about the directory: the reader must refuse them rather than read past the end.
TEST_F(ArchiveTools, ReaderTrustsNothingInTheEndRecord) {
  MakeArchive(c_ / "THREE.ZIP", {{"A.TXT", "a"}, {"B.TXT", "b"}, {"C.TXT", "c"}});
  const std::string three = Contents(c_ / "THREE.ZIP");
  const size_t end = three.rfind("PK\x05\x06");
  ASSERT_NE(end, std::string::npos);
  const auto patched = [&](size_t offset, std::string bytes) {
    std::string archive = three;
    archive.replace(end + offset, bytes.size(), bytes);
    return archive;
  };
  std::string comment = three;
  comment.replace(end + 20, 2, std::string("\xD0\x07", 2));
  comment += std::string(2000, 'c');
  struct Case {
    const char* name;
    std::string bytes;
    bool readable;
    const char* listed;
  };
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
      EXPECT_NE(all.rfind(std::string(c.name) + " is not a readable ZIP archive"), std::string::npos) << all;
    }
  }
}

TEST_F(ArchiveTools, DamagedMemberFailsTest) {
  MakeArchive(c_ / "BAD.ZIP", {{"DATA.TXT", std::string(1000, 'q')}});
  std::string bytes = Contents(c_ / "BAD.ZIP");
  const size_t at = bytes.find("DATA.TXT") + 8;  // the stored or deflated data after the local name
  bytes[at + 2] = static_cast<char>(bytes[at + 2] ^ 0x55);
  Touch(c_ / "BAD.ZIP", bytes);
  EXPECT_NE(Run("PKUNZIP BAD -t"), 0);
  EXPECT_NE(Screen().find("DATA.TXT  damaged"), std::string::npos) << Screen();
  EXPECT_NE(Run("PKUNZIP BAD C:\\ -o"), 0);
  EXPECT_FALSE(fs::exists(c_ / "DATA.TXT"));
}

}  // namespace
}  // namespace machine::testing
