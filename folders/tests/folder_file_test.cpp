// The folder and function-key files: their bytes, loading (short and long files, missing files),
// APP.DAT, the option letter and the parameter mark, and the creation of an untitled folder.
#include "folders/folder_file.h"

#include <gtest/gtest.h>

#include <memory>

#include "common/tests/machine_fixture.h"
#include "folders/profile.h"
#include "machine/host/headless.h"

namespace {

// The written form of BlankSlot(), as the function-key test confirms: not eight empty fields, but
// drive C:, option B and the preset password.
const std::string kBlankSlotLine = "\"\",\"C:\",\"\",\"\",\"B\",\"qsfvlc\",\"\",\"\"\r\n";

std::string Repeat(const std::string& line, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += line;
  return text;
}

// A slot with every kind of content: a marked command, option A with a scrambled password, and a
// prompt. kWordProcessorLine is the same slot as bytes, so the two must be changed together. Its
// \xFE needs no split literal, since the W after it is no hex digit.
ApplicationEntry WordProcessor() {
  return {"Word Processor",       "D:", "APPS\\WP", std::string(1, ParameterMark) + "WP +^CLS", "A", "fdb",
          "Insert the data disk", ""};
}
const std::string kWordProcessorLine =
    "\"Word Processor\",\"D:\",\"APPS\\WP\",\"\xFEWP +^CLS\",\"A\",\"fdb\",\"Insert the data disk\",\"\"\r\n";

class FolderFileTest : public MachineFixture {
 protected:
  FolderFileTest() : MachineFixture(FolderEditorProfile()) {}

  // LoadFolder may change the request, so the entry number it leaves is kept in loadedEntryNumber
  // for the tests to check beside the returned folder.
  Folder Load(const std::string& fileName, int16_t entryNumber = 0) {
    FolderEditRequest request{fileName, entryNumber};
    Folder folder;
    LoadFolder(prog, request, folder);
    loadedEntryNumber = request.EntryNumber;
    return folder;
  }
  int16_t loadedEntryNumber = 0;
};

TEST_F(FolderFileTest, WritesTitleAndTwentySlotsByteExact) {
  Folder folder;
  folder.FolderTitle = "Office";
  folder.Slot.fill(BlankSlot());
  // Slots are numbered from 1, so this is the second slot line, after one blank and before 18
  // more. A successful write returns -1.
  folder.Slot[2] = WordProcessor();
  ASSERT_EQ(WriteFolderFile(prog, "FOLDER01.DAT", folder), -1);
  EXPECT_EQ(ReadHostFile("FOLDER01.DAT"),
            "\"Office\"\r\n" + kBlankSlotLine + kWordProcessorLine + Repeat(kBlankSlotLine, 18));
}

// A function-key file has neither a title line nor further slots; even a blank entry is written
// out in full.
TEST_F(FolderFileTest, WritesFunctionKeyAsOneLine) {
  ASSERT_EQ(WriteFunctionKeyFile(prog, "F1.DAT", WordProcessor()), -1);
  EXPECT_EQ(ReadHostFile("F1.DAT"), kWordProcessorLine);
  ASSERT_EQ(WriteFunctionKeyFile(prog, "F2.DAT", BlankSlot()), -1);
  EXPECT_EQ(ReadHostFile("F2.DAT"), kBlankSlotLine);
}

TEST_F(FolderFileTest, LoadsWhatItWrote) {
  WriteHostFile("FOLDER01.DAT",
                "\"Office\"\r\n" + kBlankSlotLine + kWordProcessorLine + Repeat(kBlankSlotLine, 18));
  // Entry number 2 lies within the folder's slots and comes back unchanged, unlike with
  // function-key files, where it is replaced.
  const Folder folder = Load("FOLDER01.DAT", 2);
  EXPECT_EQ(folder.FolderTitle, "Office");
  EXPECT_EQ(folder.EntryCount, 20);
  EXPECT_EQ(folder.Slot[1], BlankSlot());
  EXPECT_EQ(folder.Slot[2], WordProcessor());
  EXPECT_EQ(loadedEntryNumber, 2);
}

TEST_F(FolderFileTest, ShortFileIsCompletedWithBlankSlotsAndWrittenWhole) {
  WriteHostFile("FOLDER02.DAT", "\"Games\"\r\n" + kWordProcessorLine + kWordProcessorLine);
  Folder folder = Load("FOLDER02.DAT");
  // EntryCount tells how many slot lines the file had, not how many slots can be used. Writing
  // ignores it and puts out all 20, which turns the short file into a complete one.
  EXPECT_EQ(folder.EntryCount, 2);
  EXPECT_EQ(folder.Slot[2], WordProcessor());
  for (int n = 3; n <= kFolderSlots; ++n) EXPECT_EQ(folder.Slot[n], BlankSlot()) << n;
  ASSERT_EQ(WriteFolderFile(prog, "FOLDER02.DAT", folder), -1);
  EXPECT_EQ(ReadHostFile("FOLDER02.DAT"),
            "\"Games\"\r\n" + Repeat(kWordProcessorLine, 2) + Repeat(kBlankSlotLine, 18));
}

TEST_F(FolderFileTest, LinesAfterTheTwentiethSlotAreIgnored) {
  const std::string last = "\"Last\",\"C:\",\"\",\"\",\"B\",\"qsfvlc\",\"\",\"\"\r\n";
  const std::string extra = "\"Extra\",\"C:\",\"\",\"\",\"B\",\"qsfvlc\",\"\",\"\"\r\n";
  // Nineteen blank lines and "Last" fill the 20 slots. If reading went on, one of the five "Extra"
  // lines would replace it or raise the count.
  WriteHostFile("FOLDER03.DAT", "\"Many\"\r\n" + Repeat(kBlankSlotLine, 19) + last + Repeat(extra, 5));
  const Folder folder = Load("FOLDER03.DAT");
  EXPECT_EQ(folder.EntryCount, 20);
  EXPECT_EQ(folder.Slot[20].Title, "Last");
}

TEST_F(FolderFileTest, FunctionKeyFileIsSlotOneWithShownTitle) {
  WriteHostFile("F1.DAT", kWordProcessorLine);
  // The requested entry 3 has no meaning in a file with one entry and gives way to
  // kFunctionKeyMode. The file name makes up the title, as the file itself stores none.
  Folder folder = Load("F1.DAT", 3);
  EXPECT_EQ(folder.FolderTitle, "F1.DAT Function Key Title");
  EXPECT_EQ(folder.Slot[1], WordProcessor());
  EXPECT_EQ(loadedEntryNumber, kFunctionKeyMode);

  folder = Load("F9.DAT");
  EXPECT_EQ(folder.FolderTitle, "F9.DAT Function Key Title");
  EXPECT_EQ(folder.Slot[1], BlankSlot());
  EXPECT_EQ(loadedEntryNumber, kFunctionKeyMode);
  EXPECT_FALSE(HostFileExists("F9.DAT")) << "a missing function-key file is created only when saved";
}

// The test compares the first six characters exactly. "FOLDER" alone is enough, while "FOLDE" is
// too short and must not be read past its end.
TEST(FolderFileKind, OnlyUpperCaseFolderPrefixNamesAFolder) {
  EXPECT_TRUE(IsFolderFile("FOLDER01.DAT"));
  EXPECT_TRUE(IsFolderFile("FOLDER"));
  EXPECT_FALSE(IsFolderFile("folder01.dat"));
  EXPECT_FALSE(IsFolderFile("Folder01.DAT"));
  EXPECT_FALSE(IsFolderFile("F1.DAT"));
  EXPECT_FALSE(IsFolderFile("FOLDE"));
}

TEST_F(FolderFileTest, LowerCaseFolderNameLoadsAsFunctionKey) {
  WriteHostFile("FOLDER01.DAT", "\"Office\"\r\n" + Repeat(kWordProcessorLine, 20));
  // The file exists under this name too, since DOS names ignore case; only the way it is read
  // changes.
  const Folder folder = Load("folder01.dat");
  EXPECT_EQ(folder.FolderTitle, "folder01.dat Function Key Title");
  EXPECT_EQ(folder.Slot[1].Title, "Office") << "the title line is read as the entry's first field";
  EXPECT_EQ(loadedEntryNumber, kFunctionKeyMode);
}

TEST_F(FolderFileTest, ReadsEditRequestFromAppDat) {
  struct Case {
    std::string text;
    std::string fileName;
    int16_t entryNumber;
  };
  // Name and number may be parted by a comma or a line end, with quotes and blanks around them. 20
  // is the highest number accepted; 21, -1, letters or no number give 0 but keep the file name.
  // The stale start values show that both fields are set each time.
  const Case cases[] = {
      {"FOLDER01.DAT,3\r\n", "FOLDER01.DAT", 3},        {"\"F1.DAT\"\r\n 0 \r\n", "F1.DAT", 0},
      {"FOLDER02.DAT\r\n 20 \r\n", "FOLDER02.DAT", 20}, {"FOLDER02.DAT\r\n 21 \r\n", "FOLDER02.DAT", 0},
      {"FOLDER02.DAT,-1\r\n", "FOLDER02.DAT", 0},       {"FOLDER02.DAT,abc\r\n", "FOLDER02.DAT", 0},
      {"FOLDER02.DAT\r\n", "FOLDER02.DAT", 0},
  };
  for (const Case& c : cases) {
    WriteHostFile("APP.DAT", c.text);
    FolderEditRequest request{"stale", 7};
    ReadFolderEditRequest(prog, request);
    EXPECT_EQ(request.FileName, c.fileName) << c.text;
    EXPECT_EQ(request.EntryNumber, c.entryNumber) << c.text;
  }
}

TEST(OptionLetter, CombinesPasswordAndFastLoad) {
  struct Case {
    const char* password;
    const char* fastLoad;
    const char* letter;
  };
  // OptionLetterFor and the two answer functions must undo each other, so each of the four pairs
  // is checked in both directions.
  for (const Case& c : {Case{"N", "N", "N"}, Case{"Y", "Y", "A"}, Case{"N", "Y", "B"}, Case{"Y", "N", "Y"}}) {
    EXPECT_EQ(OptionLetterFor(c.password, c.fastLoad), c.letter);
    EXPECT_EQ(PasswordAnswerOf(c.letter), c.password) << c.letter;
    EXPECT_EQ(FastLoadAnswerOf(c.letter), c.fastLoad) << c.letter;
  }
}

// The mark is the only record of the parameter answer, so setting, reading and removing it must
// agree. Empty commands have no first character to look at and count as N.
TEST(ParameterMark, LeadsTheCommandsWhenAParameterIsAsked) {
  const std::string marked = "\xFEWP +^CLS";
  EXPECT_EQ(ParameterAnswerOf(marked), "Y");
  EXPECT_EQ(CommandsWithoutMark(marked), "WP +^CLS");
  EXPECT_EQ(CommandsWithMark("WP +^CLS", "Y"), marked);
  EXPECT_EQ(ParameterAnswerOf("WP +"), "N");
  EXPECT_EQ(CommandsWithoutMark("WP +"), "WP +");
  EXPECT_EQ(CommandsWithMark("WP +", "N"), "WP +");
  EXPECT_EQ(ParameterAnswerOf(""), "N");
}

// CreateFolder through LoadFolder of a folder file that does not exist, with typed input.
class CreateFolderTest : public FolderFileTest {
 protected:
  CreateFolderTest() {
    // The seven bytes are a BSAVE header: the marker 0xFD, segment, offset and length, low byte
    // first, so 0x00, 0x10 means the 4096 bytes that follow. The braces keep the zero bytes, at
    // which a plain string literal would end.
    std::string font = {'\xFD', 0, 0, 0, 0, 0x00, 0x10};
    WriteHostFile("FONT4.FNT", font + std::string(4096, '\x5A'));
    // Creating a folder draws its window at once, so the graphics mode that the program's start-up
    // would have set must be there already.
    pc.video().SetMode(0x12);
  }
  void Type(const std::string& script) {
    // The machine is given only a bare pointer, so the member keeps the host alive while Load
    // runs; each call starts a new script.
    host = std::make_unique<machine::HeadlessHost>(machine::ParseScript(script), 200);
    pc.SetHost(host.get());
  }
  std::unique_ptr<machine::HeadlessHost> host;
};

TEST_F(CreateFolderTest, TypedTitleIsTrimmedAndFolderWrittenWithBlankSlots) {
  Type("type   My Games  \nkey Enter\n");
  const Folder folder = Load("FOLDER05.DAT", 4);
  EXPECT_EQ(folder.FolderTitle, "My Games");
  EXPECT_EQ(folder.EntryCount, 20);
  EXPECT_EQ(loadedEntryNumber, 4);
  EXPECT_EQ(ReadHostFile("FOLDER05.DAT"), "\"My Games\"\r\n" + Repeat(kBlankSlotLine, 20));
  const auto drawn = [this](const std::string& label, int x) {
    for (const machine::DrawnText& text : pc.graphics().DrawnTexts()) {
      // Colour 15 picks out the label itself, so a copy drawn under it in another colour does not
      // count.
      if (text.text == label && text.x == x && text.colour == 15) return true;
    }
    return false;
  };
  EXPECT_TRUE(drawn("You have selected a Folder", 347));
  EXPECT_TRUE(drawn("press enter to abort.", 347));
  EXPECT_TRUE(drawn("Title:", 341));
}

TEST_F(CreateFolderTest, EmptyTitleOrEscEndsWithoutWriting) {
  // Four blanks are trimmed to an empty title, which counts as giving up, and Esc drops a title
  // already typed. Both end the whole program, which reaches the test as the exception
  // ProgramEnded.
  for (const char* script : {"type    \nkey Enter\n", "type Games\nkey Esc\n"}) {
    Type(script);
    EXPECT_THROW(Load("FOLDER06.DAT"), machine::ProgramEnded) << script;
    EXPECT_FALSE(HostFileExists("FOLDER06.DAT")) << script;
  }
}

}  // namespace
