/*
 * Checks the conversion of byte counts to fixed-width figures and back. FitFigure writes plain
 * digits while they fit, then divides by 1024 into K, M or G and rounds down; ReadFigure undoes
 * this, and the last test runs one into the other.
 */
#include "common/figures.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FitFigureTest, WritesTheSmallestUnitThatFits) {
  struct Case {
    uint64_t value;
    size_t width;
    char fill;
    char smallestUnit;
    std::string figure;
  };
  // The unit letter takes one of the places. 2000000000 has ten digits, too many for nine places,
  // and starting at M it becomes 2000000000 / 1048576 = 1907.3, written as 00001907M.
  const Case cases[] = {
      {0, 8, ' ', 'K', "       0"},
      {99999999, 8, ' ', 'K', "99999999"},
      {100000000, 8, ' ', 'K', "  97656K"},  // 97,656.25 K, rounded down
      {4294967295u, 8, ' ', 'K', "4194303K"},
      {10239999999ull, 8, ' ', 'K', "9999999K"},
      {10240000000ull, 8, ' ', 'K', "   9765M"},  // 10,000,000 K no longer fits seven places
      {5ull << 40, 8, ' ', 'K', "5242880M"},
      {1ull << 60, 8, ' ', 'K', "9999999G"},  // beyond G: the largest figure the column holds
      {1457664, 9, '0', 'K', "001457664"},
      {999999999, 9, '0', 'K', "999999999"},
      {1000000000, 9, '0', 'K', "00976562K"},
      {2000000000, 9, '0', 'M', "00001907M"},  // a column that starts at M
      {3ull << 40, 9, '0', 'M', "03145728M"},
      {1ull << 50, 9, '0', 'M', "01048576G"},
      {12345, 3, ' ', 'K', "12K"},
      {1023, 3, ' ', 'K', " 0K"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitFigure(c.value, c.width, c.fill, c.smallestUnit), c.figure)
        << c.value << " in " << c.width << " from " << c.smallestUnit;
    EXPECT_EQ(FitFigure(c.value, c.width, c.fill, c.smallestUnit).size(), c.width) << c.value;
  }
}

TEST(ReadFigureTest, ReadsEveryFormBack) {
  struct Case {
    std::string figure;
    uint64_t value;
  };
  // Reading stops at the first character after the digits: K, M and G scale the number, while the
  // X of "7X" changes nothing.
  const Case cases[] = {
      {"       0", 0},
      {"99999999", 99999999},
      {"  97656K", 97656ull << 10},
      {"00001907M", 1907ull << 20},
      {"01048576G", 1048576ull << 30},
      {"001457664", 1457664},
      {"   12 a", 12},
      {"", 0},
      {"  ", 0},
      {"7X", 7},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadFigure(c.figure), c.value) << "'" << c.figure << "'";
}

// Whatever the unit, a figure read back is the value rounded down to that unit.
TEST(ReadFigureTest, RoundTripLosesLessThanTheUnit) {
  // 100000000 becomes "  97656K" and reads back as 97656 * 1024 = 99999744, a loss of 256. The
  // values stay below the largest figure the column holds, where the loss could exceed a unit.
  for (uint64_t value : {0ull, 1ull, 99999999ull, 100000000ull, 123456789012ull, 1ull << 45}) {
    for (char unit : {'K', 'M'}) {
      const std::string figure = FitFigure(value, 8, ' ', unit);
      const uint64_t back = ReadFigure(figure);
      const char last = figure.back();
      // A figure that ends in a digit has step 1, which demands an exact round trip.
      const uint64_t step = last == 'K'   ? 1ull << 10
                            : last == 'M' ? 1ull << 20
                            : last == 'G' ? 1ull << 30
                                          : 1;
      EXPECT_LE(back, value) << figure;
      EXPECT_LT(value - back, step) << figure;
    }
  }
}

}  // namespace
