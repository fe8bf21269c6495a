// The texts for the disk error codes the routine library keeps.
#include <array>

#include "common/dos_services.h"
#include "common/error_framework.h"
#include "common/frame.h"

namespace {

struct ErrorText {
  int16_t code;
  const char* text;
};

// Several DOS failures share one code by the time they get here: TranslateCriticalError turns a
// CRC error, a seek error and a general failure alike into 57, so each of them shows the kDeviceIo
// text.
constexpr std::array<ErrorText, 11> kErrorTexts{{
    {lib_error::kWriteFault, "Disk write error."},
    {lib_error::kDeviceIo, "Disk not formated."},
    {lib_error::kDiskFull, "Disk full. Insert another Disk !!"},
    {lib_error::kDirectoryFull, "Directory full. Insert another Disk !!"},
    {lib_error::kWriteProtected, "Disk write-protected."},
    {lib_error::kDriveNotReady, "Disk drive not ready."},
    {lib_error::kMediaError, "Bad disk sector."},
    {lib_error::kAccessDenied, "Read-only file."},
    {lib_error::kLockViolation, "File-lock conflict."},
    {lib_error::kReadOnlyFile, "Read-only conflict."},
    {lib_error::kOther, "Undefined error."},
}};

}  // namespace

void GetErrorText(Program& prog, std::string& text) {
  const int16_t code = ReadDosErrorCode(prog);
  // The codes in the table are distinct, so at most one entry assigns text; with code 53 none does
  // and the caller's string stays.
  for (const ErrorText& entry : kErrorTexts) {
    if (entry.code == code) text = entry.text;
  }
}
