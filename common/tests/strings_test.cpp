/*
 * Checks the text, number, sorting and weekday helpers, most of them through tables of cases that
 * a loop runs one by one. Each failure message carries the case's inputs, so a broken row can be
 * told apart from its neighbours. Positions in the tables are 1-based, with 0 for "not found"; the
 * sort tests use 0-based indexes instead.
 */
#include "common/strings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The result is the first position at or after start that holds one of the characters: from 3 in
// "abcabc", "ab" skips the "c" and gives 4. A start below 1 searches from the first character, and
// one past the end finds nothing.
TEST(FindAnyCharNoCaseTest, Cases) {
  struct Case {
    int16_t start;
    std::string text, characters;
    int16_t position;
  };
  const Case cases[] = {
      {1, "x", "1234567890- ", 0}, {1, "7", "1234567890- ", 1}, {1, "abc", "C", 3},
      {1, "ABC", "b", 2},          {3, "abcabc", "ab", 4},      {7, "abcabc", "a", 0},
      {0, "abc", "a", 1},          {-4, "abc", "c", 3},         {1, "", "a", 0},
      {1, "abc", "", 0},           {1, "a-b", "-", 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindAnyCharNoCase(c.start, c.text, c.characters), c.position)
        << c.start << " '" << c.text << "' '" << c.characters << "'";
  }
}

// Start bounds where a match may begin, not where it ends: in "abcabc" a start of 4 finds "abc" at
// 4, while 3 falls back to 1. -1 searches from the end, but 0 finds nothing. "?" stands for one
// character of any kind, so in "a?c" it matches the last character, 3.
TEST(FindTextBackwardTest, Cases) {
  struct Case {
    int16_t start;
    std::string text, pattern;
    int16_t position;
  };
  const Case cases[] = {
      {-1, "abcd", "B?D", 2}, {-1, "abcabc", "abc", 4}, {3, "abcabc", "abc", 1}, {4, "abcabc", "abc", 4},
      {1, "abcabc", "bc", 0}, {2, "abcabc", "bc", 2},   {-1, "ab", "abc", 0},    {-1, "abc", "", 0},
      {-1, "abc", "???", 1},  {100, "xaxa", "A", 4},    {0, "abc", "a", 0},      {-1, "ABC", "bc", 2},
      {-1, "a?c", "?", 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindTextBackward(c.start, c.text, c.pattern), c.position)
        << c.start << " '" << c.text << "' '" << c.pattern << "'";
  }
}

TEST(FindTextBackwardExactTest, CaseMattersButQuestionMarksMatchAnything) {
  struct Case {
    int16_t start;
    std::string text, pattern;
    int16_t position;
  };
  const Case cases[] = {
      {4, "abcabc", "bc", 2}, {5, "abcabc", "bc", 5}, {-1, "abcabc", "bc", 5}, {-1, "abc", "?c", 2},
      {-1, "ABC", "b", 0},    {-1, "aBcb", "b", 4},   {-1, "ab", "abc", 0},    {-1, "a?C", "?C", 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindTextBackwardExact(c.start, c.text, c.pattern), c.position)
        << c.start << " '" << c.text << "' '" << c.pattern << "'";
  }
}

// Blanks are skipped even between digits, and the first other character ends the number, so
// "1,000" gives 1. One past the largest value gives INT32_MIN.
TEST(ParseLongNumberTest, Cases) {
  struct Case {
    std::string text;
    int32_t value;
  };
  const Case cases[] = {
      {" -12 3", -123},
      {"12a", 12},
      {"", 0},
      {"   ", 0},
      {"+45", 45},
      {"-", 0},
      {"2147483647", INT32_MAX},
      {"2147483648", INT32_MIN},
      {"abc", 0},
      {"  7 7 7", 777},
      {"1,000", 1},
      {"--5", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseLongNumber(c.text), c.value) << "'" << c.text << "'";
}

TEST(UppercaseInPlaceTest, OnlyLettersAToZ) {
  // The blank after \xe1 ends the hex escape; without it the "A" of "ABC" would be read as another
  // hex digit.
  std::string text = "abc xyz 123 \x84\xe1 ABC";
  UppercaseInPlace(text);
  EXPECT_EQ(text, "ABC XYZ 123 \x84\xe1 ABC");
}

TEST(SortStringArrayTest, AscendingNoCasePrefixFirst) {
  std::vector<std::string> texts = {"b", "A", "ab"};
  // The arguments are the array, the first index, the number of elements and the direction: 0
  // ascending, -1 descending.
  SortStringArray(texts, 0, 3, 0);
  EXPECT_EQ(texts, (std::vector<std::string>{"A", "ab", "b"}));
}

TEST(SortStringArrayTest, Descending) {
  std::vector<std::string> texts = {"b", "A", "ab", "c"};
  SortStringArray(texts, 0, 4, -1);
  EXPECT_EQ(texts, (std::vector<std::string>{"c", "b", "ab", "A"}));
}

TEST(SortStringArrayTest, SortsOnlyTheGivenRange) {
  std::vector<std::string> texts = {"header", "z", "y", "x", "unsorted", "a"};
  SortStringArray(texts, 1, 3, 0);
  EXPECT_EQ(texts, (std::vector<std::string>{"header", "x", "y", "z", "unsorted", "a"}));
}

TEST(SortStringArrayTest, BadCountsAreHarmless) {
  std::vector<std::string> texts = {"b", "a"};
  SortStringArray(texts, 0, 0, 0);
  SortStringArray(texts, 0, -3, 0);
  SortStringArray(texts, 5, 2, 0);
  EXPECT_EQ(texts, (std::vector<std::string>{"b", "a"}));
  // A count past the end is cut to the elements there are, so both are sorted.
  SortStringArray(texts, 0, 100, 0);
  EXPECT_EQ(texts, (std::vector<std::string>{"a", "b"}));
}

TEST(SortStringArrayTest, ManyElementsWithDuplicates) {
  std::vector<std::string> texts;
  // 97 is prime and does not divide 7919, so 97 steps in a row give each remainder once; 500 steps
  // give each text five or six times.
  for (int i = 0; i < 500; ++i) texts.push_back(std::to_string((i * 7919) % 97));
  std::vector<std::string> expected = texts;
  // The texts are digits only, so plain byte order serves as the expected order, with "10" before
  // "2".
  std::sort(expected.begin(), expected.end());
  SortStringArray(texts, 0, static_cast<int16_t>(texts.size()), 0);
  EXPECT_EQ(texts, expected);
}

// Weekdays run from 1 for Sunday to 7 for Saturday, and 0 refuses the date. The years 2100 and
// 1826 give the same results as 2000 and 2026.
TEST(ComputeDateWeekdayTest, Cases) {
  struct Case {
    std::string date;
    int16_t weekday;
  };
  const Case cases[] = {
      {"01-01-2000", 7}, {"02-30-1995", 0}, {"01-01-1980", 3}, {"12-31-2099", 5}, {"01-01-1979", 0},
      {"01-01-2100", 7}, {"05-17-96", 6},   {"05/17/1996", 6}, {"051796", 6},     {"02-29-2000", 3},
      {"02-29-1900", 0}, {"02-29-1996", 5}, {"02-29-1997", 0}, {"13-01-1996", 0}, {"00-10-1996", 0},
      {"01-00-1996", 0}, {"04-31-1996", 0}, {"1-1-96", 0},     {"01-01", 0},      {"", 0},
      {"ab-cd-efgh", 0}, {"01-01-79", 0},   {"12-25-2026", 6}, {"12-25-1826", 6}, {"02-29-2100", 3},
  };
  for (const Case& c : cases) EXPECT_EQ(ComputeDateWeekday(c.date), c.weekday) << c.date;
}

}  // namespace
