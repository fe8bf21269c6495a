// The last-error code of the DOS services, for the callers.
#include "common/dos_services.h"

int16_t DosErrorOccurred(Program& prog) {
  return prog.lastError != 0 ? -1 : 0;
}

int16_t ReadDosErrorCode(Program& prog) {
  return prog.lastError;
}

void SetDosErrorCode(Program& prog, int16_t code) {
  prog.lastError = code;
}
