#include "common/dos_support.h"

#include "machine/dos/dos.h"
#include "machine/pc.h"

uint8_t DriveNumber(const std::string& drive) {
  if (drive.empty()) return 0;
  const char letter = drive[0];
  if (letter >= 'A' && letter <= 'Z') return static_cast<uint8_t>(letter - 'A' + 1);
  if (letter >= 'a' && letter <= 'z') return static_cast<uint8_t>(letter - 'a' + 1);
  return kNoSuchDrive;
}

void ExplainCreateRefusal(DosCall& call, Program& prog, const std::string& name) {
  if (prog.lastError != lib_error::kAccessDenied) return;
  uint16_t attributes = 0;
  const uint16_t probe = prog.pc.dos().GetAttributes(name, attributes);
  if (call.CriticalError()) return;
  if (probe != 0) {
    call.Fail(lib_error::kDirectoryFull);
  } else if (attributes & machine::attr::kReadOnly) {
    call.Fail(lib_error::kReadOnlyFile);
  }
}
