// Keys and typed lines on the text screen for the stand-ins that ask the user something.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace machine {

class Pc;

namespace key_char {
constexpr uint8_t kEnter = 13;
constexpr uint8_t kEsc = 27;
constexpr uint8_t kBackspace = 8;
}  // namespace key_char

// The character of the next key through the keyboard BIOS (0 for keys without one).
uint8_t KeyChar(Pc& pc);
// A line typed with echo, at most `longest` characters; Esc gives an empty line.
std::string TypedLine(Pc& pc, size_t longest);

}  // namespace machine
