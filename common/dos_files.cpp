// File services: delete, rename, existence and counting, attributes, line counting and the copy.
#include <algorithm>
#include <string>

#include "common/dos_services.h"
#include "common/dos_support.h"
#include "common/error_framework.h"
#include "common/line_forms.h"
#include "machine/dos/dos.h"
#include "machine/pc.h"

namespace {

constexpr uint8_t kSearchAttributes = 0x27;  // normal, read-only, hidden, system and archive files
constexpr uint16_t kLargestRead = 0xFFF0;

bool NoMatch(uint16_t dosResult) {
  return dosResult == machine::dos_error::kFileNotFound || dosResult == machine::dos_error::kNoMoreFiles;
}

// Closes a DOS handle when it goes out of scope; a failure while closing does not change the code.
class OpenHandle {
 public:
  explicit OpenHandle(Program& prog) : prog_(prog) {}
  ~OpenHandle() { Close(); }
  OpenHandle(const OpenHandle&) = delete;
  OpenHandle& operator=(const OpenHandle&) = delete;

  void Adopt(uint16_t handle) {
    handle_ = handle;
    open_ = true;
  }
  uint16_t Get() const { return handle_; }
  // Closes now; the DOS result (0 when it was not open).
  uint16_t Close() {
    if (!open_) return 0;
    open_ = false;
    return prog_.pc.dos().Close(handle_);
  }

 private:
  Program& prog_;
  uint16_t handle_ = 0;
  bool open_ = false;
};

// Turns Ctrl-Break checking off for the object's lifetime.
class CtrlBreakOff {
 public:
  explicit CtrlBreakOff(Program& prog) : prog_(prog), saved_(prog.pc.dos().CtrlBreak()) {
    prog.pc.dos().SetCtrlBreak(false);
  }
  ~CtrlBreakOff() { prog_.pc.dos().SetCtrlBreak(saved_); }
  CtrlBreakOff(const CtrlBreakOff&) = delete;
  CtrlBreakOff& operator=(const CtrlBreakOff&) = delete;

 private:
  Program& prog_;
  bool saved_;
};

// Copies the rest of in to out through buffer; false (with the code set) after any failure, 61 when the
// disk took fewer bytes than written. progress hears of each piece after the first.
bool CopyThroughBuffer(DosCall& call, Program& prog, uint16_t in, uint16_t out, std::string& buffer,
                       const CopyProgress& progress) {
  auto& dos = prog.pc.dos();
  const uint16_t piece = static_cast<uint16_t>(std::min<size_t>(buffer.size(), kLargestRead));
  for (int64_t copied = 0;;) {
    uint16_t done = 0;
    if (call.Failed(dos.Read(in, buffer.data(), piece, done))) return false;
    if (done == 0) return true;
    if (copied > 0 && progress) progress(copied);
    copied += done;
    uint16_t written = 0;
    if (call.Failed(dos.Write(out, buffer.data(), done, written))) return false;
    if (written < done) {
      call.Fail(lib_error::kDiskFull);
      return false;
    }
  }
}

// The same, copied by the machine from file to file in pieces of kCopyPiece; through buffer where either
// handle is a device.
bool CopyContents(DosCall& call, Program& prog, uint16_t in, uint16_t out, std::string& buffer,
                  const CopyProgress& progress) {
  auto& dos = prog.pc.dos();
  for (int64_t copied = 0;;) {
    uint32_t done = 0;
    bool full = false;
    const uint16_t code = dos.CopyData(in, out, kCopyPiece, done, full);
    if (code == machine::dos_error::kInvalidFunction && copied == 0) {
      return CopyThroughBuffer(call, prog, in, out, buffer, progress);
    }
    if (call.Failed(code)) return false;
    if (done > 0 && copied > 0 && progress) progress(copied);
    copied += done;
    if (full) {
      call.Fail(lib_error::kDiskFull);
      return false;
    }
    if (done < kCopyPiece) return true;
  }
}

// The name a copy to target is written under: target itself when no file has that name (a new file, a
// device, or a directory that the create refuses), else a free name beside it, so that the old file stays
// until the new one is complete. False with the code set when an existing target cannot be replaced: it
// is read-only, or no temporary name is free.
bool NameToWrite(DosCall& call, Program& prog, const std::string& target, std::string& name) {
  name = target;
  uint16_t attributes = 0;
  const uint16_t probe = prog.pc.dos().GetAttributes(target, attributes);
  if (call.CriticalError()) return false;
  if (probe != 0 || (attributes & machine::attr::kDirectory)) return true;
  if (attributes & machine::attr::kReadOnly) {
    call.Fail(lib_error::kReadOnlyFile);
    return false;
  }
  name = TemporaryNameBeside(prog, target);
  if (call.CriticalError()) return false;
  if (name.empty()) call.Fail(lib_error::kDirectoryFull);
  return !name.empty();
}

}  // namespace

void DeleteDosFile(Program& prog, const std::string& name) {
  DosCall call(prog);
  if (!MakeAsciizPath(call, name)) return;
  call.Failed(prog.pc.dos().Delete(name));
}

void RenameDosFile(Program& prog, const std::string& oldName, const std::string& newName) {
  DosCall call(prog);
  if (!MakeAsciizPath(call, oldName) || !MakeAsciizPath(call, newName)) return;
  auto& dos = prog.pc.dos();
  if (!call.Failed(dos.Rename(oldName, newName)) || prog.lastError != lib_error::kAccessDenied) return;
  uint16_t attributes = 0;
  const uint16_t probe = dos.GetAttributes(newName, attributes);
  if (!call.CriticalError() && probe == 0) call.Fail(lib_error::kFileExists);
}

int16_t CheckFileExists(Program& prog, const std::string& name) {
  DosCall call(prog);
  if (!MakeAsciizPath(call, name)) return 0;
  machine::FindData found;
  const uint16_t result = prog.pc.dos().FindFirst(name, kSearchAttributes, found);
  if (call.CriticalError()) return 0;
  if (result == 0) return -1;
  if (!NoMatch(result)) call.Failed(result);
  return 0;
}

int32_t CountMatchingFiles(Program& prog, const std::string& pattern) {
  DosCall call(prog);
  if (!MakeAsciizPath(call, pattern)) return 0;
  auto& dos = prog.pc.dos();
  machine::FindData found;
  int32_t count = 0;
  for (uint16_t result = dos.FindFirst(pattern, kSearchAttributes, found);; result = dos.FindNext(found)) {
    if (call.CriticalError()) return count;
    if (NoMatch(result)) return count;
    if (call.Failed(result)) return count;
    ++count;
  }
}

int16_t ReadFileAttributes(Program& prog, const std::string& name) {
  DosCall call(prog);
  if (!MakeAsciizPath(call, name)) return -1;
  uint16_t attributes = 0;
  if (call.Failed(prog.pc.dos().GetAttributes(name, attributes))) return -1;
  return static_cast<int16_t>(attributes);
}

void WriteFileAttributes(Program& prog, const std::string& name, int16_t attributes) {
  DosCall call(prog);
  if (!MakeAsciizPath(call, name)) return;
  call.Failed(prog.pc.dos().SetAttributes(name, static_cast<uint16_t>(attributes)));
}

int32_t CountFileLines(Program& prog, const std::string& name, std::string& buffer) {
  DosCall call(prog);
  if (buffer.size() < 256) {
    call.Fail(lib_error::kBufferTooSmall);
    return -1;
  }
  if (!MakeAsciizPath(call, name)) return -1;
  auto& dos = prog.pc.dos();
  uint16_t handle = 0;
  if (call.Failed(dos.Open(name, machine::open_mode::kRead, handle))) return -1;
  OpenHandle file(prog);
  file.Adopt(handle);
  const uint16_t piece = static_cast<uint16_t>(std::min<size_t>(buffer.size(), kLargestRead));
  int32_t lines = 0;
  char last = '\r';  // the last character that is not a line feed; an empty file needs no extra line
  for (;;) {
    uint16_t done = 0;
    if (call.Failed(dos.Read(file.Get(), buffer.data(), piece, done))) return -1;
    if (done == 0) break;
    for (uint16_t i = 0; i < done; ++i) {
      if (buffer[i] == '\r') ++lines;
      if (buffer[i] != '\n') last = buffer[i];
    }
  }
  if (last != '\r') ++lines;
  if (call.Failed(file.Close())) return -1;
  return lines;
}

int16_t CopyFileKeepStamp(Program& prog, const std::string& source, const std::string& target,
                          std::string& buffer, int16_t& status, const CopyProgress& progress) {
  CtrlBreakOff breakOff(prog);
  DosCall call(prog);
  auto& dos = prog.pc.dos();
  status = 0;
  if (buffer.size() <= 64) {
    call.Fail(lib_error::kBufferTooSmall);
    return status;
  }
  status = 1;
  uint16_t handle = 0;
  if (!MakeAsciizPath(call, source) || call.Failed(dos.Open(source, machine::open_mode::kRead, handle)))
    return status;
  OpenHandle in(prog);
  in.Adopt(handle);
  uint16_t time = 0, date = 0;
  if (call.Failed(dos.GetFileTime(in.Get(), time, date))) return status;

  status = 2;
  if (!MakeAsciizPath(call, target)) return status;
  if (SameHostEntry(prog, source, target) != 0) {
    call.Fail(lib_error::kAccessDenied);
    return status;
  }
  std::string written;
  if (!NameToWrite(call, prog, target, written)) return status;
  if (call.Failed(dos.Create(written, 0, handle))) {
    ExplainCreateRefusal(call, prog, written);
    return status;
  }
  OpenHandle out(prog);
  out.Adopt(handle);

  bool copied = false;
  try {
    copied = CopyContents(call, prog, in.Get(), out.Get(), buffer, progress);
  } catch (...) {
    // The run ended inside the copy (the window was closed while progress was shown): no partial target.
    out.Close();
    dos.Delete(written);
    throw;
  }
  if (copied) copied = !call.Failed(dos.SetFileTime(out.Get(), time, date));
  const uint16_t closed = out.Close();
  if (copied) copied = !call.Failed(closed);
  if (!copied) {
    // No partial or unstamped file is left behind, and an old target is left as it was.
    dos.Delete(written);
    call.CriticalError();
  } else if (written != target && call.Failed(dos.ReplaceFile(written, target))) {
    // The complete copy goes onto the old file by one rename; when that fails it is removed.
    ExplainCreateRefusal(call, prog, target);
  }
  return status;
}

int16_t SameHostEntry(Program& prog, const std::string& a, const std::string& b) {
  bool same = false;
  return prog.pc.dos().SameFile(a, b, same) == 0 && same ? -1 : 0;
}
