// Handle duplication (45h, 46h) and the machine's pipes: a duplicate shares the file position, a forced
// duplicate closes what its target named, and a pipe gives back what was written, in order.
#include <gtest/gtest.h>

#include <string>

#include "machine/tests/dos_fixture.h"

namespace machine::testing {
namespace {

class DosDuplicateTest : public DosTest {
 protected:
  DosDuplicateTest() {
    c_ = Map('C', "c");
    dos_.SelectDrive(2);
  }
  std::string Read(uint16_t handle, uint16_t count) {
    std::string text(count, '\0');
    uint16_t got = 0;
    EXPECT_EQ(dos_.Read(handle, text.data(), count, got), 0);
    text.resize(got);
    return text;
  }
  void Write(uint16_t handle, const std::string& text) {
    uint16_t done = 0;
    EXPECT_EQ(dos_.Write(handle, text.data(), static_cast<uint16_t>(text.size()), done), 0);
    EXPECT_EQ(done, text.size());
  }
  fs::path c_;
};

TEST_F(DosDuplicateTest, ADuplicateSharesTheFilePosition) {
  ASSERT_EQ(WriteFile("A.TXT", "abcdef"), 0);
  uint16_t handle = 0, twin = 0;
  ASSERT_EQ(dos_.Open("A.TXT", open_mode::kRead, handle), 0);
  ASSERT_EQ(dos_.DuplicateHandle(handle, twin), 0);
  EXPECT_NE(twin, handle);
  EXPECT_EQ(Read(handle, 2), "ab");
  EXPECT_EQ(Read(twin, 2), "cd");
  EXPECT_EQ(dos_.Close(handle), 0);
  EXPECT_EQ(Read(twin, 9), "ef");  // the other stays open
  EXPECT_EQ(dos_.Close(twin), 0);
  EXPECT_EQ(dos_.DuplicateHandle(19, twin), dos_error::kInvalidHandle);
}

TEST_F(DosDuplicateTest, AForcedDuplicateRedirectsStandardOutputAndBack) {
  uint16_t file = 0, saved = 0;
  ASSERT_EQ(dos_.Create("OUT.TXT", 0, file), 0);
  ASSERT_EQ(dos_.DuplicateHandle(1, saved), 0);
  ASSERT_EQ(dos_.ForceDuplicate(file, 1), 0);
  EXPECT_EQ(dos_.Close(file), 0);
  Write(1, "to the file\r\n");
  ASSERT_EQ(dos_.ForceDuplicate(saved, 1), 0);  // the file's last handle closes: its bytes are there
  EXPECT_EQ(dos_.Close(saved), 0);
  EXPECT_EQ(Contents(c_ / "OUT.TXT"), "to the file\r\n");
  EXPECT_EQ(dos_.ForceDuplicate(1, 1), 0);
  EXPECT_EQ(dos_.ForceDuplicate(19, 1), dos_error::kInvalidHandle);
}

TEST_F(DosDuplicateTest, APipeGivesBackWhatWasWrittenInOrder) {
  uint16_t pipe = 0, reader = 0;
  ASSERT_EQ(dos_.OpenPipe(pipe), 0);
  ASSERT_EQ(dos_.DuplicateHandle(pipe, reader), 0);
  Write(pipe, "first ");
  EXPECT_EQ(Read(reader, 3), "fir");
  Write(pipe, "second");
  EXPECT_EQ(dos_.Close(pipe), 0);
  EXPECT_EQ(Read(reader, 100), "st second");
  EXPECT_EQ(Read(reader, 100), "");  // its end
  EXPECT_EQ(dos_.Close(reader), 0);
}

}  // namespace
}  // namespace machine::testing
