// orba init: the suite directory, its settings files, the twelve fonts and the program placeholders.
#include "app/suite_drive.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "machine/bios/font_data.h"
#include "machine/tests/temp_folder.h"

namespace {

namespace fs = std::filesystem;

class SuiteDriveTest : public ::testing::Test {
 protected:
  // Runs init with two program names and expects an empty error text. The result goes back to the
  // test, which stops there if no drive was made.
  bool Init() {
    std::string error;
    const bool ok = InitSuiteDrive(folder_, {"ORBA.EXE", "ORBA01.EXE"}, error);
    EXPECT_TRUE(error.empty()) << error;
    return ok;
  }
  static std::string Contents(const fs::path& file) {
    // Binary mode keeps CR LF as the two bytes that the tests compare.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void Write(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
  }

  machine::testing::TemporaryFolder temp_;
  // Built from temp_, so it has to be declared after it.
  const fs::path folder_ = temp_.path() / "suite";  // made by the test's init
};

TEST_F(SuiteDriveTest, MakesTheSuiteDirectory) {
  ASSERT_TRUE(Init());
  const fs::path orba = folder_ / "ORBA";
  EXPECT_EQ(Contents(orba / "ORBAVER.DAT"), std::string("\"") + kSuiteVersion + "\"\r\n");
  EXPECT_EQ(Contents(orba / "COLORMOD.DAT"), "1\r\n");
  EXPECT_TRUE(fs::is_regular_file(orba / "ORBA.EXE"));
  EXPECT_TRUE(fs::is_regular_file(orba / "ORBA01.EXE"));
  for (int n = 1; n <= 12; ++n) {
    const std::string font = Contents(orba / ("FONT" + std::to_string(n) + ".FNT"));
    ASSERT_EQ(font.size(), 4103u) << n;
    // The explicit length is needed because a C string would end at the first zero byte. These 7
    // bytes and 256 * 16 = 4096 bytes of characters make up the 4103 checked above.
    EXPECT_EQ(font.substr(0, 7), std::string("\xFD\0\0\0\0\0\x10", 7)) << n;
    EXPECT_EQ(font.substr(7), std::string(reinterpret_cast<const char*>(font_data::kSuiteFont[n - 1]), 4096))
        << n;
  }
}

TEST_F(SuiteDriveTest, TheTwelveFontsDiffer) {
  for (int a = 0; a < font_data::kSuiteFonts; ++a) {
    // b starts after a, so twelve fonts give 66 pairs, each compared once.
    for (int b = a + 1; b < font_data::kSuiteFonts; ++b) {
      int differing = 0;
      for (int c = 0; c < 256; ++c) {
        // Adds 1 for a character when its 16 bytes are not the same in both fonts; a pair needs 16
        // such characters out of 256.
        differing +=
            std::memcmp(&font_data::kSuiteFont[a][c * 16], &font_data::kSuiteFont[b][c * 16], 16) != 0;
      }
      EXPECT_GE(differing, 16) << font_data::kSuiteFontSource[a] << " and " << font_data::kSuiteFontSource[b];
    }
  }
}

TEST_F(SuiteDriveTest, KeepsExistingFilesButWritesTheFontsAgain) {
  // DOS names ignore case, so init has to find these lower-case names and not make capital twins
  // beside them.
  fs::create_directories(folder_ / "orba");
  Write(folder_ / "orba" / "orbaver.dat", "\"mine\"\r\n");
  Write(folder_ / "orba" / "FONT4.FNT", "broken");
  ASSERT_TRUE(Init());
  EXPECT_FALSE(fs::exists(folder_ / "ORBA"));  // the existing folder is the one DOS sees as ORBA
  EXPECT_EQ(Contents(folder_ / "orba" / "orbaver.dat"), "\"mine\"\r\n");
  EXPECT_FALSE(fs::exists(folder_ / "orba" / "ORBAVER.DAT"));
  EXPECT_EQ(fs::file_size(folder_ / "orba" / "FONT4.FNT"), 4103u);
}

TEST_F(SuiteDriveTest, ReportsAFolderThatCannotBeMade) {
  // A plain file takes the folder's place, so no directory can be made under that path.
  Write(folder_.string() + "-file", "x");
  std::string error;
  EXPECT_FALSE(InitSuiteDrive(folder_.string() + "-file", {}, error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
