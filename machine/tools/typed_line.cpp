/*
 * Builds an echoed line from single key presses, editing it in place until Enter or Esc ends it.
 */
#include "machine/tools/typed_line.h"

#include "machine/pc.h"

namespace machine {

uint8_t KeyChar(Pc& pc) {
  return static_cast<uint8_t>(pc.keyboard().ReadKey() & 0xFF);
}

std::string TypedLine(Pc& pc, size_t longest) {
  std::string line;
  while (true) {
    const uint8_t c = KeyChar(pc);
    if (c == key_char::kEnter) break;
    if (c == key_char::kEsc) {
      line.clear();
      break;
    }
    // On an empty line Backspace reaches the next test, which drops it as below 32, so the prompt
    // is not erased.
    if (c == key_char::kBackspace && !line.empty()) {
      line.pop_back();
      pc.video().WriteString("\b \b");
    } else if (c >= 32 && c < 127 && line.size() < longest) {
      line += static_cast<char>(c);
      pc.video().Teletype(static_cast<char>(c));
    }
  }
  pc.video().WriteString("\r\n");
  return line;
}

}  // namespace machine
