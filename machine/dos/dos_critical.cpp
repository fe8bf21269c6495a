// Critical errors through interrupt 24h, and the extended error that says what failed.
#include "machine/dos/dos_impl.h"
#include "machine/pc.h"

namespace machine {

namespace {

// Error classes, suggested actions and loci of function 59h.
namespace error_class {
constexpr uint8_t kOutOfResource = 1, kTemporary = 2, kAuthorization = 3, kHardware = 5, kApplication = 7,
                  kNotFound = 8, kLocked = 10, kMedia = 11, kExists = 12, kUnknown = 13;
}
namespace action {
constexpr uint8_t kRetry = 1, kUser = 3, kAbort = 4, kRetryAfterUser = 7;
}
namespace locus {
constexpr uint8_t kUnknown = 1, kBlockDevice = 2, kCharacterDevice = 4, kMemory = 5;
}

// Interrupt 24h flags in AH: ignore, retry and fail are allowed; the failure was in the data area.
constexpr uint8_t kAllowAll = 0x38;
constexpr uint8_t kDataArea = 0x06;
constexpr uint8_t kWriteFlag = 0x01;
constexpr uint8_t kCharacterDeviceFlag = 0x80;
// Extended error codes of critical errors start here (19: write protect).
constexpr uint16_t kFirstCriticalCode = 19;

}  // namespace

// Function 59h's answer for an ordinary error, found by a search of the rows below. Critical
// errors do not come through here: Retrying builds theirs with CriticalExtendedError.
ExtendedError ExtendedErrorFor(uint16_t code) {
  using namespace dos_error;
  struct Row {
    uint16_t code;
    uint8_t errorClass, action, locus;
  };
  static constexpr Row kRows[] = {
      {kFileNotFound, error_class::kNotFound, action::kUser, locus::kBlockDevice},
      {kPathNotFound, error_class::kNotFound, action::kUser, locus::kBlockDevice},
      {kTooManyOpenFiles, error_class::kOutOfResource, action::kAbort, locus::kUnknown},
      {kAccessDenied, error_class::kAuthorization, action::kUser, locus::kUnknown},
      {kInvalidHandle, error_class::kApplication, action::kAbort, locus::kUnknown},
      {kInsufficientMemory, error_class::kOutOfResource, action::kAbort, locus::kMemory},
      {kInvalidMemoryBlock, error_class::kApplication, action::kAbort, locus::kMemory},
      {kInvalidDrive, error_class::kNotFound, action::kUser, locus::kBlockDevice},
      {kCurrentDirectory, error_class::kAuthorization, action::kUser, locus::kBlockDevice},
      {kNotSameDevice, error_class::kUnknown, action::kUser, locus::kBlockDevice},
      {kNoMoreFiles, error_class::kNotFound, action::kUser, locus::kBlockDevice},
      {kSharingViolation, error_class::kLocked, action::kRetry, locus::kBlockDevice},
      {kLockViolation, error_class::kLocked, action::kRetry, locus::kBlockDevice},
      {kFileExists, error_class::kExists, action::kUser, locus::kBlockDevice},
  };
  for (const Row& row : kRows) {
    if (row.code == code) return {row.code, row.errorClass, row.action, row.locus};
  }
  // A code without a row keeps its number and gets a general answer: application error, abort,
  // locus unknown.
  return {code, error_class::kApplication, action::kAbort, locus::kUnknown};
}

// `error` is the number the int 24h handler gets in DI, and the extended code is that number plus
// 19, so error 0 becomes 19 and error 2 becomes 21. Errors not picked out below stay in the
// hardware class.
ExtendedError CriticalExtendedError(uint8_t error, bool characterDevice) {
  uint8_t errorClass = error_class::kHardware;
  if (error == critical::kWriteProtect || error == critical::kUnknownMedia) errorClass = error_class::kMedia;
  if (error == critical::kNotReady || error == critical::kOutOfPaper) errorClass = error_class::kTemporary;
  return {static_cast<uint16_t>(kFirstCriticalCode + error), errorClass, action::kRetryAfterUser,
          characterDevice ? locus::kCharacterDevice : locus::kBlockDevice};
}

// Runs `attempt` until it reports no error (0) or the handler gives up (kFailOnInt24). The attempt
// may run many times, with the program's handler in between, so it must be repeatable and read the
// drive's state afresh.
uint16_t Dos::Impl::Retrying(CriticalSite site, const std::function<std::optional<uint8_t>()>& attempt) {
  for (int retries = 0;; ++retries) {
    std::optional<uint8_t> error = attempt();
    if (!error) return 0;
    // Set before the handler runs, so that the error is already in place while the handler
    // decides.
    dos.extended_ = CriticalExtendedError(*error, site.characterDevice);
    // Bounds a handler that answers retry for ever: the attempt runs at most kRetries + 1 times
    // and the handler at most kRetries times, as the last failure is returned without asking.
    if (retries == dos_limits::kRetries) return dos_error::kFailOnInt24;
    Regs regs;
    // A write to a disk gives 0x38 + 0x06 + 0x01 = 0x3F; a read from a character device gives 0x38
    // + 0x06 + 0x80 = 0xBE.
    uint8_t flags = kAllowAll | kDataArea | (site.write ? kWriteFlag : 0) |
                    (site.characterDevice ? kCharacterDeviceFlag : 0);
    regs.set_ah(flags);
    regs.set_al(site.characterDevice ? 0 : static_cast<uint8_t>(site.drive));
    regs.di = *error;
    if (!pc.Intr(0x24, regs)) return dos_error::kFailOnInt24;
    if (regs.al() == critical_answer::kAbort) pc.loader().EndProgram(dos_limits::kCriticalAbortExitCode);
    // Only retry goes round again. Ignore ends as fail does, so a caller never goes on as if the
    // attempt had worked.
    if (regs.al() != critical_answer::kRetry) return dos_error::kFailOnInt24;
  }
}

// `write` only sets the flag the handler sees; write protection is not looked at here.
uint16_t Dos::Impl::CheckReady(int drive, bool write) {
  return Retrying({drive, write, false}, [&]() -> std::optional<uint8_t> {
    return Ready(drive) ? std::nullopt : std::optional(critical::kNotReady);
  });
}

// Readiness comes first and is tested again on every retry, so a diskette put in during the prompt
// is noticed, and callers need no CheckReady of their own.
uint16_t Dos::Impl::CheckWritable(int drive) {
  return Retrying({drive, true, false}, [&]() -> std::optional<uint8_t> {
    if (!Ready(drive)) return critical::kNotReady;
    if (drives[drive].config.writeProtected) return critical::kWriteProtect;
    return std::nullopt;
  });
}

}  // namespace machine
