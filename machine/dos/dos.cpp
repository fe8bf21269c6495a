// The public entry points of the DOS services: each hands the call to its service file and reports a
// failure (the extended error, the trace). Also the date and time, which are the machine clock's.
#include "machine/dos/dos.h"

#include <algorithm>
#include <string>

#include "machine/dos/dos_impl.h"
#include "machine/pc.h"

namespace machine {

Dos::Impl::Impl(Dos& owner, Pc& machine) : dos(owner), pc(machine) {
  using Kind = OpenFile::Kind;
  // The position in this array is the handle number, so the order matters: 0 is input, 1 output, 2
  // the error output (also the console), 3 the auxiliary device and 4 the printer, as DOS programs
  // expect.
  constexpr Kind kPreassigned[] = {Kind::kConsoleIn, Kind::kConsoleOut, Kind::kConsoleOut, Kind::kAux,
                                   Kind::kPrinter};
  for (size_t handle = 0; handle < std::size(kPreassigned); ++handle) {
    // Built in place in the table, so these five handles are already open when the first program
    // runs.
    handles[handle].emplace(kPreassigned[handle], -1, 0, open_mode::kReadWrite, 0);
  }
}

// Marks the end of one DOS call, for the counter and for the folder state alike. Report runs it on
// success as well as on failure.
void Dos::Impl::EndCall() {
  ++callsEnded;
  folders.EndCall();
}

// Finishes a service call and passes its code through unchanged, so that callers can return the
// result directly. The service itself has already run by then, because its call is written as the
// `code` argument and arguments are evaluated before the body.
uint16_t Dos::Impl::Report(std::string_view call, std::string_view argument, uint16_t code) {
  EndCall();
  // Success leaves the extended error as it was, so a program can still ask about an earlier
  // failure after calls that worked.
  if (code == 0) return 0;
  // For kFailOnInt24 the extended error is not replaced, so whatever was recorded before this
  // point stays; the code is still traced and returned.
  if (code != dos_error::kFailOnInt24) dos.extended_ = ExtendedErrorFor(code);
  // Asked first so that the text is not put together when nobody reads it.
  if (pc.trace().Enabled()) {
    pc.trace().Log("dos",
                   std::string(call) + " \"" + std::string(argument) + "\": error " + std::to_string(code));
  }
  return code;
}

// The service object gets a reference back to this one, through which Report sets the extended
// error.
Dos::Dos(Pc& pc) : pc_(pc), impl_(std::make_unique<Impl>(*this, pc)) {}
// Defined here, where Impl is a complete type, because the unique_ptr needs that to delete it.
Dos::~Dos() = default;

uint16_t Dos::GetCurrentDirectory(uint8_t drive, std::string& path) {
  return impl_->Report("GetCurrentDirectory", std::to_string(drive), impl_->GetCurrentDirectory(drive, path));
}
uint16_t Dos::ChangeDirectory(std::string_view path) {
  return impl_->Report("ChangeDirectory", path, impl_->ChangeDirectory(path));
}
uint16_t Dos::MakeDirectory(std::string_view path) {
  return impl_->Report("MakeDirectory", path, impl_->MakeDirectory(path));
}
uint16_t Dos::RemoveDirectory(std::string_view path) {
  return impl_->Report("RemoveDirectory", path, impl_->RemoveDirectory(path));
}
uint16_t Dos::GetFreeSpace(uint8_t drive, uint16_t& sectorsPerCluster, uint16_t& bytesPerSector,
                           uint16_t& freeClusters, uint16_t& totalClusters) {
  return impl_->Report(
      "GetFreeSpace", std::to_string(drive),
      impl_->GetFreeSpace(drive, sectorsPerCluster, bytesPerSector, freeClusters, totalClusters));
}
// The service also takes a drive number, which stays in this local; the caller gets only the two
// sizes.
uint16_t Dos::GetDiskSpace(uint8_t drive, uint64_t& total, uint64_t& free) {
  int number = 0;
  return impl_->Report("GetDiskSpace", std::to_string(drive),
                       impl_->GetDiskSpace(drive, number, total, free));
}

uint16_t Dos::IsRemovable(uint8_t drive, bool& removable) {
  // Set before anything can fail, so the caller has a defined answer even along with an error.
  removable = false;
  const int number = impl_->DriveOfByte(drive);
  // DriveOfByte can give a negative number, and then Mapped is not asked. Both that and a drive
  // that is not mapped end as a null state, reported as an invalid drive.
  const DriveState* state = number < 0 ? nullptr : impl_->Mapped(number);
  if (state) removable = state->config.removable;
  return impl_->Report("IsRemovable", std::to_string(drive), state ? 0 : dos_error::kInvalidDrive);
}

uint16_t Dos::Create(std::string_view path, uint8_t attributes, uint16_t& handle) {
  return impl_->Report("Create", path, impl_->Create(path, attributes, handle));
}
uint16_t Dos::Open(std::string_view path, uint8_t mode, uint16_t& handle) {
  // The watcher, if there is one, hears of the path as the program gave it and before the attempt,
  // so it also sees opens that fail. Create does not call it.
  if (impl_->watchOpens) impl_->watchOpens(path);
  return impl_->Report("Open", path, impl_->Open(path, mode, handle));
}
uint16_t Dos::Close(uint16_t handle) {
  return impl_->Report("Close", std::to_string(handle), impl_->Close(handle));
}
uint16_t Dos::Read(uint16_t handle, void* buffer, uint16_t count, uint16_t& done) {
  return impl_->Report("Read", std::to_string(handle), impl_->Read(handle, buffer, count, done));
}
uint16_t Dos::Write(uint16_t handle, const void* buffer, uint16_t count, uint16_t& done) {
  return impl_->Report("Write", std::to_string(handle), impl_->Write(handle, buffer, count, done));
}
uint16_t Dos::CopyData(uint16_t from, uint16_t to, uint32_t count, uint32_t& done, bool& full) {
  // Both handles go into the trace text, source first: copying from 5 to 6 is logged as "5 6".
  return impl_->Report("CopyData", std::to_string(from) + " " + std::to_string(to),
                       impl_->CopyData(from, to, count, done, full));
}
uint16_t Dos::DuplicateHandle(uint16_t handle, uint16_t& duplicate) {
  return impl_->Report("DuplicateHandle", std::to_string(handle), impl_->DuplicateHandle(handle, duplicate));
}
uint16_t Dos::ForceDuplicate(uint16_t handle, uint16_t target) {
  return impl_->Report("ForceDuplicate", std::to_string(handle), impl_->ForceDuplicate(handle, target));
}
uint16_t Dos::OpenPipe(uint16_t& handle) {
  return impl_->Report("OpenPipe", "", impl_->OpenPipe(handle));
}
uint16_t Dos::Seek(uint16_t handle, uint8_t origin, int32_t offset, uint32_t& position) {
  return impl_->Report("Seek", std::to_string(handle), impl_->Seek(handle, origin, offset, position));
}
uint16_t Dos::Delete(std::string_view path) {
  return impl_->Report("Delete", path, impl_->Delete(path));
}
uint16_t Dos::Rename(std::string_view from, std::string_view to) {
  // Report puts quotes around the whole argument, so the inner ones close the first name and open
  // the second: a failure reads Rename "A.TXT" "B.TXT": error 5.
  return impl_->Report("Rename", std::string(from) + "\" \"" + std::string(to), impl_->Rename(from, to));
}
uint16_t Dos::ReplaceFile(std::string_view temporary, std::string_view target) {
  return impl_->Report("ReplaceFile", std::string(temporary) + "\" \"" + std::string(target),
                       impl_->ReplaceFile(temporary, target));
}
uint16_t Dos::GetAttributes(std::string_view path, uint16_t& attributes) {
  return impl_->Report("GetAttributes", path, impl_->GetAttributes(path, attributes));
}
uint16_t Dos::SameFile(std::string_view a, std::string_view b, bool& same) {
  // Here the two paths are joined by a space only, so they share one pair of quotes in the trace.
  return impl_->Report("SameFile", std::string(a) + " " + std::string(b), impl_->SameFile(a, b, same));
}
uint16_t Dos::SetAttributes(std::string_view path, uint16_t attributes) {
  return impl_->Report("SetAttributes", path, impl_->SetAttributes(path, attributes));
}
uint16_t Dos::GetFileTime(uint16_t handle, uint16_t& time, uint16_t& date) {
  return impl_->Report("GetFileTime", std::to_string(handle), impl_->GetFileTime(handle, time, date));
}
uint16_t Dos::SetFileTime(uint16_t handle, uint16_t time, uint16_t date) {
  return impl_->Report("SetFileTime", std::to_string(handle), impl_->SetFileTime(handle, time, date));
}
uint16_t Dos::FindFirst(std::string_view spec, uint8_t attributes, FindData& dta) {
  return impl_->Report("FindFirst", spec, impl_->FindFirst(spec, attributes, dta));
}
// Has no argument but `dta`, so the caller must pass the structure that FindFirst filled.
uint16_t Dos::FindNext(FindData& dta) {
  // The end of a search is its normal outcome, not a failure worth a trace line.
  const uint16_t code = impl_->FindNext(dta);
  if (code == dos_error::kNoMoreFiles) {
    // Report is not called on this path, so the extended error is set here; a program that asks
    // for it after the last match still gets the reason.
    extended_ = ExtendedErrorFor(code);
    return code;
  }
  return impl_->Report("FindNext", dta.name, code);
}

// The visitor is handed to the service, so the walk is over before Report ends the call.
uint16_t Dos::WalkDirectories(std::string_view top, const DirectoryVisitor& visit) {
  return impl_->Report("WalkDirectories", top, impl_->WalkDirectories(top, visit));
}

// File control block services answer AL = FFh for any failure; the extended error says which.
uint16_t Dos::FcbFindFirst(uint8_t drive, uint8_t attributes, std::string_view name11, FindData& dta) {
  // Report records the real code first; only then is it reduced to FFh or 0, so the cause is not
  // lost.
  return impl_->Report("FcbFindFirst", name11, impl_->FcbFindFirst(drive, attributes, name11, dta)) ? 0xFF
                                                                                                    : 0;
}
uint16_t Dos::FcbRename(uint8_t drive, uint8_t attributes, std::string_view oldName11,
                        std::string_view newName11) {
  uint16_t code = impl_->FcbRename(drive, attributes, oldName11, newName11);
  // The same steps as in FcbFindFirst, with both names quoted separately in the trace as for
  // Rename.
  return impl_->Report("FcbRename", std::string(oldName11) + "\" \"" + std::string(newName11), code) ? 0xFF
                                                                                                     : 0;
}
uint16_t Dos::FcbCreate(uint8_t drive, uint8_t attributes, std::string_view name11) {
  return impl_->Report("FcbCreate", name11, impl_->FcbCreate(drive, attributes, name11)) ? 0xFF : 0;
}
uint16_t Dos::FcbClose(uint8_t drive, std::string_view name11) {
  return impl_->Report("FcbClose", name11, impl_->FcbClose(drive, name11)) ? 0xFF : 0;
}

uint16_t Dos::AllocateMemory(uint16_t paragraphs, uint16_t& segment, uint16_t& largest) {
  // The trace shows the number of paragraphs, units of 16 bytes, and not a byte count.
  return impl_->Report("AllocateMemory", std::to_string(paragraphs),
                       impl_->AllocateMemory(paragraphs, segment, largest));
}
uint16_t Dos::FreeMemory(uint16_t segment) {
  // Segments are traced in decimal: 1A00h appears as 6656.
  return impl_->Report("FreeMemory", std::to_string(segment), impl_->FreeMemory(segment));
}

// A real clock is brought up to date first: a program may read the time without polling in between.
void Dos::GetDate(int& year, int& month, int& day, int& weekday) {
  pc_.SyncTicks();
  // Year, month and day come from a single reading, so they belong to the same day even around
  // midnight. The weekday is asked of the clock separately.
  DateTime now = pc_.clock().Now();
  year = now.year;
  month = now.month;
  day = now.day;
  weekday = pc_.clock().Weekday();
}
// Returns the clock's verdict as a bool, not a DOS error code. It does not go through Report, so a
// refused date leaves the extended error alone and writes no trace line here.
bool Dos::SetDate(int year, int month, int day) {
  return pc_.clock().SetDate(year, month, day);
}
void Dos::GetTime(int& hour, int& minute, int& second, int& hundredths) {
  pc_.SyncTicks();
  // One reading supplies all four fields; separate ones could combine the hour of 10:59:59 with
  // the minute of 11:00:00.
  DateTime now = pc_.clock().Now();
  hour = now.hour;
  minute = now.minute;
  second = now.second;
  hundredths = now.hundredths;
}
// Like SetDate, passes on the clock's yes or no without Report.
bool Dos::SetTime(int hour, int minute, int second, int hundredths) {
  return pc_.clock().SetTime(hour, minute, second, hundredths);
}

}  // namespace machine
