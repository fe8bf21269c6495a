/*
 * Checks the form test for DOS paths, which answers -1 for an accepted name and 0 for a refused
 * one. No machine is set up, because the check works on the text alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/dos_services.h"

namespace {

// Length is limited for the whole path, at 64 characters, not for each part, so
// VERYLONGNAME.TEXTFILE passes. A part may end in a dot, and each part may have a dot of its own,
// as in A.B\C.D.
TEST(ValidateFileNameTest, Accepts) {
  const std::string names[] = {"C:\\DOS\\X.BAT",        "Z:\\A",           "a:x",   "FILE",
                               "VERYLONGNAME.TEXTFILE", "\\DOS\\X",        "NAME.", "A.B\\C.D",
                               std::string(64, 'A'),    "#$%&'()-@^_`{}~!"};
  for (const std::string& name : names) EXPECT_EQ(ValidateFileName(name), -1) << name;
}

// Most rows break one rule each: a length of 0 or 65, a misplaced colon, backslash or dot, or a
// forbidden character.
TEST(ValidateFileNameTest, Refuses) {
  const std::string names[] = {"",
                               std::string(65, 'A'),
                               "C:\\DOS\\",
                               "A..B",
                               "\\\\SERVER",
                               "C:\\\\X",
                               "AB:C",
                               "1:X",
                               "C:",
                               "A B",
                               "A\tB",
                               ".PROFILE",
                               "C:\\.X",
                               "C:.X",
                               "A.B.C",
                               "X\"Y",
                               "X/Y",
                               "X[Y",
                               "X]Y",
                               "X*",
                               "X?",
                               "X|Y",
                               "X<Y",
                               "X>Y",
                               "X+Y",
                               "X=Y",
                               "X;Y",
                               "X,Y",
                               std::string("X\x01Y")};
  for (const std::string& name : names) EXPECT_EQ(ValidateFileName(name), 0) << name;
}

}  // namespace
