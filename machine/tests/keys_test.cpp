/*
 * Pins the conversion of key names and typed characters to 16-bit BIOS key words, scan code in the
 * high byte and character in the low byte. The same names also yield the modifier flags held for
 * them. These are plain function calls with no machine behind them.
 */
#include "machine/bios/keys.h"

#include <gtest/gtest.h>

#include "machine/bios/keyboard.h"

namespace machine {
namespace {

TEST(Keys, NamesGiveTheBiosScanCodeAndCharacter) {
  struct Case {
    const char* name;
    uint16_t key;
  };
  // Case matters for a letter on its own: "Y" and "y" share scan code 0x15 but differ in
  // character. With Ctrl both give 0x19, the letter's place in the alphabet, 25.
  const Case cases[] = {
      {"Enter", 0x1C0D},
      {"Esc", 0x011B},
      {"Tab", 0x0F09},
      {"Backspace", 0x0E08},
      {"Space", 0x3920},
      {"Up", 0x4800},
      {"Down", 0x5000},
      {"Left", 0x4B00},
      {"Right", 0x4D00},
      {"PgUp", 0x4900},
      {"PgDn", 0x5100},
      {"Home", 0x4700},
      {"End", 0x4F00},
      {"Ins", 0x5200},
      {"Del", 0x5300},
      {"F1", 0x3B00},
      {"F3", 0x3D00},
      {"F10", 0x4400},
      {"Shift+F1", 0x5400},
      {"Ctrl+F10", 0x6700},
      {"Alt+F4", 0x6B00},
      {"Shift+Tab", 0x0F00},
      {"Shift+Down", 0x5000},
      {"Ctrl+Left", 0x7300},
      {"Ctrl+Right", 0x7400},
      {"Ctrl+PgUp", 0x8400},
      {"Ctrl+End", 0x7500},
      {"Ctrl+Enter", 0x1C0A},
      {"Ctrl+Y", 0x1519},
      {"Ctrl+y", 0x1519},
      {"Ctrl+A", 0x1E01},
      {"Alt+C", 0x2E00},
      {"Alt+x", 0x2D00},
      {"Alt+1", 0x7800},
      {"Alt+0", 0x8100},
      {"Shift+a", 0x1E41},
      {"Shift+1", 0x0221},
      {"Y", 0x1559},
      {"y", 0x1579},
      {"7", 0x0837},
      {"/", 0x352F},
      {"?", 0x353F},
      {"+", 0x0D2B},
      {"enter", 0x1C0D},
      {"Keypad5", 0x4C35},
      {"Keypad+", 0x4E2B},
      {"Shift+Keypad8", 0x4800},
      {"KeypadEnter", 0x1C0D},
      {"Ctrl+[", 0x1A1B},
  };
  for (const Case& c : cases) {
    const std::optional<uint16_t> key = KeyFromName(c.name);
    // The assertion must stop the test here, since the next line dereferences the optional.
    ASSERT_TRUE(key.has_value()) << c.name;
    EXPECT_EQ(*key, c.key) << c.name;
  }
}

TEST(Keys, UnknownNamesAreRefused) {
  for (const char* name : {"", "F11", "F0", "Hyper+A", "Ctrl+", "Enterr", "Ctrl+;", "Alt+Keypad5"}) {
    EXPECT_FALSE(KeyFromName(name).has_value()) << name;
  }
}

TEST(Keys, ModifiersHeldForAName) {
  EXPECT_EQ(ShiftFlagsFromName("Shift+Down"), shift::kLeftShift);
  EXPECT_EQ(ShiftFlagsFromName("Ctrl+Alt+Del"), shift::kCtrl | shift::kAlt);
  EXPECT_EQ(ShiftFlagsFromName("Y"), 0);
  // A lone plus sign is the key itself, not a separator with a modifier before it.
  EXPECT_EQ(ShiftFlagsFromName("+"), 0);
}

TEST(Keys, TypedCharacters) {
  struct Case {
    char c;
    uint16_t key;
  };
  // A control character gives the same word as its Ctrl combination. The byte 0x82 has no scan
  // code and must be widened without its sign, or it would come out as 0xFF82.
  const Case cases[] = {{'a', 0x1E61},
                        {'A', 0x1E41},
                        {'0', 0x0B30},
                        {')', 0x0B29},
                        {' ', 0x3920},
                        {'\\', 0x2B5C},
                        {'"', 0x2822},
                        {'\r', 0x1C0D},
                        {'\x19', 0x1519},
                        {'\x1B', 0x011B},
                        {static_cast<char>(0x82), 0x0082}};
  for (const Case& c : cases) EXPECT_EQ(KeyFromCharacter(c.c), c.key) << static_cast<int>(c.c);
}

}  // namespace
}  // namespace machine
