// The check of a DOS path's form, without any DOS call.
#include <cstring>
#include <string>

#include "common/dos_services.h"

int16_t ValidateFileName(const std::string& name) {
  if (name.empty() || name.size() > 64) return 0;
  if (name.back() == ':' || name.back() == '\\') return 0;
  bool dotInComponent = false;
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    const char before = i > 0 ? name[i - 1] : '\0';
    // The cast keeps bytes above 127 from counting as negative where char is signed, so they pass
    // this comparison.
    if (static_cast<unsigned char>(c) < '!' || std::strchr("\"/[]*?|<>+=;,", c) != nullptr) return 0;
    switch (c) {
      case '.':
        if (i == 0 || before == '\\' || before == ':' || dotInComponent) return 0;
        dotInComponent = true;
        break;
      case '\\':
        if (before == '\\') return 0;
        dotInComponent = false;
        break;
      case ':': {
        const bool afterLetter = (before >= 'A' && before <= 'Z') || (before >= 'a' && before <= 'z');
        // A colon is accepted only as the second character, after a letter.
        if (i != 1 || !afterLetter) return 0;
        break;
      }
      default:
        break;
    }
  }
  return -1;
}
