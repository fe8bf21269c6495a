// The error framework of the DOS services: every routine runs inside a DosCall, which installs the
// library's critical-error handler (interrupt 24h) for its lifetime, reads the DOS version and clears the
// last-error code. A critical error records its translated code and the critical-error flag and is
// answered with "ignore"; the DOS call then fails and Failed() reports it, keeping the critical error's
// code. The routine returns at once (its exit point); the destructor puts the old vector back.
#pragma once

#include <cstdint>
#include <string>

#include "common/program.h"
#include "machine/hardware/types.h"

// The library's codes for DOS error numbers (0 to 33; larger counts as 33) and critical error numbers
// (0 to 12; larger counts as 13).
int16_t TranslateDosError(uint16_t dosError);
int16_t TranslateCriticalError(uint16_t criticalError);

// The last-error codes of the routine library (what callers compare and GetErrorText translates).
namespace lib_error {
constexpr int16_t kWriteFault = 25;
constexpr int16_t kOutOfPaper = 27;
constexpr int16_t kInvalidHandle = 52;
constexpr int16_t kFileNotFound = 53;
constexpr int16_t kDeviceIo = 57;
constexpr int16_t kFileExists = 58;
constexpr int16_t kDiskFull = 61;
constexpr int16_t kBadFileName = 64;
constexpr int16_t kDirectoryFull = 67;
constexpr int16_t kDeviceUnavailable = 68;
constexpr int16_t kWriteProtected = 70;
constexpr int16_t kDriveNotReady = 71;
constexpr int16_t kMediaError = 72;
constexpr int16_t kNotSameDevice = 74;
constexpr int16_t kAccessDenied = 75;
constexpr int16_t kPathNotFound = 76;
constexpr int16_t kInvalidDrive = 77;
constexpr int16_t kTooManyFiles = 78;
constexpr int16_t kNoDrive = 82;
constexpr int16_t kBufferTooSmall = 83;
constexpr int16_t kDirectoryNotRestored = 84;
constexpr int16_t kLockViolation = 85;
constexpr int16_t kSharingViolation = 86;
constexpr int16_t kReadOnlyFile = 87;
constexpr int16_t kOther = 127;
}  // namespace lib_error

class DosCall {
 public:
  explicit DosCall(Program& prog);
  ~DosCall();
  DosCall(const DosCall&) = delete;
  DosCall& operator=(const DosCall&) = delete;

  // True when the DOS call that returned dosResult failed: by a critical error (whose code stands) or
  // by its error number, which is translated into the last-error code.
  bool Failed(uint16_t dosResult);
  // True when a critical error happened during the last call (cleared by the test).
  bool CriticalError();
  // Sets the last-error code for a condition of the routine's own.
  void Fail(int16_t code);

 private:
  Program& prog_;
  machine::FarPtr savedVector_;
};

// MakeAsciizPath: true when name has 1 to 64 characters; otherwise sets code 64 (no DOS call is made).
bool MakeAsciizPath(DosCall& call, const std::string& name);
