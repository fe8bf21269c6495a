/*
 * Writes and reads volume labels on the fixture's machine, checking the DOS error code after each
 * call, since a failed read shows only as an empty label.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/dos_services.h"
#include "common/tests/machine_fixture.h"

namespace {

using VolumeLabelTest = MachineFixture;

TEST_F(VolumeLabelTest, NoLabel) {
  EXPECT_EQ(ReadVolumeLabel(prog, "C"), "");
  EXPECT_EQ(ReadDosErrorCode(prog), 53);
}

// Labels are read back at a fixed 11 characters: the nine of "ORBA DISK" gain two blanks, and a
// longer text is cut.
TEST_F(VolumeLabelTest, CreateReadAndRename) {
  WriteVolumeLabel(prog, "C", "ORBA DISK");
  EXPECT_EQ(ReadDosErrorCode(prog), 0);
  EXPECT_EQ(ReadVolumeLabel(prog, "c:"), "ORBA DISK  ");
  EXPECT_EQ(ReadDosErrorCode(prog), 0);
  WriteVolumeLabel(prog, "", "A LABEL THAT IS LONG");
  EXPECT_EQ(ReadDosErrorCode(prog), 0);
  EXPECT_EQ(ReadVolumeLabel(prog, ""), "A LABEL THA");
}

TEST_F(VolumeLabelTest, Failures) {
  // A removable drive without a folder is known but fails with 71, unlike the unmapped Q, which
  // gives 77.
  pc.dosControls().MapDrive('A', {.removable = true});
  WriteVolumeLabel(prog, "A", "X");
  EXPECT_EQ(ReadDosErrorCode(prog), 71);
  WriteVolumeLabel(prog, "Q", "X");
  EXPECT_EQ(ReadDosErrorCode(prog), 77);
  EXPECT_EQ(ReadVolumeLabel(prog, "Q"), "");
  EXPECT_EQ(ReadDosErrorCode(prog), 77);
}

}  // namespace
