/*
 * Checks the editor's helpers for blanks, line arrays and screen buffers by calling them directly,
 * without a machine. Positions count from 1 and element 0 of a line array is left out, so the
 * arrays here begin with a filler element.
 */
#include "editor/edit_routines.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(BlankTests, FirstCodeLeadingBlanksAndNonBlank) {
  struct Case {
    std::string text;
    int16_t firstCode, leading, nonBlank;
  };
  // Character 0 counts as a blank, as the case with three leading ones shows. Code 255 must come
  // back positive, apart from the -1 that stands for an empty text.
  const Case cases[] = {
      {"", -1, 0, -1},     {"  x", ' ', 2, 0}, {"   ", ' ', 3, -1}, {std::string("\0 \0a", 4), 0, 3, 0},
      {"\xFF", 255, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FirstCharCode(c.text), c.firstCode) << "'" << c.text << "'";
    EXPECT_EQ(CountLeadingBlanks(c.text), c.leading) << "'" << c.text << "'";
    EXPECT_EQ(FindFirstNonBlank(c.text), c.nonBlank) << "'" << c.text << "'";
  }
  // The result is the length of the text, here one too large for a byte.
  EXPECT_EQ(ReadIntegerByRef(std::string(300, 'x')), 300);
  EXPECT_EQ(LargerOf(-3, 2), 2);
  EXPECT_EQ(SmallerOf(-3, 2), -3);
}

TEST(FindLastUsedElementTest, SearchesDownFromN) {
  EXPECT_EQ(FindLastUsedElement({"zero", "", "", "three", "", ""}, 5), 3);
  EXPECT_EQ(FindLastUsedElement({"zero", "", "", "", "", ""}, 5), 0) << "element 0 is not looked at";
  EXPECT_EQ(FindLastUsedElement({"", "a", "b", "c"}, 2), 2) << "nothing above n counts";
  EXPECT_EQ(FindLastUsedElement({"", "a", "b"}, 99), 2) << "n beyond the array";
}

TEST(ArrayElementTest, DeleteAndInsertMoveTheElements) {
  EditLines lines{"", "a", "b", "c", "d"};
  // Elements 3 and 4 move down one place and "b" lands at 2 + 2; the insert below reverses exactly
  // this.
  DeleteArrayElement(lines, 2, 2);
  EXPECT_EQ(lines, (EditLines{"", "a", "c", "d", "b"})) << "the deleted element ends at p + count";

  std::string text = "new";
  InsertArrayElement(lines, 2, text, 2);
  EXPECT_EQ(lines, (EditLines{"", "a", "new", "c", "d"}));
  EXPECT_EQ(text, "b") << "the text receives the element pushed out at p + count";
}

TEST(ArrayElementTest, CountBelowOneOrOutsideTheArrayChangesNothing) {
  const EditLines before{"", "a", "b"};
  EditLines lines = before;
  std::string text = "t";
  InsertArrayElement(lines, 1, text, 0);
  DeleteArrayElement(lines, 1, 0);
  // 1 + 5 and, in the next call, 2 + 1 both lie beyond the last index, 2.
  InsertArrayElement(lines, 1, text, 5);
  DeleteArrayElement(lines, 2, 1);
  EXPECT_EQ(lines, before);
  EXPECT_EQ(text, "t") << "not even element p and the text exchange";
}

TEST(FillLineBufferTest, PadsShortLinesAndCopiesLongOnesExactly) {
  const std::string longLine = std::string(299, 'a') + "XYZ";
  const EditLines lines{"", "abcdef", "ab", longLine, ""};
  std::string buffer;
  FillLineBuffer(lines, 1, 4, 3, 4, buffer);
  EXPECT_EQ(buffer,
            "cdef"
            "    "
            "aaaa"
            "    ");
  FillLineBuffer(lines, 3, 1, 300, 5, buffer);
  EXPECT_EQ(buffer, "XYZ  ") << "columns past 255 are the line's own characters";
}

TEST(CopyFarBytesTest, TakesTheRowOfTheTextsLength) {
  std::string text = "...";
  // Rows are as long as the text: row 2 of length 3 starts after "abc", and row 3 finds only two
  // characters and is padded.
  CopyFarBytes(text, 2, "abcdefgh");
  EXPECT_EQ(text, "def");
  CopyFarBytes(text, 3, "abcdefgh");
  EXPECT_EQ(text, "gh ") << "nothing is read beyond the buffer";
  std::string empty;
  CopyFarBytes(empty, 1, "abc");
  EXPECT_EQ(empty, "");
}

}  // namespace
