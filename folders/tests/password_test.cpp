// The stored form of a password and the name of a folder's password file.
#include "folders/password.h"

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

TEST(FolderPasswordFile, IsTheNameUpToItsFirstDotThenPas) {
  struct Case {
    const char* fileName;
    const char* passwordFile;
  };
  for (const Case& c : {Case{"FOLDER01.DAT", "FOLDER01.PAS"}, Case{"TOOLS", "PAS"}, Case{"A.B.C", "A.PAS"},
                        Case{"FOLDER.", "FOLDER.PAS"}}) {
    EXPECT_EQ(FolderPasswordFile(c.fileName), c.passwordFile) << c.fileName;
  }
}

}  // namespace
