// Directory services: change, create, remove, rename, and the current directory of a drive.
#include <string>

#include "common/dos_services.h"
#include "common/dos_support.h"
#include "common/error_framework.h"
#include "machine/dos/dos.h"
#include "machine/pc.h"

namespace {

// A name in the 8 + 3 form of a file control block: the part before the first dot and the part after
// it, each cut and padded with blanks.
std::string FcbName(const std::string& name) {
  const size_t dot = name.find('.');
  std::string base = name.substr(0, dot);
  std::string extension = dot == std::string::npos ? std::string() : name.substr(dot + 1);
  base.resize(8, ' ');
  extension.resize(3, ' ');
  return base + extension;
}

// "C:" for a path that starts with a drive letter and colon, else empty.
std::string DrivePrefix(const std::string& path) {
  return path.size() >= 2 && path[1] == ':' ? path.substr(0, 2) : std::string();
}

// With oldPath's directory current: makes its parent current and renames oldPath's last component there
// to newName, setting the code when that fails.
void RenameFromParent(DosCall& call, Program& prog, const std::string& drive, const std::string& oldPath,
                      const std::string& newName) {
  auto& dos = prog.pc.dos();
  const uint16_t up = dos.ChangeDirectory(drive + "..");
  if (call.CriticalError()) return;
  if (up != 0) {
    call.Fail(lib_error::kAccessDenied);
    return;
  }
  if (newName.empty() || newName.size() > 12) {
    call.Fail(lib_error::kBadFileName);
    return;
  }
  const size_t cut = oldPath.find_last_of("\\:");
  const std::string last = cut == std::string::npos ? oldPath : oldPath.substr(cut + 1);
  constexpr uint8_t kEntries = machine::attr::kDirectory | machine::attr::kHidden | machine::attr::kSystem;
  const uint16_t renamed = dos.FcbRename(DriveNumber(drive), kEntries, FcbName(last), FcbName(newName));
  if (call.CriticalError() || renamed == 0) return;
  uint16_t attributes = 0;
  if (newName.find_first_of(":\\") != std::string::npos) {
    call.Fail(lib_error::kBadFileName);
  } else if (dos.GetAttributes(drive + newName, attributes) == 0) {
    call.Fail(lib_error::kFileExists);
  } else {
    call.Fail(lib_error::kAccessDenied);
  }
}

}  // namespace

void ChangeDirectory(Program& prog, const std::string& path) {
  DosCall call(prog);
  if (!MakeAsciizPath(call, path)) return;
  call.Failed(prog.pc.dos().ChangeDirectory(path));
}

void MakeDirectory(Program& prog, const std::string& path) {
  DosCall call(prog);
  if (!MakeAsciizPath(call, path)) return;
  if (call.Failed(prog.pc.dos().MakeDirectory(path))) ExplainCreateRefusal(call, prog, path);
}

void RemoveDirectory(Program& prog, const std::string& path) {
  DosCall call(prog);
  if (!MakeAsciizPath(call, path)) return;
  call.Failed(prog.pc.dos().RemoveDirectory(path));
}

std::string ReadCurrentDirectory(Program& prog, const std::string& drive) {
  DosCall call(prog);
  prog.textResult.clear();
  const uint8_t number = DriveNumber(drive);
  if (number == kNoSuchDrive) {
    call.Fail(lib_error::kInvalidDrive);
    return prog.textResult;
  }
  std::string path;
  if (call.Failed(prog.pc.dos().GetCurrentDirectory(number, path))) return prog.textResult;
  prog.textResult = "\\" + path;
  return prog.textResult;
}

void RenameDirectory(Program& prog, const std::string& oldPath, const std::string& newName) {
  DosCall call(prog);
  auto& dos = prog.pc.dos();
  if (oldPath.empty()) {
    call.Fail(lib_error::kBadFileName);
    return;
  }
  const std::string drive = DrivePrefix(oldPath);
  const uint8_t number = DriveNumber(drive);
  if (number == kNoSuchDrive) {
    call.Fail(lib_error::kInvalidDrive);
    return;
  }
  if (oldPath.size() - drive.size() > 62) {
    call.Fail(lib_error::kBadFileName);
    return;
  }
  std::string remembered;
  if (call.Failed(dos.GetCurrentDirectory(number, remembered))) return;
  if (call.Failed(dos.ChangeDirectory(oldPath))) return;

  RenameFromParent(call, prog, drive, oldPath, newName);

  // The drive's directory was changed: put the remembered one back.
  const int16_t code = prog.lastError;
  const uint16_t restored = dos.ChangeDirectory(drive + "\\" + remembered);
  if ((call.CriticalError() || restored != 0) && code == 0) call.Fail(lib_error::kDirectoryNotRestored);
}
