// Host keys as the PC BIOS hands them over: the scan code in the high byte and the character in the low
// byte (0 for an extended key), the way interrupt 16h function 00h returns them. The headless script
// runner and the SDL window both translate through these.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace machine {

// A script key name: Enter, Esc, Tab, Backspace, Space, Up, Down, Left, Right, PgUp, PgDn, Home, End,
// Ins, Del, Ctrl+Break, F1..F10, Keypad0..Keypad9, Keypad+, Keypad-, Keypad*, Keypad/, Keypad., KeypadEnter, any of
// them after Shift+, Ctrl+ or Alt+ (names are matched without regard to case), or a single character,
// which is that character (case kept). nullopt for a name that is none of these.
std::optional<uint16_t> KeyFromName(std::string_view name);

// The shift flag bits (machine/bios/keyboard.h) that are held down while the named key is pressed.
uint8_t ShiftFlagsFromName(std::string_view name);

// A typed character on a US keyboard; characters without a key of their own (codes 128..255, typed on
// the keypad with Alt) get scan code 0.
uint16_t KeyFromCharacter(char c);

}  // namespace machine
