// The click-to-key map of the lettered menus in the variants of ORBA01, ORBA02 and ORBA06, and the
// frame's look.
#include "common/menu_frame.h"

#include <gtest/gtest.h>

#include "common/devices.h"
#include "common/tests/machine_fixture.h"
#include "common/tests/screen_helpers.h"

namespace {

class MenuClickTest : public MachineFixture {
 protected:
  MenuClickTest() { pc.video().SetMode(0x12); }

  // The key a press of buttons at (x, y) gives, starting from key 0.
  int16_t KeyFor(Program& program, int x, int y, int buttons, int16_t letters) {
    pc.mouse().HostMove(x, y);
    for (int button = 0; button < 3; ++button) pc.mouse().HostButton(button, (buttons >> button) & 1);
    int16_t key = 0;
    MapMenuClickToKey(program, key, letters);
    return key;
  }
};

TEST_F(MenuClickTest, MapsButtonsAndRowsOfEachProgram) {
  struct Case {
    ProgramProfile profile;
    int16_t letters;
    int x, y, buttons;
    int16_t key;
  };
  const Case cases[] = {
      {test_profile::FolderEditor(), 7, 600, 30, 1, 9},     // Tab button
      {test_profile::FolderEditor(), 7, 140, 140, 1, 27},   // the frame's Esc button
      {test_profile::FolderEditor(), 7, 300, 170, 1, 'A'},  // row A
      {test_profile::FolderEditor(), 7, 300, 176, 1, 0},    // the line between rows A and B
      {test_profile::FolderEditor(), 7, 300, 177, 1, 'B'},
      {test_profile::FolderEditor(), 7, 300, 257, 1, 0},  // ORBA01's row G lies one pixel lower
      {test_profile::FolderEditor(), 7, 300, 258, 1, 'G'},
      {test_profile::FolderEditor(), 7, 300, 272, 1, 'G'},
      {test_profile::FolderEditor(), 7, 300, 280, 1, 0},  // no row H
      {test_profile::FolderEditor(), 7, 121, 170, 1, 0},  // left of the rows
      {test_profile::FolderEditor(), 7, 507, 170, 1, 'A'},
      {test_profile::FolderEditor(), 7, 300, 170, 2, 0},  // right button
      {test_profile::FolderEditor(), 7, 300, 170, 3, 0},  // both buttons
      {test_profile::FolderEditor(), 7, 300, 170, 0, 0},  // no button
      {test_profile::DiskUtilities(), 8, 300, 257, 1, 'G'},
      {test_profile::DiskUtilities(), 8, 300, 256, 1, 0},
      {test_profile::DiskUtilities(), 8, 300, 280, 1, 'H'},
      {test_profile::SetUp(), 15, 300, 390, 1, 'O'},
      {test_profile::SetUp(), 10, 300, 310, 1, 'J'},
      {test_profile::SetUp(), 10, 300, 330, 1, 0},
  };
  for (const Case& c : cases) {
    Program program(pc, c.profile);
    int16_t present = 0;
    ResetMouse(program, present);
    EXPECT_EQ(KeyFor(program, c.x, c.y, c.buttons, c.letters), c.key)
        << "case " << (&c - cases) << " at (" << c.x << ", " << c.y << ") buttons " << c.buttons;
  }
}

TEST_F(MenuClickTest, KeyStaysWithoutAHit) {
  Program program(pc, test_profile::FolderEditor());
  int16_t present = 0;
  ResetMouse(program, present);
  pc.mouse().HostMove(10, 10);
  pc.mouse().HostButton(0, true);
  int16_t key = 'C';
  MapMenuClickToKey(program, key, 7);
  EXPECT_EQ(key, 'C');
}

TEST_F(MenuClickTest, FramePanelEndsWhereTheProgramsMenuDoes) {
  struct Case {
    ProgramProfile profile;
    int bottom;
  };
  for (const Case& c : {Case{test_profile::FolderEditor(), 279}, Case{test_profile::DiskUtilities(), 279},
                        Case{test_profile::SetUp(), 407}}) {
    Program program(pc, c.profile);
    screen_test::InstallTestFont(program);
    DrawMenuFrame(program, "AB");
    // The panel's dark bottom edge, the rule under the title, and the Esc button's red face.
    screen_test::ExpectProbes(pc,
                              {{300, c.bottom - 1, 8}, {300, 159, 0}, {130, 150, 4}, {300, c.bottom + 1, 0}});
  }
}

}  // namespace
