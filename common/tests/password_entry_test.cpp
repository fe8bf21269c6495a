// The stored form of a password.
#include "common/password_entry.h"

#include <gtest/gtest.h>

namespace {

TEST(ScrambledPassword, ReversesAndRaisesEachCharacterByItsPosition) {
  struct Case {
    std::string typed;
    std::string stored;
  };
  const Case cases[] = {
      {"abc", "fdb"},
      {"", ""},
      {"ABC", "FDB"},  // upper and lower case stay different
      {"!", "\""},     // the one case that stores a double quote
      {"a", "b"},
      {"~~~~~~~~~~~~~~~~~~~~",
       "\x92\x91\x90\x8F\x8E\x8D\x8C\x8B\x8A\x89\x88\x87\x86\x85\x84\x83\x82\x81\x80\x7F"},
  };
  for (const Case& c : cases) EXPECT_EQ(ScrambledPassword(c.typed), c.stored) << c.typed;
}

}  // namespace
