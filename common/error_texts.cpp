// The texts for the disk error codes the routine library keeps.
#include <array>

#include "common/dos_services.h"
#include "common/frame.h"

namespace {

struct ErrorText {
  int16_t code;
  const char* text;
};

constexpr std::array<ErrorText, 11> kErrorTexts{{
    {25, "Disk write error."},
    {57, "Disk not formated."},
    {61, "Disk full. Insert another Disk !!"},
    {67, "Directory full. Insert another Disk !!"},
    {70, "Disk write-protected."},
    {71, "Disk drive not ready."},
    {72, "Bad disk sector."},
    {75, "Read-only file."},
    {85, "File-lock conflict."},
    {87, "Read-only conflict."},
    {127, "Undefined error."},
}};

}  // namespace

void GetErrorText(Program& prog, std::string& text) {
  const int16_t code = ReadDosErrorCode(prog);
  for (const ErrorText& entry : kErrorTexts) {
    if (entry.code == code) text = entry.text;
  }
}
