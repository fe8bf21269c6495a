/*
 * Checks text-file writing and reading byte for byte. Lines are built in memory by a TextWriter
 * and stored in one go by SaveTextFile, while a TextReader is first opened on a file and then
 * hands out fields or whole lines from a position that moves on with each read. The read tests put
 * raw bytes in the host folder behind drive C: and read them through the program, and the save
 * tests go the other way and look at the host folder afterwards. Success is -1 and failure 0, and
 * after a failed open or save ReadDosErrorCode gives the reason.
 */
#include "common/line_forms.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/dos_services.h"
#include "common/tests/machine_fixture.h"

namespace {

struct WriterCase {
  // Becomes the last part of the generated test name, so it must be unique within its suite and
  // hold just letters, digits and underscores.
  const char* name;
  // A plain function pointer, so the lambdas in the table must not capture anything.
  void (*write)(TextWriter&);
  std::string bytes;
};

class LineWriterTest : public ::testing::TestWithParam<WriterCase> {};

TEST_P(LineWriterTest, WritesExactBytes) {
  TextWriter writer;
  GetParam().write(writer);
  EXPECT_EQ(writer.text, GetParam().bytes);
}

// A number line keeps one place for the sign and adds a blank after the digits: 8 gives " 8 " and
// -1 gives "-1 ". In a quoted line numbers have neither blank, and strings get quotes even when
// empty. A quote inside a string is written as it stands, not doubled, so such a string does not
// read back as one field.
INSTANTIATE_TEST_SUITE_P(
    Forms, LineWriterTest,
    ::testing::Values(
        WriterCase{"PlainText", [](TextWriter& w) { PlainLine(w, "C:\\ORBA, x"); }, "C:\\ORBA, x\r\n"},
        WriterCase{"PlainEmpty", [](TextWriter& w) { PlainLine(w, ""); }, "\r\n"},
        WriterCase{"PlainKeepsBlanks", [](TextWriter& w) { PlainLine(w, "  a  "); }, "  a  \r\n"},
        WriterCase{"NumberPositive", [](TextWriter& w) { NumberLine(w, 8); }, " 8 \r\n"},
        WriterCase{"NumberZero", [](TextWriter& w) { NumberLine(w, 0); }, " 0 \r\n"},
        WriterCase{"NumberNegative", [](TextWriter& w) { NumberLine(w, -1); }, "-1 \r\n"},
        WriterCase{"NumberLargest", [](TextWriter& w) { NumberLine(w, INT32_MIN); }, "-2147483648 \r\n"},
        WriterCase{"QuotedMixed",
                   [](TextWriter& w) {
                     QuotedLine(w, {std::string("Title"), 12, -3, std::string("")});
                   },
                   "\"Title\",12,-3,\"\"\r\n"},
        WriterCase{"QuotedQuoteInside", [](TextWriter& w) { QuotedLine(w, {std::string("say \"hi\"")}); },
                   "\"say \"hi\"\"\r\n"},
        WriterCase{"QuotedEmptyList", [](TextWriter& w) { QuotedLine(w, {}); }, "\r\n"}),
    [](const auto& test) { return std::string(test.param.name); });

// Each test gets its own machine, drive folder and reader, so no read position carries over from
// one test to the next.
class LineReaderTest : public MachineFixture {
 protected:
  // Opens C:\T.DAT holding bytes.
  void Open(const std::string& bytes) {
    WriteHostFile("T.DAT", bytes);
    ASSERT_EQ(OpenTextFile(reader, "T.DAT"), -1);
  }
  // Drops the result of InputField, so a field read past the end looks the same as an empty one.
  // Tests that care about the difference check EndOfText or call InputField themselves.
  std::string Field() {
    std::string value;
    InputField(reader, value);
    return value;
  }
  // Built after the base class has made prog and destroyed before it, so the program it refers to
  // outlives it.
  TextReader reader{prog};
};

struct FieldsCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> fields;
};

// LineReaderTest already brings in the test base class, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second one.
class InputFieldTest : public LineReaderTest, public ::testing::WithParamInterface<FieldsCase> {};

TEST_P(InputFieldTest, ReadsFieldsInOrder) {
  Open(GetParam().bytes);
  for (const std::string& expected : GetParam().fields) EXPECT_EQ(Field(), expected);
  // The listed fields must use up the file: a line end left unread after the last one would fail
  // here.
  EXPECT_EQ(EndOfText(reader), -1);
}

// An opening quote makes a field run to the next quote, across commas and line ends. So "say "hi""
// gives "say " first; the next field starts at h, is therefore plain, and keeps both closing
// quotes as hi"". Line feeds before a field are skipped, but a carriage return ends one, which is
// why an empty line yields an empty field. The zero-byte case passes its length, 5, because a
// string built from the bare literal would stop after the a.
INSTANTIATE_TEST_SUITE_P(
    Rules, InputFieldTest,
    ::testing::Values(FieldsCase{"SkipsBlanksTabsAndLineFeeds", " \t\n\nabc\r\n", {"abc"}},
                      FieldsCase{"DropsTrailingBlanks", "abc   \r\n", {"abc"}},
                      FieldsCase{"CommaEndsField", "ATDT,555\r\n", {"ATDT", "555"}},
                      FieldsCase{"FieldsAcrossLines", "one\r\ntwo\r\n", {"one", "two"}},
                      FieldsCase{"QuotedKeepsCommasAndBlanks", "\" a, b \"\r\n", {" a, b "}},
                      FieldsCase{"QuotedRunsAcrossLineEnd", "\"ab\r\ncd\",x\r\n", {"ab\r\ncd", "x"}},
                      FieldsCase{"QuotedLineOfSeveral",
                                 "\"Title\",\"C:\",\"\",\"nopass\"\r\n",
                                 {"Title", "C:", "", "nopass"}},
                      FieldsCase{"QuoteInsideSplitsField", "\"say \"hi\"\"\r\n", {"say ", "hi\"\""}},
                      FieldsCase{"TextAfterClosingQuoteStartsNextField", "\"ab\"cd\r\n", {"ab", "cd"}},
                      FieldsCase{"PlainValueBeginningWithQuote", "\"x\" y, z\r\n", {"x", "y", "z"}},
                      FieldsCase{"ZeroBytesDropped", std::string("a\0b\r\n", 5), {"ab"}},
                      FieldsCase{"NumberLineReadsAsText", " 8 \r\n", {"8"}},
                      FieldsCase{"LastFieldWithoutLineEnd", "abc", {"abc"}},
                      FieldsCase{"EmptyLine", "\r\nx\r\n", {"", "x"}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(LineReaderTest, FieldHasNoLengthLimit) {
  const std::string longText(3000, 'q');
  Open(longText + "\r\n");
  EXPECT_EQ(Field(), longText);
}

TEST_F(LineReaderTest, FieldsPastTheEndAreEmpty) {
  Open("a\r\n");
  EXPECT_EQ(Field(), "a");
  EXPECT_EQ(Field(), "");
  // Starts at 5 to show that a failed read stores 0 and does not leave the old value.
  int16_t number = 5;
  EXPECT_EQ(InputField(reader, number), 0);
  EXPECT_EQ(number, 0);
}

// Reading 8 must also use up the blank and the line end behind it, or the second call would find
// an empty field in place of 3.
TEST_F(LineReaderTest, NumberThenSecondFieldOnTheNextLine) {
  Open(" 8 \r\n 3 \r\n");
  int16_t background = 0, tint = 0;
  EXPECT_EQ(InputField(reader, background), -1);
  EXPECT_EQ(InputField(reader, tint), -1);
  EXPECT_EQ(background, 8);
  EXPECT_EQ(tint, 3);
  EXPECT_EQ(EndOfText(reader), -1);
}

TEST_F(LineReaderTest, NumberEndsAtBlankOrComma) {
  // The blank ends -12, the comma ends 7, and the plus sign of the last number is accepted.
  Open("-12 7,+4\r\n");
  int32_t a = 0, b = 0, c = 0;
  EXPECT_EQ(InputField(reader, a), -1);
  EXPECT_EQ(InputField(reader, b), -1);
  EXPECT_EQ(InputField(reader, c), -1);
  EXPECT_EQ(a, -12);
  EXPECT_EQ(b, 7);
  EXPECT_EQ(c, 4);
}

struct NumbersCase {
  const char* name;
  std::string bytes;
  std::vector<int32_t> numbers;
};

class NumericFieldTest : public LineReaderTest, public ::testing::WithParamInterface<NumbersCase> {};

TEST_P(NumericFieldTest, ReadsNumbersInOrder) {
  Open(GetParam().bytes);
  for (const int32_t expected : GetParam().numbers) {
    // A value that no case expects, so a read that stores nothing is noticed.
    int32_t value = -99;
    EXPECT_EQ(InputField(reader, value), -1);
    EXPECT_EQ(value, expected);
  }
}

// Quotes around a number are allowed, and a bare line feed ends a number just as a blank, a comma
// or a carriage return does. The explicit length 9 keeps the zero bytes and what follows them in
// the input.
INSTANTIATE_TEST_SUITE_P(Rules, NumericFieldTest,
                         ::testing::Values(NumbersCase{"TwoNumberLines", " 3 \r\n 5 \r\n", {3, 5}},
                                           NumbersCase{"WithoutFinalLineEnd", "3\r\n5", {3, 5}},
                                           NumbersCase{"OnOneLine", "3 5,-6\r\n", {3, 5, -6}},
                                           NumbersCase{"LineFeedEndsANumber", "3\n5\n", {3, 5}},
                                           NumbersCase{
                                               "ZeroBytesDropped", std::string("4\0\0 \r\n7\r\n", 9), {4, 7}},
                                           NumbersCase{"Quoted", "\"12\",13\r\n", {12, 13}}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(LineReaderTest, NumberThenTextField) {
  Open(" 5 \r\nhello\r\n");
  int16_t number = 0;
  EXPECT_EQ(InputField(reader, number), -1);
  EXPECT_EQ(Field(), "hello");
}

TEST_F(LineReaderTest, NonNumbersAreRefused) {
  // The value 99999 is above 32767, the largest int16_t; the other three lines are not whole
  // numbers.
  Open("abc\r\n12a\r\n99999\r\n-\r\n");
  int16_t value = 1;
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(InputField(reader, value), 0) << "field " << i;
    EXPECT_EQ(value, 0);
  }
}

// Unlike InputField, WholeLine does not trim, split at commas or take off quotes; it removes just
// the line end. The final line counts even without one.
TEST_F(LineReaderTest, WholeLineKeepsEverything) {
  Open("  a, \"b\"\t\r\n\r\nlast");
  std::string line;
  WholeLine(reader, line);
  EXPECT_EQ(line, "  a, \"b\"\t");
  WholeLine(reader, line);
  EXPECT_EQ(line, "");
  WholeLine(reader, line);
  EXPECT_EQ(line, "last");
  EXPECT_EQ(EndOfText(reader), -1);
}

TEST_F(LineReaderTest, TextLineEndsAtEveryKindOfLineEnd) {
  const std::string longLine(700, 'x');
  // The two carriage returns after "old mac" are separate line ends: the first is not followed by
  // a line feed and stands alone, the second pairs with the line feed and closes an empty line.
  Open("dos\r\nlinux\nold mac\r\r\n" + longLine + "\nlast");
  const std::vector<std::pair<std::string, LineEnd>> expected = {
      {"dos", LineEnd::kCrLf}, {"linux", LineEnd::kLf},  {"old mac", LineEnd::kCr},
      {"", LineEnd::kCrLf},    {longLine, LineEnd::kLf}, {"last", LineEnd::kNone}};
  for (const auto& [text, end] : expected) {
    std::string line;
    EXPECT_EQ(TextLine(reader, line), end) << text;
    EXPECT_EQ(line, text);
  }
  EXPECT_EQ(EndOfText(reader), -1);
}

TEST_F(LineReaderTest, ReadsAcrossBufferPieces) {
  std::string bytes;
  // Adds up to 4690 bytes: 10 fields of 10 bytes, 90 of 11 and 300 of 12, quotes and commas
  // included. The changing lengths let piece boundaries fall at different places within a field.
  for (int i = 0; i < 400; ++i) bytes += "\"field " + std::to_string(i) + "\",";
  Open(bytes + "\r\n");
  for (int i = 0; i < 400; ++i) ASSERT_EQ(Field(), "field " + std::to_string(i));
}

TEST_F(LineReaderTest, MissingFileIsNotOpened) {
  EXPECT_EQ(OpenTextFile(reader, "NONE.DAT"), 0);
  EXPECT_EQ(ReadDosErrorCode(prog), 53);
  // A reader with no open file reports the end at once, so a loop that runs until EndOfText stops.
  EXPECT_EQ(EndOfText(reader), -1);
}

using SaveTextFileTest = MachineFixture;

TEST_F(SaveTextFileTest, WrittenValuesReadBack) {
  TextWriter writer;
  PlainLine(writer, "  dial, ATDT");
  NumberLine(writer, -7);
  QuotedLine(writer, {std::string("a,b"), 3});
  ASSERT_EQ(SaveTextFile(prog, "C:\\OUT.DAT", writer), -1);
  EXPECT_EQ(ReadHostFile("OUT.DAT"), "  dial, ATDT\r\n-7 \r\n\"a,b\",3\r\n");

  TextReader reader(prog);
  ASSERT_EQ(OpenTextFile(reader, "OUT.DAT"), -1);
  // The first line needs two reads, as InputField drops its leading blanks and splits at the
  // comma. WholeLine would return it unchanged.
  std::string text;
  InputField(reader, text);
  EXPECT_EQ(text, "dial");  // a PlainLine with a comma comes back cut
  InputField(reader, text);
  EXPECT_EQ(text, "ATDT");
  int16_t number = 0;
  EXPECT_EQ(InputField(reader, number), -1);
  EXPECT_EQ(number, -7);
  InputField(reader, text);
  EXPECT_EQ(text, "a,b");
  EXPECT_EQ(InputField(reader, number), -1);
  EXPECT_EQ(number, 3);
}

TEST_F(SaveTextFileTest, ReplacesTheWholeFileAndLeavesNoTemporary) {
  // Longer than the new text, so an overwrite in place without truncation would leave a visible
  // tail.
  WriteHostFile("ORBA/END.DAT", "old contents that are longer\r\n");
  TextWriter writer;
  PlainLine(writer, "LogOff");
  ASSERT_EQ(SaveTextFile(prog, "C:\\ORBA\\END.DAT", writer), -1);
  EXPECT_EQ(ReadHostFile("ORBA/END.DAT"), "LogOff\r\n");
  // A temporary file left beside the target would make this 2.
  EXPECT_EQ(CountMatchingFiles(prog, "C:\\ORBA\\*.*"), 1);
}

TEST_F(SaveTextFileTest, DiskFullKeepsTheOldFile) {
  WriteHostFile("KEEP.DAT", "old\r\n");
  pc.dosControls().Drive('C')->sizeLimit = 4096;
  TextWriter writer;
  // Each line is 33 characters plus the line end, so the 1000 lines need 35000 bytes against a
  // limit of 4096.
  for (int i = 0; i < 1000; ++i) PlainLine(writer, "a line that fills the little disk");
  EXPECT_EQ(SaveTextFile(prog, "KEEP.DAT", writer), 0);
  EXPECT_EQ(ReadDosErrorCode(prog), 61);
  EXPECT_EQ(ReadHostFile("KEEP.DAT"), "old\r\n");
  EXPECT_EQ(CountMatchingFiles(prog, "*.*"), 1);
}

TEST_F(SaveTextFileTest, ReadOnlyTargetIsKept) {
  WriteHostFile("RO.DAT", "old\r\n");
  // Attribute 1 is the DOS read-only bit.
  WriteFileAttributes(prog, "RO.DAT", 1);
  TextWriter writer;
  PlainLine(writer, "new");
  EXPECT_EQ(SaveTextFile(prog, "RO.DAT", writer), 0);
  EXPECT_EQ(ReadDosErrorCode(prog), 75);
  EXPECT_EQ(ReadHostFile("RO.DAT"), "old\r\n");
  EXPECT_EQ(CountMatchingFiles(prog, "*.*"), 1);
}

// The shown names of the files in C:\, in find order.
std::vector<std::string> ShownNames(machine::Dos& dos) {
  std::vector<std::string> names;
  machine::FindData found;
  // With attribute 0 the search returns ordinary files and passes over directories. A code other
  // than 0 means there is nothing more to find.
  for (uint16_t code = dos.FindFirst("C:\\*.*", 0, found); code == 0; code = dos.FindNext(found)) {
    names.push_back(found.name);
  }
  return names;
}

// A save replaces exactly the host file behind the name, whatever shares that name but for case or
// alias: saved twice, both files stay.
TEST_F(SaveTextFileTest, SavesBesideTwinsAndAliasSiblingsKeepBothFiles) {
  struct Case {
    std::string target, sibling;
  };
  const Case cases[] = {{"FOLDER01.DAT", "folder01.dat"}, {"longfilename1.text", "longfilename2.text"}};
  for (const Case& c : cases) {
    // Empties the folder between cases, or the second would see four files where two are expected.
    // It is created again at the same path because drive C: stays mapped there.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    WriteHostFile(c.target, "old target\r\n");
    WriteHostFile(c.sibling, "sibling\r\n");
    const std::vector<std::string> before = ShownNames(pc.dos());
    ASSERT_EQ(before.size(), 2u);
    // The DOS name of the target is looked up, not assumed: each shown name is mapped back to its
    // host file, and the one that leads to the target is used. The size check above makes both
    // indexes valid.
    const std::string shown =
        pc.dosControls().HostPath(before[0]).filename() == c.target ? before[0] : before[1];
    // The second save works on the file the first one put in place, so a replacement that changed
    // the host name or the alias would show up in this round.
    for (const char* text : {"first save", "second save"}) {
      TextWriter writer;
      PlainLine(writer, text);
      ASSERT_EQ(SaveTextFile(prog, shown, writer), -1) << c.target;
      EXPECT_EQ(ReadHostFile(c.target), std::string(text) + "\r\n");
      EXPECT_EQ(ReadHostFile(c.sibling), "sibling\r\n");
      // Compares order as well as names, so neither file may change its alias or its place in the
      // search.
      EXPECT_EQ(ShownNames(pc.dos()), before);
    }
  }
}

// A replace that fails takes its temporary file away and says why, so failures never pile up.
TEST_F(SaveTextFileTest, FailedReplacesLeaveNoTemporaryFiles) {
  std::filesystem::create_symlink(root / "gone", root / "BLOCKED.DAT");  // invisible, but there
  std::filesystem::create_directories(root / "DIR.DAT");
  TextWriter writer;
  PlainLine(writer, "new");
  // Even rounds aim at the directory and odd rounds at the dangling link, six failures each.
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(SaveTextFile(prog, i % 2 ? "BLOCKED.DAT" : "DIR.DAT", writer), 0);
    EXPECT_EQ(ReadDosErrorCode(prog), 75);
  }
  // Neither obstacle is listed by the search, so an empty list means that no temporary file
  // remains.
  EXPECT_EQ(ShownNames(pc.dos()), std::vector<std::string>{});
  // The earlier failures must not stand in the way of a later save with the same writer.
  EXPECT_EQ(SaveTextFile(prog, "NEW.DAT", writer), -1);
  EXPECT_EQ(ShownNames(pc.dos()), std::vector<std::string>{"NEW.DAT"});
}

TEST_F(SaveTextFileTest, MissingDirectoryFails) {
  TextWriter writer;
  PlainLine(writer, "x");
  // SaveTextFile does not create the directory; it fails with a code of its own, 76, not the 75 of
  // a blocked target.
  EXPECT_EQ(SaveTextFile(prog, "C:\\NODIR\\X.DAT", writer), 0);
  EXPECT_EQ(ReadDosErrorCode(prog), 76);
}

}  // namespace
