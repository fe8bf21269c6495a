#include "common/error_framework.h"

#include <array>

#include "machine/dos/dos.h"
#include "machine/pc.h"

namespace {

constexpr uint8_t kCriticalErrorVector = 0x24;

// DOS error numbers 0 to 33. 19 to 31 are the critical errors as DOS returns them (number + 19).
constexpr std::array<int16_t, 34> kDosErrors = {
    0,                                                           // 0 no error
    127,                                                         // 1 invalid function
    53,                                                          // 2 file not found
    76,                                                          // 3 path not found
    78,                                                          // 4 too many open files
    75,                                                          // 5 access denied
    52,                                                          // 6 invalid handle
    127, 127, 127, 127, 127, 127, 127, 127,                      // 7 to 14
    77,                                                          // 15 invalid drive
    75,                                                          // 16 current directory
    74,                                                          // 17 not the same device
    53,                                                          // 18 no more files
    70,  68,  71,  57,  57,  57,  57,  72,  57, 27, 25, 57, 57,  // 19 to 31
    86,                                                          // 32 sharing violation
    127,                                                         // 33 and larger
};

// Critical error numbers 0 to 12, and 13 for anything larger.
constexpr std::array<int16_t, 14> kCriticalErrors = {
    70,   // 0 write protect
    68,   // 1 unknown unit
    71,   // 2 drive not ready
    57,   // 3 unknown command
    57,   // 4 data (CRC) error
    57,   // 5 bad request length
    57,   // 6 seek error
    72,   // 7 unknown media type
    57,   // 8 sector not found
    27,   // 9 out of paper
    25,   // 10 write fault
    57,   // 11 read fault
    57,   // 12 general failure
    127,  // 13 anything else
};

// The handler lives as long as the machine; it is only reached while one of prog's DosCalls has put it
// into the vector, so the Program it points to is alive whenever it runs.
machine::FarPtr CriticalErrorHandler(Program& prog) {
  if (prog.criticalErrorHandler.IsNull()) {
    Program* owner = &prog;
    prog.criticalErrorHandler = prog.pc.AddHandler([owner](machine::Regs& regs) {
      int16_t code = 0;
      if (owner->dosMajorVersion >= 3) {
        const uint16_t extended = owner->pc.dos().GetExtendedError().code;
        if (extended == machine::dos_error::kSharingViolation) code = lib_error::kSharingViolation;
        if (extended == machine::dos_error::kLockViolation) code = lib_error::kLockViolation;
      }
      if (code == 0) code = TranslateCriticalError(regs.di & 0xFF);
      // The first error of a routine is the one it reports (later ones come from its clean-up).
      if (owner->lastError == 0) owner->lastError = code;
      owner->criticalErrorFlag = true;
      regs.set_al(machine::critical_answer::kIgnore);
    });
  }
  return prog.criticalErrorHandler;
}

}  // namespace

int16_t TranslateDosError(uint16_t dosError) {
  return kDosErrors[dosError < kDosErrors.size() ? dosError : kDosErrors.size() - 1];
}

int16_t TranslateCriticalError(uint16_t criticalError) {
  return kCriticalErrors[criticalError < kCriticalErrors.size() ? criticalError : kCriticalErrors.size() - 1];
}

DosCall::DosCall(Program& prog) : prog_(prog) {
  savedVector_ = prog.pc.GetVector(kCriticalErrorVector);
  prog.pc.SetVector(kCriticalErrorVector, CriticalErrorHandler(prog));
  prog.dosMajorVersion = prog.pc.dos().Version() & 0xFF;
  prog.lastError = 0;
  prog.criticalErrorFlag = false;
}

DosCall::~DosCall() {
  prog_.criticalErrorFlag = false;
  prog_.pc.SetVector(kCriticalErrorVector, savedVector_);
}

bool DosCall::CriticalError() {
  const bool happened = prog_.criticalErrorFlag;
  prog_.criticalErrorFlag = false;
  return happened;
}

bool DosCall::Failed(uint16_t dosResult) {
  if (CriticalError()) return true;
  if (dosResult == 0) return false;
  Fail(TranslateDosError(dosResult));
  return true;
}

void DosCall::Fail(int16_t code) {
  prog_.lastError = code;
}

bool MakeAsciizPath(DosCall& call, const std::string& name) {
  if (!name.empty() && name.size() <= 64) return true;
  call.Fail(lib_error::kBadFileName);
  return false;
}
