/*
 * Keeps the phone database on disk and the list window's numbers in step with it. Opening sets
 * count and top, and LoadListWindow then reads the rows from top on. Records are numbered from 1
 * and move as raw 302-byte blocks. Inserting inside the file and erasing go through
 * RewriteDatabase, which builds a whole new file and swaps it in, while appending writes in place.
 * The last-error code is shared state that later file calls may overwrite, so the functions save
 * it before cleaning up and put it back for ShowFileError.
 */
#include "phonebook/phone_file.h"

#include <algorithm>

#include "common/devices.h"
#include "common/disk_routines.h"
#include "common/dos_services.h"
#include "common/error_framework.h"
#include "common/frame.h"
#include "common/line_forms.h"

namespace {

const std::string kDefaultDatabase = "ORBAPHON.ZPD";
const std::string kWorkFile = "TMP.TMP";

// Rows are read straight into an array of PhoneRecord, several at a time; any padding in the type
// would shift each record after the first.
static_assert(sizeof(PhoneRecord) == kPhoneRecordSize);

char* RowBytes(ListWindow& window, int16_t row) {
  return window.Row(row).bytes.data();
}

std::string DatabasePath(const PhoneBook& book) {
  return PhoneBookFile(book, book.DatabaseName);
}

// Opens the current database again without touching the list window.
bool ReopenDatabase(PhoneBook& book) {
  // kCreate makes a missing file, so this also serves the first run; RewriteDatabase opens its
  // source with kExisting instead.
  return OpenRecordFile(book.database, DatabasePath(book), OpenKind::kCreate);
}

// Cuts to 8 characters before trimming, so the label is at most 8 long and the subtraction cannot
// go below zero. "Home" becomes four blanks and "Home".
std::string RightAlignedLabel(const std::string& field) {
  const std::string label = TrimBothEnds(field.substr(0, 8));
  return std::string(8 - label.size(), ' ') + label;
}

}  // namespace

std::string PhoneBookFile(const PhoneBook& book, const std::string& name) {
  return book.prog.settings.ProgramText + name;
}

void ReadDataFileName(PhoneBook& book, std::string& name) {
  Program& prog = book.prog;
  const std::string nameFile = PhoneBookFile(book, "ORBAPHON.DAT");
  name.clear();
  if (CheckFileExists(prog, nameFile) != 0) {
    TextReader reader(prog);
    if (OpenTextFile(reader, nameFile) != 0) InputField(reader, name);
    if (!name.empty()) return;
  }
  name = kDefaultDatabase;
  // A name file that exists but gave no name leads to the default with nothing written; DIALER.IFO
  // is written only when ORBAPHON.DAT is absent.
  if (CheckFileExists(prog, nameFile) != 0) return;
  SavePlainLineFile(prog, PhoneBookFile(book, "DIALER.IFO"), kDefaultDatabase);
}

void ConvertOldDialerFile(PhoneBook& book) {
  Program& prog = book.prog;
  const std::string oldFile = PhoneBookFile(book, "KDIALER.DAT");
  if (CheckFileExists(prog, oldFile) == 0) return;
  // With a KDIALER.FON already there the rename fails; the old file then stays as it is.
  RenameDosFile(prog, oldFile, PhoneBookFile(book, "KDIALER.FON"));
  // DIALER.DAT names KDIALER.FON, so it is written only once the rename has succeeded.
  if (DosErrorOccurred(prog)) return;
  SavePlainLineFile(prog, PhoneBookFile(book, "DIALER.DAT"), "KDIALER.FON");
}

void CleanUpWorkFile(PhoneBook& book) {
  Program& prog = book.prog;
  const std::string work = PhoneBookFile(book, kWorkFile);
  if (CheckFileExists(prog, work) == 0) return;
  if (CheckFileExists(prog, DatabasePath(book)) == 0) {
    RenameDosFile(prog, work, DatabasePath(book));
  } else {
    DeleteDosFile(prog, work);
  }
}

// SetField pads each value, and the twelve fields cover the whole record, so even the empty ones
// hold blanks here, unlike the zero bytes of an inserted record.
PhoneRecord BuiltInFirstRecord() {
  PhoneRecord record;
  const std::pair<PhoneField, const char*> values[] = {
      {PhoneField::kFirstName, "Tolvaren"},
      {PhoneField::kLastName, "Support"},
      {PhoneField::kAddress1, "1200 Harbour Street"},
      {PhoneField::kAddress2, ""},
      {PhoneField::kCity, "Portland"},
      {PhoneField::kState, "Oregon"},
      {PhoneField::kZip, "97201"},
      {PhoneField::kPhone1, "503-555-0142"},
      {PhoneField::kPhone2, ""},
      {PhoneField::kCountry, "USA"},
      {PhoneField::kComment, ""},
      {PhoneField::kRecordId, "10001"},
  };
  for (const auto& [field, text] : values) SetField(record, field, text);
  return record;
}

bool OpenPhoneFile(PhoneBook& book) {
  ListWindow& window = book.window;
  if (!ReopenDatabase(book)) return false;
  window.count = RecordCount(book.database);
  if (window.count == 0) {
    const PhoneRecord first = BuiltInFirstRecord();
    if (!WritePhoneRecord(book, 1, first)) return false;
    window.count = 1;
  }
  // Showing the last 15 records leaves the sixteenth row free for the bottom-of-file row: 20
  // records give top = 6 and rows 6 to 20. With 15 or fewer, top is 1.
  window.top = std::max<int32_t>(1, window.count - 14);
  return true;
}

void ClosePhoneFile(PhoneBook& book) {
  CloseRecordFile(book.database);
}

// Fills the window from top, which the caller must have set along with count. With count 20 and
// top 6, 15 rows are loaded; a top beyond the end gives 0 and reads nothing. Rows past loaded keep
// their old contents, and the cursor is left to the caller.
void LoadListWindow(PhoneBook& book) {
  ListWindow& window = book.window;
  const int32_t left = std::max<int32_t>(0, window.count - window.top + 1);
  window.loaded = static_cast<int16_t>(std::min<int32_t>(kListRows, left));
  if (window.loaded > 0) ReadRecords(book.database, window.top, window.loaded, RowBytes(window, 1));
}

void ReadPhoneLabels(PhoneBook& book, std::string& label1, std::string& label2) {
  Program& prog = book.prog;
  // The defaults go in first, so either early return below leaves usable labels.
  label1 = RightAlignedLabel("Home");
  label2 = RightAlignedLabel("Work");
  if (CheckFileExists(prog, "PFIELDS.DAT") == 0) return;
  TextReader reader(prog);
  if (OpenTextFile(reader, "PFIELDS.DAT") == 0) return;
  std::string field;
  InputField(reader, field);
  label1 = RightAlignedLabel(field);
  // Cleared so that a file with a single field gives a blank second label, not a copy of the
  // first.
  field.clear();
  if (EndOfText(reader) == 0) InputField(reader, field);
  label2 = RightAlignedLabel(field);
}

bool ReadPhoneRecord(PhoneBook& book, int32_t n, PhoneRecord& record) {
  return ReadRecords(book.database, n, 1, record.bytes.data());
}

bool WritePhoneRecord(PhoneBook& book, int32_t n, const PhoneRecord& record) {
  return WriteRecords(book.database, n, 1, record.bytes.data());
}

// Each step runs only if the one before succeeded, and the old database is not touched until the
// new file has passed its length check and both files are closed. The list window is not updated:
// callers adjust count and reload the rows themselves.
bool RewriteDatabase(PhoneBook& book, int32_t expected, const RewriteBuilder& build) {
  ClosePhoneFile(book);
  const std::string work = PhoneBookFile(book, kWorkFile);
  RecordFile temporary(book.prog, kPhoneRecordSize);
  bool done = OpenRecordFile(book.database, DatabasePath(book), OpenKind::kExisting) &&
              OpenRecordFile(temporary, work, OpenKind::kReplace) && build(book.database, temporary);
  // Catches a builder that reported success but wrote too little or too much; 21 records must give
  // 6342 bytes. The product is taken in 64 bits because 302 times some 7.1 million records no
  // longer fits in 32. kOther is set only when no DOS error already explains the failure.
  if (done && RecordFileLength(temporary) != int64_t{expected} * kPhoneRecordSize) {
    if (!DosErrorOccurred(book.prog)) SetDosErrorCode(book.prog, lib_error::kOther);
    done = false;
  }
  // Taken before the closing, deleting and reopening below, which could change the code, and
  // restored at the end.
  int16_t code = done ? 0 : ReadDosErrorCode(book.prog);
  CloseRecordFile(temporary);
  ClosePhoneFile(book);
  if (done && !ReplaceWithFile(book.prog, work, DatabasePath(book))) {
    code = ReadDosErrorCode(book.prog);
    done = false;
  }
  if (!done) DeleteDosFile(book.prog, work);
  ReopenDatabase(book);
  SetDosErrorCode(book.prog, code);
  return done;
}

bool InsertPhoneFileRecord(PhoneBook& book, int32_t n) {
  ListWindow& window = book.window;
  const PhoneRecord empty;
  bool done = false;
  // Any n past the end appends at count + 1, so no gap can arise, and the file needs no rewrite.
  if (n > window.count) {
    done = WritePhoneRecord(book, window.count + 1, empty);
    if (!done) {  // a short write must not leave part of a record behind
      const int16_t code = ReadDosErrorCode(book.prog);
      TruncateRecords(book.database, window.count);
      SetDosErrorCode(book.prog, code);
    }
  } else {
    const int32_t count = window.count;
    done = RewriteDatabase(book, count + 1, [&](RecordFile& from, RecordFile& to) {
      // With 5 records and n = 3, records 1 and 2 are copied, the empty one becomes 3, and old 3
      // to 5 (5 - 3 + 1 = 3 records) go to 4 to 6.
      return CopyRecords(from, 1, n - 1, to, 1) && WriteRecords(to, n, 1, empty.bytes.data()) &&
             CopyRecords(from, n, count - n + 1, to, n + 1);
    });
  }
  if (done) ++window.count;
  return done;
}

bool ErasePhoneFileRecord(PhoneBook& book, int32_t n, const std::string& recordId) {
  const int32_t count = book.window.count;
  const bool done = RewriteDatabase(book, count - 1, [&](RecordFile& from, RecordFile& to) {
    // With 5 records and n = 3, records 1 and 2 stay in place and old 4 and 5 (5 - 3 = 2 records)
    // become 3 and 4.
    return CopyRecords(from, 1, n - 1, to, 1) && CopyRecords(from, n + 1, count - n, to, n);
  });
  const std::string id = TrimBothEnds(recordId);
  if (done && !id.empty()) {
    // The name is the database name's first three characters plus the record id: ORBAPHON.ZPD with
    // id 10001 gives ORB10001.ZND. It is deleted only after the record itself is gone, so a failed
    // erase keeps its attachment.
    const std::string attachment = PhoneBookFile(book, book.DatabaseName.substr(0, 3) + id + ".ZND");
    if (CheckFileExists(book.prog, attachment) != 0) DeleteDosFile(book.prog, attachment);
  }
  const int16_t code = ReadDosErrorCode(book.prog);
  // RewriteDatabase leaves the file open, so it is closed before OpenPhoneFile recomputes count
  // and top. If the only record was erased, that call writes the built-in one, and count is 1
  // again.
  ClosePhoneFile(book);
  OpenPhoneFile(book);
  LoadListWindow(book);
  if (!done) SetDosErrorCode(book.prog, code);
  return done;
}

void SavePlainLineFile(Program& prog, const std::string& name, const std::string& value) {
  TextWriter writer;
  PlainLine(writer, value);
  SaveTextFile(prog, name, writer);
}

void ShowFileError(PhoneBook& book, const std::string& fallback) {
  // The fallback goes in first and stays unless GetErrorText has a text for the last-error code;
  // call this before other file work can change that code.
  std::string text = fallback;
  GetErrorText(book.prog, text);
  ShowMessagePanel(book.prog, text);
  WaitTicks(book.prog, kMessageTicks);
}
