/*
 * Puts one command's redirections in place and takes them back through destructors. Redirected
 * opens each file, Point moves it onto the standard handle, and StandardHandle keeps a duplicate
 * of the old one to restore when it is destroyed.
 */
#include "machine/shell/redirection.h"

#include "machine/pc.h"
#include "machine/shell/console.h"

namespace machine {

StandardHandle::~StandardHandle() {
  if (!saved_) return;
  dos_.ForceDuplicate(*saved_, standard_);
  dos_.Close(*saved_);
}

bool StandardHandle::Redirect(uint16_t handle) {
  // Saved only the first time, so a second redirection still restores the original handle.
  if (!saved_) {
    uint16_t saved = 0;
    if (dos_.DuplicateHandle(standard_, saved) != 0) return false;
    saved_ = saved;
  }
  return dos_.ForceDuplicate(handle, standard_) == 0;
}

Redirected::Redirected(Pc& pc)
    : pc_(pc), input_(pc.dos(), console::kStandardInput), output_(pc.dos(), console::kStandardOutput) {}

bool Redirected::Point(StandardHandle& standard, uint16_t handle) {
  const bool pointed = standard.Redirect(handle);
  // The opened handle is closed either way: after a success the standard handle is a duplicate
  // that keeps the file open.
  pc_.dos().Close(handle);
  if (!pointed) console::WriteLine(pc_, "Too many open files", console::kStandardError);
  return pointed;
}

bool Redirected::Open(const command_line::Redirections& redirections) {
  Dos& dos = pc_.dos();
  uint16_t handle = 0;
  if (!redirections.input.empty()) {
    if (dos.Open(redirections.input, open_mode::kRead, handle) != 0) {
      console::WriteLine(pc_, "File not found", console::kStandardError);
      return false;
    }
    if (!Point(input_, handle)) return false;
  }
  if (redirections.output.empty()) return true;
  // ">>" appends to a file that is there; a file that is not there is made, as ">" makes it.
  uint16_t code = dos_error::kFileNotFound;
  if (redirections.append) {
    code = dos.Open(redirections.output, open_mode::kWrite, handle);
    uint32_t end = 0;
    if (code == 0 && dos.Seek(handle, seek_origin::kEnd, 0, end) != 0) {
      dos.Close(handle);
      // A code other than file-not-found keeps Create below from emptying the existing file.
      code = dos_error::kAccessDenied;
    }
  }
  if (code == dos_error::kFileNotFound) code = dos.Create(redirections.output, 0, handle);
  if (code) {
    console::WriteLine(pc_, "File creation error", console::kStandardError);
    return false;
  }
  return Point(output_, handle);
}

}  // namespace machine
