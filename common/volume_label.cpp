// Volume labels, through file control blocks with the label attribute.
#include <string>

#include "common/dos_services.h"
#include "common/dos_support.h"
#include "common/error_framework.h"
#include "machine/dos/dos.h"
#include "machine/pc.h"

namespace {

const std::string kAnyName(11, '?');

// Searches the label entry of drive number (0 = default): true with its 11 characters when there is one.
// When there is none the code stays 0; a drive that is not there gives 77, a critical error its code.
bool FindLabel(DosCall& call, Program& prog, uint8_t number, std::string& label) {
  machine::FindData found;
  const uint16_t result = prog.pc.dos().FcbFindFirst(number, machine::attr::kVolume, kAnyName, found);
  if (call.CriticalError()) return false;
  if (result != 0) {
    // A file control block call only says that it failed; the extended error says why.
    if (prog.pc.dos().GetExtendedError().code == machine::dos_error::kInvalidDrive) {
      call.Fail(lib_error::kInvalidDrive);
    }
    return false;
  }
  label = found.name;
  label.resize(11, ' ');
  return true;
}

// The DOS path of the root directory entry that an 8 + 3 name stands for, as "A:\\NAME.EXT".
std::string RootEntryName(uint8_t number, const std::string& name11) {
  auto trimmed = [](std::string part) { return part.erase(part.find_last_not_of(' ') + 1); };
  const std::string base = trimmed(name11.substr(0, 8));
  const std::string extension = trimmed(name11.substr(8));
  const std::string root = number == 0 ? std::string() : std::string(1, char('A' + number - 1)) + ":";
  return root + "\\" + base + (extension.empty() ? "" : "." + extension);
}

}  // namespace

std::string ReadVolumeLabel(Program& prog, const std::string& drive) {
  DosCall call(prog);
  prog.textResult.clear();
  const uint8_t number = DriveNumber(drive);
  if (number == kNoSuchDrive) {
    call.Fail(lib_error::kInvalidDrive);
    return prog.textResult;
  }
  std::string label;
  if (FindLabel(call, prog, number, label)) {
    prog.textResult = label;
  } else if (prog.lastError == 0) {
    call.Fail(lib_error::kFileNotFound);
  }
  return prog.textResult;
}

void WriteVolumeLabel(Program& prog, const std::string& drive, const std::string& label) {
  DosCall call(prog);
  auto& dos = prog.pc.dos();
  const uint8_t number = DriveNumber(drive);
  if (number == kNoSuchDrive) {
    call.Fail(lib_error::kInvalidDrive);
    return;
  }
  std::string path;
  if (number != 0 && call.Failed(dos.GetCurrentDirectory(number, path))) return;

  std::string name = label.substr(0, 11);
  name.resize(11, ' ');
  std::string existing;
  if (FindLabel(call, prog, number, existing)) {
    const uint16_t renamed = dos.FcbRename(number, machine::attr::kVolume, existing, name);
    if (!call.CriticalError() && renamed != 0) call.Fail(lib_error::kAccessDenied);
    return;
  }
  if (prog.lastError != 0) return;
  const uint16_t created = dos.FcbCreate(number, machine::attr::kVolume, name);
  if (call.CriticalError()) return;
  if (created != 0) {
    call.Fail(lib_error::kAccessDenied);
    ExplainCreateRefusal(call, prog, RootEntryName(number, name));
    return;
  }
  dos.FcbClose(number, name);
  call.CriticalError();
}
