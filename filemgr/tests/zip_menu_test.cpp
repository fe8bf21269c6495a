// The archive menu of the file list run headless as a user would, on real archives: the directory
// reader on sound and lying archives, the member picker, ZIP Up, Un ZIP with the archive tools, the
// option files and the refusals (options that are not options, a program that is not an archive).
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <optional>

#include "filemgr/tests/orba08_fixture.h"
#include "filemgr/zip_ask.h"
#include "filemgr/zip_directory.h"
#include "machine/host/screen.h"
#include "machine/shell/more.h"
#include "machine/tools/archive_tools.h"

namespace orba08_test {
namespace {

// ---- Archives written here, sound or lying ----

std::string Le16(uint32_t v) {
  // Low byte first, as ZIP stores its numbers: 0x1234 gives the bytes 34 12. Bits above the
  // sixteenth are dropped, so a value over 65,535 wraps. The braces build a string of exactly two
  // characters, which keeps zero bytes that a C string would end at.
  return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF)};
}
// The low half goes out before the high half, so 0x12345678 gives the bytes 78 56 34 12.
std::string Le32(uint32_t v) {
  return Le16(v & 0xFFFF) + Le16(v >> 16);
}

// The checksum ZIP headers carry, worked out bit by bit without a table: it starts with all bits
// set, shifts right and is inverted at the end. Empty data gives 0. Tools that check members while
// extracting compare it, so archives meant to be sound need the true value.
uint32_t Crc32(const std::string& data) {
  uint32_t crc = 0xFFFFFFFF;
  for (const char c : data) {
    // Without the cast a byte such as 0x90 could be sign-extended and flip the upper 24 bits of
    // the checksum as well.
    crc ^= static_cast<unsigned char>(c);
    for (int k = 0; k < 8; ++k) crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320 : crc >> 1;
  }
  return ~crc;
}

// One file to be stored: the name goes into the archive exactly as written, with forward slashes
// and unchecked, which lets a test store names that climb out of a folder.
struct Member {
  std::string name;
  std::string data;
};

// What the end record says where it lies; nullopt: the truth.
struct Lies {
  // Goes into both count fields of the end record, while the number of headers written stays the
  // true one.
  std::optional<uint16_t> count;
  // Only the number told changes; the directory itself is still written straight after the
  // members.
  std::optional<uint32_t> offset;
};

// A stored ZIP archive of the members, with a comment and the end record's lies.
std::string BuildZip(const std::vector<Member>& members, const std::string& comment = "", Lies lies = {}) {
  // Both parts grow side by side in one pass: local headers with their data, and the central
  // directory, which is appended after them at the end.
  std::string local, central;
  for (const Member& m : members) {
    const uint32_t crc = Crc32(m.data);
    const auto size = static_cast<uint32_t>(m.data.size());
    const auto nameLength = static_cast<uint32_t>(m.name.size());
    // The 26 bytes that a local and a central header share. The size appears twice, as compressed
    // and as original size, because stored data has the same length in both.
    const std::string common = Le16(20) + Le16(0) + Le16(0) + Le16(0) + Le16(0x21) + Le32(crc) + Le32(size) +
                               Le32(size) + Le16(nameLength) + Le16(0);
    // Must come before the append to `local`, whose size at this moment is the offset of this
    // member's local header. With kThree the first offset is 0 and the second 61: a 30-byte
    // header, a 17-character name and 14 bytes of data.
    central += "PK\x01\x02" + Le16(20) + common + Le16(0) + Le16(0) + Le16(0) + Le32(0) +
               Le32(static_cast<uint32_t>(local.size())) + m.name;
    local += "PK\x03\x04" + common + m.name + m.data;
  }
  const auto count = static_cast<uint16_t>(members.size());
  const uint16_t told = lies.count.value_or(count);
  // The end record is 22 bytes plus the comment. Its comment length is a 16-bit field, so a
  // comment may be at most 65,535 bytes long before the length wraps.
  return local + central + "PK\x05\x06" + Le16(0) + Le16(0) + Le16(told) + Le16(told) +
         Le32(static_cast<uint32_t>(central.size())) +
         Le32(lies.offset.value_or(static_cast<uint32_t>(local.size()))) +
         Le16(static_cast<uint32_t>(comment.size())) + comment;
}

// Two members in a subdirectory and one at the top, of 14, 7 and 5 bytes. The first name has 17
// characters, more than the picker shows, so a test can tell the name drawn from the name passed
// on. Many expectations below repeat these names in this order.
const std::vector<Member> kThree = {
    {"DOCS/LONGNAME.TXT", "the long one\r\n"},
    {"DOCS/OTHER.TXT", "other\r\n"},
    {"TOP.TXT", "top\r\n"},
};

// Tests that need a tool of the host ask here first and skip, or leave out one check, where it is
// not installed.
bool HostTool(const char* path) {
  return access(path, X_OK) == 0;
}

// Runs a host tool on fixed arguments of the test's own and gives its exit code.
int RunHost(const std::string& command) {
  // The redirection is added at the end of the line, so in "cd X && zip ..." it silences the zip.
  // Callers compare the result only with 0, which means success.
  return std::system((command + " >/dev/null 2>&1").c_str());
}

// ---- Scenarios ----

// Keys from the file list of C:'s root: every file tagged, the archive menu, the command at `entry`
// (1: ZIP Up, 2: Un ZIP (All), 3: Un ZIP (Tag), 4: ZIP To EXE, 5: View ZIP, 6: Test ZIP, 7: Fix ZIP).
std::string TagAllAndPick(int entry) {
  // The cursor of a freshly opened menu is on entry 1, so entry n takes n - 1 presses of Down: two
  // for Un ZIP (Tag). Since every file in the root gets tagged, a test controls what a command
  // works on by what it writes there.
  std::string keys = kRootOfC + "key +\nkey Z\n";
  for (int i = 1; i < entry; ++i) keys += "key Down\n";
  return keys + "key Enter\n";
}
// The destination D:'s root.
const std::string kToRootOfD = PickDrive(4) + "key Enter\n";

// Adds to the scenario the archive tools, MORE and a drive D: to extract to. A test writes files
// to C:, may replace a tool through Capture, plays a key script with Run, and then looks at the
// recorded command lines, the screen or the host's folders. Without Capture the registered tools
// do the work on real files.
class ZipMenuTest : public Orba08Scenario {
 protected:
  ZipMenuTest() {
    machine::RegisterArchiveTools(pc.loader());
    machine::RegisterMore(pc.loader());
    d = MapDrive('D');
    // The file of noted texts lies beside the root folder, not in it, so it never turns up in the
    // list of C: where "key +" would tag it.
    extraFolders.push_back(root.string() + "-texts");
  }

  // Replaces the program `name` with one that notes its command tail and the list file it would read.
  void Capture(const std::string& name) {
    // Each run adds one entry to both vectors, so the same index belongs to the same run. The list
    // file has to be read here, during the run, because the tests expect it to be gone once the
    // command is over. The tail is joined on as it comes, with its leading blank.
    pc.loader().Register(name, [this, name](machine::Pc&, const std::string& tail) {
      ran.push_back(name + tail);
      listAtRun.push_back(HostFileExists("ORBA/ZIPLIST.DAT") ? ReadHostFile("ORBA/ZIPLIST.DAT") : "");
      return 0;
    });
  }

  // The text screen as the last text-screen command left it: 25 rows, blanks at the ends removed.
  std::string TextScreen() {
    std::string text;
    for (int row = 0; row < machine::screen::kTextRows; ++row) {
      std::string line;
      // A cell takes two bytes, the character first, hence the factor 2 that steps over the
      // attributes.
      for (int column = 0; column < machine::screen::kTextColumns; ++column)
        line += static_cast<char>(pc.memory().Read8(machine::screen::kTextMemory + 2 * (row * 80 + column)));
      // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the row becomes an
      // empty line.
      text += line.substr(0, line.find_last_not_of(' ') + 1) + "\n";
    }
    return text;
  }

  // Script lines that note the texts drawn so far, and the texts it noted last.
  std::string NoteTexts() { return "wait 50\ntext " + (root.string() + "-texts") + "\n"; }
  std::string NotedTexts() {
    // A file that was never written reads as an empty string, so a check that some text is absent
    // would also pass if nothing had been noted.
    std::ifstream in(root.string() + "-texts", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // The host folder behind drive D:, where tests look for what was extracted.
  std::filesystem::path d;
  // Command lines of captured programs in the order they ran. Tests that call Run more than once
  // clear it in between.
  std::vector<std::string> ran;
  // The list file's contents at each run in `ran`, or an empty string where there was none.
  std::vector<std::string> listAtRun;
};

// ---- The directory reader ----

TEST_F(ZipMenuTest, TheReaderTrustsNothingInTheArchive) {
  std::string noEnd = BuildZip(kThree);
  // 22 bytes is the whole end record when the comment is empty, so the members and the directory
  // stay intact.
  noEnd.resize(noEnd.size() - 22);
  std::string wrongFirstHeader = BuildZip(kThree);
  // The first match is the first central header, since local headers carry a different signature
  // and no member holds this one.
  wrongFirstHeader[wrongFirstHeader.find("PK\x01\x02")] = 'X';
  std::string nameRunsOut = BuildZip(kThree);
  const size_t third = nameRunsOut.rfind("PK\x01\x02");
  // Bytes 28 and 29 of a central header hold the name length, here made 65,535. The search from
  // the back found the third header, so the two before it are still expected to be listed.
  nameRunsOut[third + 28] = nameRunsOut[third + 29] = '\xFF';
  const std::string sound = BuildZip(kThree);
  struct Case {
    const char* what;
    std::string bytes;
    bool readable;
    std::vector<std::string> names;
  };
  // Where the directory can still be found the reader must give what it can; elsewhere it must
  // fail with no names. An offset of 3 looks just like a stub in front: the members take 154
  // bytes, so the directory seems to lie 151 bytes later than told, as it lies 5,000 bytes later
  // behind the stub. The long comment is 4 + 65,531 = 65,535 bytes, so the true end record starts
  // 65,557 bytes before the end, and a search from the back meets the false signature first.
  const Case cases[] = {
      {"an empty 22-byte archive", BuildZip({}), true, {}},
      {"three members", sound, true, {"DOCS/LONGNAME.TXT", "DOCS/OTHER.TXT", "TOP.TXT"}},
      {"a 2,000-byte comment",
       BuildZip(kThree, std::string(2000, 'c')),
       true,
       {"DOCS/LONGNAME.TXT", "DOCS/OTHER.TXT", "TOP.TXT"}},
      {"a full-length comment holding a false end record",
       BuildZip(kThree, "PK\x05\x06" + std::string(65531, 'c')),
       true,
       {"DOCS/LONGNAME.TXT", "DOCS/OTHER.TXT", "TOP.TXT"}},
      {"a count of 10 with 3 headers",
       BuildZip(kThree, "", {.count = 10}),
       true,
       {"DOCS/LONGNAME.TXT", "DOCS/OTHER.TXT", "TOP.TXT"}},
      {"a count of 2 with 3 headers",
       BuildZip(kThree, "", {.count = 2}),
       true,
       {"DOCS/LONGNAME.TXT", "DOCS/OTHER.TXT"}},
      {"a directory offset past the end", BuildZip(kThree, "", {.offset = 1000000}), false, {}},
      {"a directory offset into the members",
       BuildZip(kThree, "", {.offset = 3}),
       true,
       {"DOCS/LONGNAME.TXT", "DOCS/OTHER.TXT", "TOP.TXT"}},
      {"behind a stub, offsets from the archive's start",
       std::string(5000, 'M') + sound,
       true,
       {"DOCS/LONGNAME.TXT", "DOCS/OTHER.TXT", "TOP.TXT"}},
      {"no end record", noEnd, false, {}},
      {"a first header without its signature", wrongFirstHeader, false, {}},
      {"a name running past the end of the file", nameRunsOut, true, {"DOCS/LONGNAME.TXT", "DOCS/OTHER.TXT"}},
      {"three bytes", "PK\x05", false, {}},
      {"an empty file", "", false, {}},
  };
  for (const Case& c : cases) {
    WriteHostFile("T.ZIP", c.bytes);
    // Fresh for each case, so that names from the case before cannot pass for this one's.
    std::vector<ZipMember> members;
    EXPECT_EQ(ReadZipDirectory(prog, "C:\\T.ZIP", members), c.readable) << c.what;
    std::vector<std::string> names;
    for (const ZipMember& m : members) names.push_back(m.name);
    EXPECT_EQ(names, c.names) << c.what;
  }
  std::vector<ZipMember> members;
  EXPECT_FALSE(ReadZipDirectory(prog, "C:\\MISSING.ZIP", members));
}

TEST_F(ZipMenuTest, TheReaderGivesSizesOfAnInfoZipArchive) {
  if (!HostTool("/usr/bin/zip")) GTEST_SKIP() << "Info-ZIP zip is not installed";
  // 70,000 does not fit in 16 bits, so a reader that took only the low half of the size would give
  // 4,464.
  WriteHostFile("SRC/DOCS/LONGNAME.TXT", std::string(70000, 'x'));
  WriteHostFile("SRC/TOP.TXT", "top");
  // With -z zip reads an archive comment from its input; /dev/null ends that at once instead of
  // leaving the test waiting. With -r the folder DOCS gets an entry of its own, which makes three
  // members out of two files.
  ASSERT_EQ(RunHost("cd '" + HostFile("SRC").string() +
                    "' && /usr/bin/zip -r -z ../IZ.ZIP DOCS TOP.TXT < /dev/null"),
            0);
  std::vector<ZipMember> members;
  ASSERT_TRUE(ReadZipDirectory(prog, "C:\\IZ.ZIP", members));
  ASSERT_EQ(members.size(), 3u);
  EXPECT_EQ(members[0].name, "DOCS/");
  EXPECT_EQ(members[1].name, "DOCS/LONGNAME.TXT");
  EXPECT_EQ(members[1].size, 70000u);
  EXPECT_EQ(members[2].size, 3u);
}

// ---- The member picker and Un ZIP ----

TEST_F(ZipMenuTest, UWithNothingTaggedListsEveryMemberWhole) {
  WriteHostFile("IZ.ZIP", BuildZip(kThree));
  Capture("PKUNZIP.EXE");
  Run(TagAllAndPick(3) + "key U\n" + NoteTexts() + "key Enter\n" + kToRootOfD + kLeave);
  // The picker cuts the 17-character name to 12 for display only; the list file below must still
  // hold it whole, or the extractor would not find the member.
  EXPECT_NE(NotedTexts().find(" DOCS/LONGNAM 14      \n"), std::string::npos)
      << "the first 12 characters, the size";
  EXPECT_NE(NotedTexts().find(" IZ.ZIP\n"), std::string::npos);
  ASSERT_EQ(ran.size(), 1u);
  // The order is archive, destination, list file, options. The list is named without a path, so
  // the tool has to run where the list was written.
  EXPECT_EQ(ran[0], "PKUNZIP.EXE C:\\IZ.ZIP D:\\ @ZIPLIST.DAT -e -o -d");
  EXPECT_EQ(listAtRun[0], "DOCS/LONGNAME.TXT\r\nDOCS/OTHER.TXT\r\nTOP.TXT\r\n");
  EXPECT_FALSE(HostFileExists("ORBA/ZIPLIST.DAT"));
}

TEST_F(ZipMenuTest, APickedMemberInASubdirectoryIsExtracted) {
  if (!HostTool("/usr/bin/zip")) GTEST_SKIP() << "Info-ZIP zip is not installed";
  for (const Member& m : kThree) WriteHostFile("SRC/" + m.name, m.data);
  // -D leaves out the entry for the folder DOCS, so the first row of the picker is LONGNAME.TXT,
  // the one the keys tag.
  ASSERT_EQ(RunHost("cd '" + HostFile("SRC").string() +
                    "' && /usr/bin/zip -D ../IZ.ZIP DOCS/LONGNAME.TXT DOCS/OTHER.TXT TOP.TXT"),
            0);
  // From here on the member's text exists only inside the archive.
  std::filesystem::remove_all(HostFile("SRC"));
  // The first member tagged (the cursor moves on), then Un-Zip.
  Run(TagAllAndPick(3) + "key Enter\nkey U\nkey Enter\n" + kToRootOfD + "wait 20\n" + kLeave);
  ASSERT_TRUE(std::filesystem::exists(d / "DOCS/LONGNAME.TXT")) << TextScreen();
  std::ifstream in(d / "DOCS/LONGNAME.TXT", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the long one\r\n");
  EXPECT_FALSE(std::filesystem::exists(d / "DOCS/OTHER.TXT"));
  EXPECT_FALSE(std::filesystem::exists(d / "TOP.TXT"));
  EXPECT_FALSE(HostFileExists("ORBA/ZIPLIST.DAT"));
  // The options accepted in the panel are kept for next time, even though nobody changed them.
  EXPECT_EQ(ReadHostFile("ORBA/UNZIP.OPT"), "-e -o -d\r\n");
}

TEST_F(ZipMenuTest, HostileNamesPickedStayInsideTheDestination) {
  // Two levels down, so that names that climb would still land in folders the test can look into:
  // "../../EVIL.TXT" would end in D:'s root and "SUB/../../UP.TXT" in D:\ONE.
  const std::filesystem::path deep = d / "ONE" / "TWO";
  std::filesystem::create_directories(deep);
  WriteHostFile("EVIL.ZIP", BuildZip({{"../../EVIL.TXT", "evil"},
                                      {"/ABS.TXT", "abs"},
                                      {"C:X.TXT", "x"},
                                      {"SUB/../../UP.TXT", "up"},
                                      {"GOOD.TXT", "good"}}));
  // Every member listed (U with nothing tagged), extracted into D:\ONE\TWO.
  Run(TagAllAndPick(3) + "key U\nkey Enter\n" + PickDrive(4) + "key Down\nkey Down\nkey Enter\nwait 20\n" +
      kLeave);
  // The harmless member must still come out; otherwise a tool that extracted nothing at all would
  // pass the checks below.
  EXPECT_TRUE(std::filesystem::exists(deep / "GOOD.TXT")) << TextScreen();
  for (const std::filesystem::path& outside : {d / "EVIL.TXT", d / "ONE" / "EVIL.TXT", d / "UP.TXT",
                                               d / "ONE" / "UP.TXT", root / "ABS.TXT", root / "X.TXT"})
    EXPECT_FALSE(std::filesystem::exists(outside)) << outside;
  const auto countFiles = [](const std::filesystem::path& folder) {
    size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
      files += entry.is_regular_file() ? 1 : 0;
    return files;
  };
  // The destination is part of D:, so the counts are equal only if no file lies elsewhere on that
  // drive. This also catches names the list above does not foresee; files on C: are covered only
  // by that list.
  EXPECT_EQ(countFiles(d), countFiles(deep)) << "nothing beside the destination";
}

TEST_F(ZipMenuTest, ThePickerTagsAndCancels) {
  std::vector<Member> twenty;
  // Twenty rows are enough to make the picker scroll, which End, PgDn and Home need to have an
  // effect.
  for (int i = 1; i <= 20; ++i) twenty.push_back({"M" + std::to_string(i) + ".TXT", "m"});
  Capture("PKUNZIP.EXE");
  struct Case {
    const std::vector<Member>& members;
    const char* keys;
    std::optional<std::string> list;  // nullopt: nothing ran
  };
  // Enter toggles the tag and moves on, so "+" followed by Enter leaves all but the first member.
  // The last case tags M20 before M1 and still expects M1 first: the list follows the archive's
  // order, not the order of tagging.
  const Case cases[] = {
      {kThree, "key Down\nkey Enter\nkey U\n", "DOCS/OTHER.TXT\r\n"},
      {kThree, "key +\nkey Enter\nkey U\n", "DOCS/OTHER.TXT\r\nTOP.TXT\r\n"},
      {kThree, "key +\nkey -\nkey Down\nkey Down\nkey Enter\nkey U\n", "TOP.TXT\r\n"},
      // Three members do not scroll: End does nothing.
      {kThree, "key End\nkey Enter\nkey U\n", "DOCS/LONGNAME.TXT\r\n"},
      {kThree, "key Esc\n", std::nullopt},
      // The second row clicked, then the Un-Zip button.
      {kThree, "wait 5\npress 300 130\nwait 1\nrelease\nwait 2\nclick 460 110\n", "DOCS/OTHER.TXT\r\n"},
      {kThree, "wait 5\nclick 450 85\nwait 2\nclick 185 85\n", std::nullopt},
      {twenty, "key End\nkey Enter\nkey U\n", "M20.TXT\r\n"},
      {twenty, "key PgDn\nkey Enter\nkey Home\nkey Enter\nkey U\n", "M1.TXT\r\nM20.TXT\r\n"},
  };
  for (const Case& c : cases) {
    WriteHostFile("IZ.ZIP", BuildZip(c.members));
    // Both vectors are emptied together, because entry 0 of each is read below as belonging to
    // this case's run.
    ran.clear();
    listAtRun.clear();
    // After Esc no options panel follows: the next key goes to the list.
    Run(TagAllAndPick(3) + c.keys + (c.list ? "key Enter\n" + kToRootOfD : "") + kLeave);
    if (!c.list) {
      EXPECT_TRUE(ran.empty()) << c.keys;
      continue;
    }
    ASSERT_EQ(ran.size(), 1u) << c.keys;
    EXPECT_EQ(listAtRun[0], *c.list) << c.keys;
  }
}

TEST_F(ZipMenuTest, AnArchiveWithNothingToPickIsExtractedWhole) {
  Capture("PKUNZIP.EXE");
  // A directory that cannot be reached, a sound archive without members and a file that is no
  // archive all take the same path: a message instead of the picker, then the extraction without a
  // list.
  const std::pair<const char*, std::string> archives[] = {
      {"a directory offset past the end", BuildZip(kThree, "", {.offset = 1000000})},
      {"an empty 22-byte archive", BuildZip({})},
      {"no end record", std::string(5000, 'x')},
  };
  for (const auto& [what, bytes] : archives) {
    ran.clear();
    // A list left behind by an earlier run must not pick members.
    WriteHostFile("ORBA/ZIPLIST.DAT", "STALE.TXT\r\n");
    WriteHostFile("BAD.ZIP", bytes);
    Run(TagAllAndPick(3) + NoteTexts() + "key Enter\n" + kToRootOfD + kLeave);
    EXPECT_NE(NotedTexts().find(" ZIP signature cannot be found !!\n"), std::string::npos) << what;
    ASSERT_EQ(ran.size(), 1u) << what;
    // No @ZIPLIST.DAT in the command, although a stale list lies on the disk: the old file must
    // not decide what is extracted.
    EXPECT_EQ(ran[0], "PKUNZIP.EXE C:\\BAD.ZIP D:\\ -e -o -d") << what;
  }
}

TEST_F(ZipMenuTest, AListThatCannotBeWrittenExtractsNothing) {
  WriteHostFile("IZ.ZIP", BuildZip(kThree));
  // A folder of that name keeps the list from being opened for writing, whatever rights the test
  // runs with.
  std::filesystem::create_directories(HostFile("ORBA/ZIPLIST.DAT"));
  Capture("PKUNZIP.EXE");
  Run(TagAllAndPick(3) + "key Enter\nkey U\n" + kLeave);
  EXPECT_TRUE(ran.empty()) << "not every member in place of the one picked";
}

TEST_F(ZipMenuTest, TwoTaggedArchivesAreExtractedWholeWithoutThePicker) {
  WriteHostFile("A.ZIP", BuildZip(kThree));
  WriteHostFile("B.ZIP", BuildZip(kThree));
  Capture("PKUNZIP.EXE");
  Run(TagAllAndPick(3) + NoteTexts() + "key Enter\n" + kToRootOfD + kLeave);
  EXPECT_EQ(NotedTexts().find("DOCS/LONGNAM"), std::string::npos);
  // One run for each archive, in the order of the file list, with the options and the destination
  // asked only once for both.
  ASSERT_EQ(ran.size(), 2u);
  EXPECT_EQ(ran[0], "PKUNZIP.EXE C:\\A.ZIP D:\\ -e -o -d");
  EXPECT_EQ(ran[1], "PKUNZIP.EXE C:\\B.ZIP D:\\ -e -o -d");
}

TEST_F(ZipMenuTest, OnlyAProgramHoldingAnArchiveRunsAsItsExtractor) {
  // Starts like a program but holds no end record; SFX.EXE differs only in the archive appended to
  // it, so that alone must decide which one runs.
  WriteHostFile("FAKE.EXE", "MZ" + std::string(3000, '\x90'));
  WriteHostFile("SFX.EXE", "MZ" + std::string(3000, '\x90') + BuildZip(kThree));
  Capture("FAKE.EXE");
  Capture("SFX.EXE");
  Run(TagAllAndPick(2) + "key Enter\n" + kToRootOfD + kLeave);
  ASSERT_EQ(ran.size(), 1u);
  // No archive is named, because the program itself is the archive.
  EXPECT_EQ(ran[0], "SFX.EXE D:\\ -e -o -d");
  EXPECT_NE(TextScreen().find("  Un-Zipping: C:\\FAKE.EXE\n  FAKE.EXE  Is not a self-extracting archive."),
            std::string::npos)
      << TextScreen();
}

// ---- ZIP Up ----

TEST_F(ZipMenuTest, ZipUpRunsPkzipOnTheListOfTaggedFiles) {
  WriteHostFile("ONE.TXT", "one");
  WriteHostFile("TWO.TXT", "two");
  std::filesystem::create_directories(d / "BACKUP");
  Capture("PKZIP.EXE");
  // Alt+C clears the name field, the first Enter takes the name and the second the options
  // offered. Down then moves from D:'s root to BACKUP. The name typed in small letters is expected
  // in capitals.
  Run(TagAllAndPick(1) + "key Alt+C\ntype save\nkey Enter\nkey Enter\n" + PickDrive(4) +
      "key Down\nkey Enter\n" + kLeave);
  ASSERT_EQ(ran.size(), 1u);
  EXPECT_EQ(ran[0], "PKZIP.EXE -a D:\\BACKUP\\SAVE @ZIPLIST.DAT");
  // Full paths, so the files are found although the tool does not run in the directory that was
  // listed.
  EXPECT_EQ(listAtRun[0], "C:\\ONE.TXT\r\nC:\\TWO.TXT\r\n");
  EXPECT_EQ(ReadHostFile("ORBA/ZIPUP.OPT"), "-a\r\n");
  EXPECT_FALSE(HostFileExists("ORBA/ZIPLIST.DAT"));

  // The options kept are offered next time.
  WriteHostFile("ORBA/ZIPUP.OPT", "-a -m\r\n");
  ran.clear();
  Run(TagAllAndPick(1) + "key Alt+C\ntype SAVE\nkey Enter\nkey Enter\n" + kToRootOfD + kLeave);
  ASSERT_EQ(ran.size(), 1u);
  // Only Enter was pressed in the options panel, so "-m" can have come from nowhere but the option
  // file.
  EXPECT_EQ(ran[0], "PKZIP.EXE -a -m D:\\SAVE @ZIPLIST.DAT");
}

TEST_F(ZipMenuTest, ZipUpMakesAnArchiveOtherToolsRead) {
  WriteHostFile("ONE.TXT", "one");
  WriteHostFile("TWO.TXT", std::string(5000, 't'));
  Run(TagAllAndPick(1) + "key Alt+C\ntype SAVE\nkey Enter\nkey Enter\n" + kToRootOfD + "wait 20\n" + kLeave);
  // The command names the archive as D:\SAVE; the tool adds the extension.
  ASSERT_TRUE(std::filesystem::exists(d / "SAVE.ZIP"));
  std::vector<ZipMember> members;
  ASSERT_TRUE(ReadZipDirectory(prog, "D:\\SAVE.ZIP", members));
  ASSERT_EQ(members.size(), 2u);
  EXPECT_EQ(members[1].size, 5000u);
  if (HostTool("/usr/bin/unzip")) {
    EXPECT_EQ(RunHost("/usr/bin/unzip -t '" + (d / "SAVE.ZIP").string() + "'"), 0);
  }
}

TEST_F(ZipMenuTest, ABadArchiveNameDoesNothing) {
  WriteHostFile("ONE.TXT", "one");
  Capture("PKZIP.EXE");
  // A blank, a path, a drive and a wildcard: the field wants a bare file name, since the folder is
  // picked separately afterwards.
  for (const char* name : {"A B", "..\\X", "D:X", "?"}) {
    Run(TagAllAndPick(1) + "key Alt+C\ntype " + name + "\nkey Enter\n" + kLeave);
    EXPECT_TRUE(Drawn(std::string(name) + " Is Not A Valid Filename !!")) << name;
  }
  EXPECT_TRUE(ran.empty());
  // The name is refused before the options are asked for, so no option file may appear.
  EXPECT_FALSE(HostFileExists("ORBA/ZIPUP.OPT"));
}

// ---- Options, the other commands and nothing tagged ----

TEST(ZipOptionsTest, OnlyOptionsAreOptions) {
  // Blanks separate words, and each word must start with "-": "-e C:\X" fails on its second word.
  // The characters of redirection and pipes are refused inside a word too, as "-t>OUT" shows. No
  // options at all is allowed, and so is a bare hyphen.
  const std::pair<const char*, bool> cases[] = {
      {"-t", true},      {"", true},          {"-e  -o -d", true}, {"t", false},        {"-t >OUT", false},
      {"-t>OUT", false}, {"-t |MORE", false}, {"-a @LIST", false}, {"-e C:\\X", false}, {"-o <IN.TXT", false},
      {"- -", true},
  };
  for (const auto& [options, accepted] : cases) EXPECT_EQ(AreZipOptions(options), accepted) << options;
}

TEST_F(ZipMenuTest, RefusedOptionsBringTheFieldBack) {
  WriteHostFile("A.ZIP", BuildZip(kThree));
  Capture("PKUNZIP.EXE");
  // Test ZIP: ">" is refused and the field comes back; Esc then leaves without running anything.
  Run(TagAllAndPick(6) + "key End\ntype  >OUT.TXT\nkey Enter\nkey Esc\n" + kLeave);
  EXPECT_TRUE(ran.empty());
  // Refused options must not be kept, or they would be offered again the next time.
  EXPECT_FALSE(HostFileExists("ORBA/TEST.OPT"));
  EXPECT_FALSE(HostFileExists("ORBA/OUT.TXT"));
  // Mended, the same field is taken.
  Run(TagAllAndPick(6) + "key Alt+C\ntype -t -v\nkey Enter\nkey Enter\n" + kLeave);
  ASSERT_EQ(ran.size(), 1u);
  EXPECT_EQ(ran[0], "PKUNZIP.EXE C:\\A.ZIP -t -v");
  EXPECT_EQ(ReadHostFile("ORBA/TEST.OPT"), "-t -v\r\n");
}

TEST_F(ZipMenuTest, TestAndViewWaitForAKeyAfterEachArchive) {
  for (const char* name : {"A.ZIP", "B.ZIP", "C.ZIP"}) WriteHostFile(name, BuildZip(kThree));
  Capture("PKUNZIP.EXE");
  // Enter takes the options once for all three archives; then each archive needs a key of its own
  // before the next one runs.
  Run(TagAllAndPick(6) + "key Enter\nkey Space\nkey Space\nkey Space\n" + kLeave);
  ASSERT_EQ(ran.size(), 3u);
  EXPECT_EQ(ran[2], "PKUNZIP.EXE C:\\C.ZIP -t");
  ran.clear();
  Run(TagAllAndPick(5) + "key Enter\nkey Space\nkey Space\nkey Space\n" + kLeave);
  ASSERT_EQ(ran.size(), 3u);
  EXPECT_EQ(ran[0], "PKUNZIP.EXE C:\\A.ZIP -vn");
  EXPECT_NE(TextScreen().find("  Viewing: C:\\C.ZIP"), std::string::npos);
  EXPECT_NE(TextScreen().find("Press <ANY-KEY> To Continue."), std::string::npos);
}

TEST_F(ZipMenuTest, ToExeAndFixRunInTheListedDirectory) {
  std::filesystem::create_directories(root / "ARC");
  WriteHostFile("ARC/A.ZIP", BuildZip(kThree));
  // Sorted between the two archives, so stopping at this file shows in C.ZIP being left alone.
  WriteHostFile("ARC/B.TXT", "b");
  WriteHostFile("ARC/C.ZIP", BuildZip(kThree));
  Program scanner(pc, FileManagerProfile());
  // ARC has only just been made, and the keys below pick it from the tree, so the tree image is
  // brought up to date first.
  UpdateDirectoryTreeImage(scanner);
  Capture("ZIP2EXE.EXE");
  std::string place;
  // Captures locals by reference, which holds because every Run that can call it ends within this
  // test. It also notes the current directory during the run, where drive 0 means the current
  // drive.
  pc.loader().Register("PKZIPFIX.EXE", [&](machine::Pc& p, const std::string& tail) {
    ran.push_back("PKZIPFIX.EXE" + tail);
    p.dos().GetCurrentDirectory(0, place);
    return 0;
  });
  // The list of C:\ARC, every file tagged, the archive menu.
  const std::string arcMenu = PickDrive(3) + "key Down\nkey Enter\nkey +\nkey Z\n";
  // ZIP To EXE stops at the first name that is not a ZIP.
  Run(arcMenu + "key Down\nkey Down\nkey Down\nkey Enter\nwait 60\n" + kLeave);
  ASSERT_EQ(ran.size(), 1u);
  // A bare name without a path works only because the tool runs in the listed directory.
  EXPECT_EQ(ran[0], "ZIP2EXE.EXE A.ZIP");
  EXPECT_NE(
      TextScreen().find("  B.TXT  Is not a ZIP file.\n\n  Only ZIP files can be converted to EXE files !!"),
      std::string::npos)
      << TextScreen();
  ran.clear();
  // TagAllAndPick starts from the root's list, so the six steps down to entry 7 are spelled out
  // here.
  std::string sixDown;
  for (int i = 0; i < 6; ++i) sixDown += "key Down\n";
  Run(arcMenu + sixDown + "key Enter\nkey Space\nkey Space\nkey Space\n" + kLeave);
  // Three runs for three tagged files: unlike ZIP To EXE, this command does not stop at B.TXT.
  ASSERT_EQ(ran.size(), 3u);
  EXPECT_EQ(ran[0], "PKZIPFIX.EXE A.ZIP");
  EXPECT_EQ(ran[2], "PKZIPFIX.EXE C.ZIP");
  EXPECT_EQ(place, "ARC");
  std::string current;
  pc.dos().GetCurrentDirectory(0, current);
  EXPECT_EQ(current, "ORBA") << "back where it was";
}

TEST_F(ZipMenuTest, AnArchiveMadeSelfExtractingExtractsItself) {
  WriteHostFile("A.ZIP", BuildZip(kThree));
  // ZIP To EXE on A.ZIP, the only file: A.EXE beside it.
  Run(TagAllAndPick(4) + "wait 20\n" + kLeave);
  // Has to stop the test: without A.EXE the next keys would tag A.ZIP, the first file then, and
  // unpack it in the ordinary way.
  ASSERT_TRUE(HostFileExists("A.EXE"));
  // Un ZIP (All) on A.EXE alone (the first entry): it runs as its own extractor.
  Run(kRootOfC + "key Enter\nkey Z\nkey Down\nkey Enter\nkey Enter\n" + kToRootOfD + "wait 20\n" + kLeave);
  std::ifstream in(d / "DOCS/LONGNAME.TXT", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the long one\r\n") << TextScreen();
  EXPECT_TRUE(std::filesystem::exists(d / "TOP.TXT"));
}

TEST_F(ZipMenuTest, FixZipRepairsIntoANewArchive) {
  std::string damaged = BuildZip(kThree);
  // Cuts everything from the first central header on. The 154 bytes left are the local headers
  // with their data, so the names can be recovered only from those.
  damaged.resize(damaged.find("PK\x01\x02"));
  WriteHostFile("BAD.ZIP", damaged);
  Run(TagAllAndPick(7) + "wait 20\nkey Space\n" + kLeave);
  EXPECT_EQ(ReadHostFile("BAD.ZIP"), damaged) << "the damaged archive is only read";
  std::vector<ZipMember> members;
  ASSERT_TRUE(ReadZipDirectory(prog, "C:\\PKFIXED.ZIP", members)) << TextScreen();
  EXPECT_EQ(members.size(), 3u);
}

TEST_F(ZipMenuTest, ALongListingIsPagedBeforeTheKeyWait) {
  std::vector<Member> forty;
  // Counting from 101 gives every name the same width, and no name is the start of another, so the
  // searches below cannot match the wrong member.
  for (int i = 1; i <= 40; ++i) forty.push_back({"M" + std::to_string(100 + i) + ".TXT", "m"});
  WriteHostFile("A.ZIP", BuildZip(forty));
  // View ZIP: the options, a key for MORE's page, then the key wait.
  Run(TagAllAndPick(5) + "key Enter\n" + NoteTexts() + "key Space\nkey Space\n" + kLeave);
  EXPECT_NE(NotedTexts().find("M101.TXT"), std::string::npos);
  // Forty members do not fit on 25 rows. Were the listing not paged, its end would already be
  // there before the first key.
  EXPECT_EQ(NotedTexts().find("M140.TXT"), std::string::npos) << "the first page only";
  EXPECT_NE(TextScreen().find("M140.TXT"), std::string::npos);
  EXPECT_NE(TextScreen().find("Press <ANY-KEY> To Continue."), std::string::npos);
}

TEST_F(ZipMenuTest, EveryCommandWantsTaggedFiles) {
  WriteHostFile("A.ZIP", BuildZip(kThree));
  for (int entry = 1; entry <= 7; ++entry) {
    // The same way into the menu as TagAllAndPick, but without "key +", so nothing is tagged.
    std::string keys = kRootOfC + "key Z\n";
    for (int i = 1; i < entry; ++i) keys += "key Down\n";
    Run(keys + "key Enter\n" + kLeave);
    EXPECT_TRUE(Drawn("No Files Have Been Tagged !!")) << entry;
  }
  // Esc in the menu goes back to the list.
  Run(kRootOfC + "key Z\nkey Esc\n" + kLeave);
  // The loop above had this message drawn for each command, so the check relies on Drawn answering
  // for the latest Run alone.
  EXPECT_FALSE(Drawn("No Files Have Been Tagged !!"));
}

}  // namespace
}  // namespace orba08_test
