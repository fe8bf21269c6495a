/*
 * Turns key names and typed characters into the words the keyboard BIOS returns. A name is first
 * split into modifier bits and a key; a key of one character then goes through the character
 * table, and a longer one through the named keys and last the function key rule. Each step returns
 * nullopt when the combination gives no key, which callers must tell apart from the valid word
 * 0000h. The tables are constant and no state is kept between calls.
 */
#include "machine/bios/keys.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "machine/bios/keyboard.h"

namespace machine {

namespace {

// A key of the US layout that types a character: its scan code and the characters without and with
// Shift.
struct CharacterKey {
  uint8_t scan;
  char plain;
  char shifted;
};

// Each character appears once, so a search by either column finds a single key. Space, Enter and
// Tab are not here and are handled in KeyFromCharacter.
constexpr std::array<CharacterKey, 47> kCharacterKeys{{
    {0x02, '1', '!'}, {0x03, '2', '@'},  {0x04, '3', '#'}, {0x05, '4', '$'}, {0x06, '5', '%'},
    {0x07, '6', '^'}, {0x08, '7', '&'},  {0x09, '8', '*'}, {0x0A, '9', '('}, {0x0B, '0', ')'},
    {0x0C, '-', '_'}, {0x0D, '=', '+'},  {0x10, 'q', 'Q'}, {0x11, 'w', 'W'}, {0x12, 'e', 'E'},
    {0x13, 'r', 'R'}, {0x14, 't', 'T'},  {0x15, 'y', 'Y'}, {0x16, 'u', 'U'}, {0x17, 'i', 'I'},
    {0x18, 'o', 'O'}, {0x19, 'p', 'P'},  {0x1A, '[', '{'}, {0x1B, ']', '}'}, {0x1E, 'a', 'A'},
    {0x1F, 's', 'S'}, {0x20, 'd', 'D'},  {0x21, 'f', 'F'}, {0x22, 'g', 'G'}, {0x23, 'h', 'H'},
    {0x24, 'j', 'J'}, {0x25, 'k', 'K'},  {0x26, 'l', 'L'}, {0x27, ';', ':'}, {0x28, '\'', '"'},
    {0x29, '`', '~'}, {0x2B, '\\', '|'}, {0x2C, 'z', 'Z'}, {0x2D, 'x', 'X'}, {0x2E, 'c', 'C'},
    {0x2F, 'v', 'V'}, {0x30, 'b', 'B'},  {0x31, 'n', 'N'}, {0x32, 'm', 'M'}, {0x33, ',', '<'},
    {0x34, '.', '>'}, {0x35, '/', '?'},
}};

// A named key and what it gives alone, with Shift, with Ctrl and with Alt (0: nothing).
struct NamedKey {
  const char* name;
  uint16_t plain, shift, ctrl, alt;
};

// The names must be in lower case, since KeyFromName compares them with the lowered key.
constexpr std::array<NamedKey, 31> kNamedKeys{{
    {"enter", 0x1C0D, 0x1C0D, 0x1C0A, 0x1C00},
    {"esc", 0x011B, 0x011B, 0x011B, 0x0100},
    {"tab", 0x0F09, 0x0F00, 0x9400, 0xA500},
    {"backspace", 0x0E08, 0x0E08, 0x0E7F, 0x0E00},
    {"space", 0x3920, 0x3920, 0x3920, 0x3920},
    {"up", 0x4800, 0x4800, 0x8D00, 0x9800},
    {"down", 0x5000, 0x5000, 0x9100, 0xA000},
    {"left", 0x4B00, 0x4B00, 0x7300, 0x9B00},
    {"right", 0x4D00, 0x4D00, 0x7400, 0x9D00},
    {"pgup", 0x4900, 0x4900, 0x8400, 0x9900},
    {"pgdn", 0x5100, 0x5100, 0x7600, 0xA100},
    {"home", 0x4700, 0x4700, 0x7700, 0x9700},
    {"end", 0x4F00, 0x4F00, 0x7500, 0x9F00},
    {"ins", 0x5200, 0x5200, 0x9200, 0xA200},
    {"del", 0x5300, 0x5300, 0x9300, 0xA300},
    // The keypad with Num Lock on; Shift turns it into the cursor keys, as on a PC.
    {"keypad7", 0x4737, 0x4700, 0x7700, 0},
    {"keypad8", 0x4838, 0x4800, 0x8D00, 0},
    {"keypad9", 0x4939, 0x4900, 0x8400, 0},
    {"keypad4", 0x4B34, 0x4B00, 0x7300, 0},
    {"keypad5", 0x4C35, 0x4C00, 0x8F00, 0},
    {"keypad6", 0x4D36, 0x4D00, 0x7400, 0},
    {"keypad1", 0x4F31, 0x4F00, 0x7500, 0},
    {"keypad2", 0x5032, 0x5000, 0x9100, 0},
    {"keypad3", 0x5133, 0x5100, 0x7600, 0},
    {"keypad0", 0x5230, 0x5200, 0x9200, 0},
    {"keypad.", 0x532E, 0x5300, 0x9300, 0},
    {"keypad+", 0x4E2B, 0x4E2B, 0x9000, 0x4E00},
    {"keypad-", 0x4A2D, 0x4A2D, 0x8E00, 0x4A00},
    {"keypad*", 0x372A, 0x372A, 0x9600, 0x3700},
    {"keypad/", 0x352F, 0x352F, 0x9500, 0xA400},
    {"keypadenter", 0x1C0D, 0x1C0D, 0x1C0A, 0xA600},
}};

struct Parsed {
  uint8_t flags = 0;
  std::string key;  // the name after the modifiers, case kept
};

std::string Lower(std::string_view text) {
  std::string out(text);
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char above 127 can be.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// Splits "Shift+Ctrl+X" into its modifier bits and the key. A lone "+" (or one after a modifier) is the
// plus character.
std::optional<Parsed> Parse(std::string_view name) {
  Parsed parsed;
  // Stops at one character so that a final "+" stays a key: "Shift++" loses "Shift+" and leaves
  // "+".
  while (name.size() > 1) {
    const size_t plus = name.find('+');
    if (plus == std::string_view::npos || plus == 0) break;
    const std::string modifier = Lower(name.substr(0, plus));
    if (modifier == "shift") {
      parsed.flags |= shift::kLeftShift;
    } else if (modifier == "ctrl") {
      parsed.flags |= shift::kCtrl;
    } else if (modifier == "alt") {
      parsed.flags |= shift::kAlt;
    } else {
      // An unknown prefix belongs to the key name itself: in "Ctrl+Keypad+" the loop takes
      // "Ctrl+", then finds "keypad", which is no modifier, and leaves "Keypad+" whole.
      break;
    }
    name.remove_prefix(plus + 1);
  }
  // Nothing is left for an empty name or for a modifier alone, such as "Shift+".
  if (name.empty()) return std::nullopt;
  parsed.key = std::string(name);
  return parsed;
}

// With several modifiers held, Alt wins over Ctrl and Ctrl over Shift, so Ctrl+Shift+Left gives
// 7300h, the same as Ctrl+Left.
uint16_t Pick(uint8_t flags, uint16_t plain, uint16_t shifted, uint16_t ctrl, uint16_t alt) {
  if (flags & shift::kAlt) return alt;
  if (flags & shift::kCtrl) return ctrl;
  if (flags & shift::kLeftShift) return shifted;
  return plain;
}

const CharacterKey* FindCharacterKey(char c) {
  for (const CharacterKey& key : kCharacterKeys) {
    if (key.plain == c || key.shifted == c) return &key;
  }
  return nullptr;
}

std::optional<uint16_t> FunctionKey(uint8_t flags, const std::string& lower) {
  if (lower.size() < 2 || lower[0] != 'f') return std::nullopt;
  const std::string digits = lower.substr(1);
  // Lets through only "1" to "9" and "10", so std::stoi cannot throw; "f0", "f11" and "f1x" are
  // refused.
  if (digits != "10" && (digits.size() != 1 || digits[0] < '1' || digits[0] > '9')) return std::nullopt;
  const int n = std::stoi(digits) - 1;
  // Each modifier has its own run of ten consecutive scan codes, and the key number is added to
  // its start. Alt+F10 is 68h + 9 = 71h, giving 7100h.
  const uint16_t scan = static_cast<uint16_t>(Pick(flags, 0x3B, 0x54, 0x5E, 0x68) + n);
  return static_cast<uint16_t>(scan << 8);
}

// A character key under the modifiers: Shift gives the shifted character, Ctrl the control code where
// the BIOS has one, Alt the scan code alone.
std::optional<uint16_t> CharacterWithModifiers(uint8_t flags, char c) {
  const CharacterKey* key = FindCharacterKey(c);
  // A character outside the table has no modified form, so it is accepted only without modifiers.
  if (key == nullptr) return flags == 0 ? std::optional<uint16_t>(KeyFromCharacter(c)) : std::nullopt;
  const uint16_t scan = uint16_t{key->scan} << 8;
  if (flags & shift::kAlt) {
    // The top row, from 1 to =, gets separate scan codes under Alt: Alt+1 is 02h + 76h = 78h,
    // giving 7800h, and Alt+= gives 8300h.
    if (key->scan >= 0x02 && key->scan <= 0x0D) return static_cast<uint16_t>((key->scan + 0x76) << 8);
    return scan;
  }
  if (flags & shift::kCtrl) {
    // Works from the unshifted character, so Ctrl+a and Ctrl+A are the same key: scan 1Eh with
    // code 1 gives 1E01h.
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(key->plain)));
    if (letter >= 'A' && letter <= 'Z') return static_cast<uint16_t>(scan | (letter - 'A' + 1));
    switch (key->plain) {
      case '[':
        return static_cast<uint16_t>(scan | 0x1B);
      case '\\':
        return static_cast<uint16_t>(scan | 0x1C);
      case ']':
        return static_cast<uint16_t>(scan | 0x1D);
      case '6':
        return static_cast<uint16_t>(scan | 0x1E);
      case '-':
        return static_cast<uint16_t>(scan | 0x1F);
      case '2':
        // Ctrl+2 stands for character 0, so only the scan code is left: 0300h.
        return scan;
      default:
        return std::nullopt;
    }
  }
  // Takes the shifted column whichever of the two characters was named: Shift+a and Shift+A both
  // give 1E41h.
  if (flags & shift::kLeftShift) return static_cast<uint16_t>(scan | static_cast<uint8_t>(key->shifted));
  return KeyFromCharacter(c);
}

}  // namespace

std::optional<uint16_t> KeyFromName(std::string_view name) {
  const std::optional<Parsed> parsed = Parse(name);
  if (!parsed) return std::nullopt;
  // Done before the name is lowered, because case matters for a single character: "A" gives 1E41h
  // and "a" gives 1E61h.
  if (parsed->key.size() == 1) return CharacterWithModifiers(parsed->flags, parsed->key[0]);
  const std::string lower = Lower(parsed->key);
  // Ctrl+Break leaves the word 0000h in the buffer, as the BIOS's break handling does; Break alone is none.
  if (lower == "break") {
    // The optional holds a real value of 0 here, unlike the table below, where 0 means that the
    // combination gives no key.
    return parsed->flags & shift::kCtrl ? std::optional<uint16_t>(0) : std::nullopt;
  }
  for (const NamedKey& key : kNamedKeys) {
    if (lower == key.name) {
      const uint16_t code = Pick(parsed->flags, key.plain, key.shift, key.ctrl, key.alt);
      if (code == 0) return std::nullopt;
      return code;
    }
  }
  return FunctionKey(parsed->flags, lower);  // F1..F10 follow a rule of their own
}

// Only written prefixes count: "A" gives no flags though it needs Shift on a real keyboard. The
// key itself is not checked, so the bits also come back for a name that KeyFromName refuses.
uint8_t ShiftFlagsFromName(std::string_view name) {
  const std::optional<Parsed> parsed = Parse(name);
  return parsed ? parsed->flags : 0;
}

uint16_t KeyFromCharacter(char c) {
  const auto code = static_cast<uint8_t>(c);
  // These come before the control letter rule because they share codes with it: 08h would
  // otherwise become Ctrl+H, 2308h, and not Backspace, 0E08h.
  switch (code) {
    case '\r':
      return 0x1C0D;
    case '\n':
      return 0x1C0A;
    case '\t':
      return 0x0F09;
    case '\b':
      return 0x0E08;
    case 0x1B:
      return 0x011B;
    case ' ':
      return 0x3920;
    default:
      break;
  }
  if (code >= 1 && code <= 26) {
    // Codes 1 to 26 are Ctrl+A to Ctrl+Z: 3 finds 'c' with scan 2Eh and gives 2E03h. The pointer
    // needs no check, as the table has all 26 letters.
    const CharacterKey* letter = FindCharacterKey(static_cast<char>('a' + code - 1));
    return static_cast<uint16_t>(letter->scan << 8 | code);
  }
  const CharacterKey* key = FindCharacterKey(c);
  if (key == nullptr) return code;
  return static_cast<uint16_t>(key->scan << 8 | code);
}

}  // namespace machine
