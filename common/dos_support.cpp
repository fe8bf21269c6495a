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
  // DOS refuses a new name in a full directory as access denied; the name then does not exist yet.
  if (probe == machine::dos_error::kFileNotFound) {
    call.Fail(lib_error::kDirectoryFull);
  } else if (probe == 0 && (attributes & machine::attr::kReadOnly)) {
    call.Fail(lib_error::kReadOnlyFile);
  }
}
