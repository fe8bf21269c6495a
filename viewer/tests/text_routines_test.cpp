// The viewer's string, attribute and handle routines on their own.
#include <gtest/gtest.h>

#include "common/dos_services.h"
#include "common/tests/machine_fixture.h"
#include "viewer/file_handles.h"
#include "viewer/text_screen.h"
#include "viewer/viewfile.h"

namespace {

struct TabCase {
  std::string text;
  std::string expanded;
};

class ExpandTabsTest : public ::testing::TestWithParam<TabCase> {};

TEST_P(ExpandTabsTest, ReachesTheNextStopOfEight) {
  EXPECT_EQ(ExpandTabs(GetParam().text, 8), GetParam().expanded);
}

// At column 8 the text already stands on a stop, so the tab in "12345678\tx" fills eight more
// columns; after seven characters it fills just one.
INSTANTIATE_TEST_SUITE_P(Cases, ExpandTabsTest,
                         ::testing::Values(TabCase{"a\tb", "a       b"},
                                           TabCase{"12345678\tx", "12345678        x"},
                                           TabCase{"\t\t", std::string(16, ' ')}, TabCase{"plain", "plain"},
                                           TabCase{"", ""}, TabCase{"1234567\t.", "1234567 ."}));

// Tabs have to be expanded before control characters are replaced, or the tab would shrink to a
// single blank. Here 01h takes column 0 and the tab the seven up to column 8. Plain text then
// blanks the 01h, giving eight blanks, and strips E1h to 61h, "a".
TEST(TextRoutines, PrepareViewLineKeepsGlyphsUnlessPlainText) {
  std::string shown = "\x01\tb\xE1";
  PrepareViewLine(shown, false);
  EXPECT_EQ(shown, "\x01       b\xE1");
  std::string plain = "\x01\tb\xE1";
  PrepareViewLine(plain, true);
  EXPECT_EQ(plain, "        ba");
}

// 20 is colour 4 with the blink bit 16: 4 + 1 * 16 + 128 = 94h. 12 is below 16, so it gives a
// bright colour without blink.
TEST(TextRoutines, AttributesComposeAndSplitWithBlink) {
  EXPECT_EQ(ComposeTextAttribute(20, 1), 0x94);
  EXPECT_EQ(ComposeTextAttribute(12, 1), 0x1C);
  int16_t foreground = 0, background = 0;
  SplitTextAttribute(0x94, foreground, background);
  EXPECT_EQ(foreground, 20);
  EXPECT_EQ(background, 1);
}

// After "xb" matches at 0 the search goes on at 2, fails on "yy" and finds "yb" at 3. Letter case
// counts, so "C" is not found in "abc".
TEST(TextRoutines, PatternMatchesDoNotOverlap) {
  EXPECT_EQ(CountPatternMatches("aaaa", "aa"), 2);
  EXPECT_EQ(CountPatternMatches("xbyyb", "?b"), 2);
  EXPECT_EQ(CountPatternMatches("", "a"), 0);
  EXPECT_EQ(CountPatternMatches("abc", ""), 0);
  EXPECT_EQ(CountPatternMatches("abc", "C"), 0);
}

// A tab is a control character here and becomes one blank; it is not expanded.
TEST(TextRoutines, ControlCharactersAndHighBits) {
  std::string text = "a\tb\x1F";
  ReplaceControlChars(text, "");
  EXPECT_EQ(text, "a b ");
  ReplaceControlChars(text = "\x07x", "*-");
  EXPECT_EQ(text, "*x");
  StripHighBits(text = "\xC1\x80z");
  // The length is given because 80h turns into a zero byte, which would otherwise end the literal
  // after "A".
  EXPECT_EQ(text, std::string("A\0z", 3));
}

class HandleTest : public MachineFixture {
 protected:
  // Handles 0 to 4 are the DOS standard devices, so an opened file gets 5 or more; the starting -1
  // makes a failed open show.
  int16_t Open(const std::string& bytes) {
    WriteHostFile("F.TXT", bytes);
    int16_t handle = -1;
    OpenHandle(prog, "C:\\F.TXT", handle);
    EXPECT_GE(handle, 5);
    return handle;
  }
  // The pieces ReadTextLine gives with a buffer of size bytes, each with the code after it.
  std::vector<std::pair<std::string, int16_t>> Pieces(int16_t handle, size_t size, int count) {
    std::vector<std::pair<std::string, int16_t>> pieces;
    std::string buffer(size, '\0');
    // The count is fixed, not stopped by the end of the file, so a test that wants to see the end
    // code asks for one piece more than the text holds.
    for (int i = 0; i < count; ++i) {
      std::string piece = ReadTextLine(prog, handle, buffer);
      // The code belongs to the read just made, so it is fetched before the next one.
      pieces.emplace_back(piece, ReadDosErrorCode(prog));
    }
    return pieces;
  }
  using Pieces_t = std::vector<std::pair<std::string, int16_t>>;
};

// With 82 bytes of room, 100 characters come as 82 and 18. Just the first piece carries the "goes
// on" code, and the line end is in neither.
TEST_F(HandleTest, ALongLineComesInPiecesThatSayTheLineGoesOn) {
  const int16_t handle = Open(std::string(100, 'x') + "\r\nnext");
  EXPECT_EQ(Pieces(handle, 82, 4), (Pieces_t{{std::string(82, 'x'), view_error::kLineGoesOn},
                                             {std::string(18, 'x'), 0},
                                             {"next", 0},
                                             {"", view_error::kEndOfFile}}));
  CloseHandle(prog, handle);
  EXPECT_FALSE(DosErrorOccurred(prog));
}

// In "last\r\r\n" the first CR ends "last" and the CR LF after it ends an empty line. The closing
// 1Ah is dropped from "end".
TEST_F(HandleTest, EveryKindOfLineEndEndsALine) {
  const int16_t handle = Open("dos\r\nunix\nmac\rlast\r\r\nend\x1A");
  EXPECT_EQ(Pieces(handle, 82, 7), (Pieces_t{{"dos", 0},
                                             {"unix", 0},
                                             {"mac", 0},
                                             {"last", 0},
                                             {"", 0},
                                             {"end", 0},
                                             {"", view_error::kEndOfFile}}));
}

// Five bytes hold "abcd" and the CR, leaving the LF as the next byte in the file. If it were not
// taken along, an empty line would appear before "ef".
TEST_F(HandleTest, ACarriageReturnAtTheBufferEndTakesItsLineFeed) {
  const int16_t handle = Open("abcd\r\nef");
  EXPECT_EQ(Pieces(handle, 5, 2), (Pieces_t{{"abcd", 0}, {"ef", 0}}));
}

// The 1Ah fills the last place of the buffer, but more text follows, so it is content and not an
// end mark.
TEST_F(HandleTest, CtrlZInsideALongLineIsKept) {
  const int16_t handle = Open(
      "abc\x1A"
      "def");
  EXPECT_EQ(Pieces(handle, 4, 2), (Pieces_t{{"abc\x1A", view_error::kLineGoesOn}, {"def", 0}}));
}

// Reading "456" after the length and the peek proves that both left the position at 4. At offset
// 10, the end, the peek gives -1 instead of 0.
TEST_F(HandleTest, LengthPeekAndSeekKeepOrMoveThePosition) {
  const int16_t handle = Open("0123456789");
  SeekHandle(prog, handle, 4);
  EXPECT_EQ(ReadHandleLength(prog, handle), 10);
  EXPECT_EQ(PeekNextByte(prog, handle), 0);
  std::string buffer(3, '\0');
  EXPECT_EQ(ReadTextLine(prog, handle, buffer), "456");
  SeekHandle(prog, handle, 10);
  EXPECT_EQ(PeekNextByte(prog, handle), -1);
}

// Standard handles are refused with code 52, a missing file with 53. The handle starts at 0 so
// that the -1 is seen to be written by the failed open.
TEST_F(HandleTest, StandardHandlesAndMissingFilesAreRefused) {
  CloseHandle(prog, 2);
  EXPECT_EQ(ReadDosErrorCode(prog), 52);
  SeekHandle(prog, 0, 5);
  EXPECT_EQ(ReadDosErrorCode(prog), 52);
  int16_t handle = 0;
  OpenHandle(prog, "C:\\NOPE.TXT", handle);
  EXPECT_EQ(handle, -1);
  EXPECT_EQ(ReadDosErrorCode(prog), 53);
}

}  // namespace
