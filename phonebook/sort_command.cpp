// The Sort command: the field and the method picked in windows, then the database rewritten in order
// under a progress panel whose Esc button (or the Esc key) stops the sort with the database unchanged.
#include <algorithm>
#include <string>
#include <vector>

#include "common/colours.h"
#include "common/devices.h"
#include "common/dos_services.h"
#include "common/drawvga.h"
#include "common/scrollin.h"
#include "common/vgamenu.h"
#include "machine/pc.h"
#include "phonebook/phone_commands.h"
#include "phonebook/phone_file.h"
#include "phonebook/phone_screen.h"
#include "phonebook/phone_sort.h"

using namespace colour;

namespace {

// Sorts the current database by one field and writes it back in the new order. SortPhoneFile asks
// for field and method, draws the panel, opens the file and hands RewriteDatabase a callback. The
// callback reads the records into memory, gets their order from SortedOrder and lets WriteInOrder
// copy them to the new file in pieces. After a piece the count on the panel is renewed and
// StopAsked is consulted. A stop and a failed write both come back as false; the DOS error code
// decides whether a message follows.
constexpr int32_t kMemoryLimit = 400;
// Whole records that fit in 0xFFF0 bytes: with records of 302 bytes, 65520 / 302 gives 216, so a
// full piece takes 65232 bytes.
constexpr int32_t kRecordsPerPiece = 0xFFF0 / kPhoneRecordSize;

constexpr PanelButton kSortEsc = {{470, 257, 532, 312}, kLightRed, kRed, "Esc", 487, 281, 10, 0};

// The empty entry at 0 lets the picked numbers run from 1 to 11. SortPhoneFile takes 1 off before
// calling EditableField, so the order here must match the order of that function.
const std::vector<std::string> kSortFieldList = {"",
                                                 "First Name  ",
                                                 "Last Name   ",
                                                 "Address #1  ",
                                                 "Address #2  ",
                                                 "City        ",
                                                 "State       ",
                                                 "Zip Code    ",
                                                 "Phone No# 1 ",
                                                 "Phone No# 2 ",
                                                 "Country     ",
                                                 "Comment     "};

// Esc typed, or the left button held inside the Esc button.
bool StopAsked(Program& prog) {
  if (ReadKeyNoWait(prog) == key_code::kEsc) return true;
  int16_t x = 0, y = 0, buttons = 0;
  ReadMouseState(prog, x, y, buttons);
  // Tests for equality, not for a bit: the left button held together with another one does not
  // stop the sort.
  return buttons == 1 && kSortEsc.box.StrictlyContains(x, y);
}

void ShowSorted(Program& prog, int32_t sorted) {
  HideMouseCursor(prog);
  PrintPixelText(prog, "Number Sorted:", 290, 293, kBlack, kLightGrey);
  PrintPixelText(prog, " " + std::to_string(sorted) + "      ", 400, 293, kBlack, kLightGrey);
  ShowMouseCursor(prog);
}

void RefuseMemorySort(PhoneBook& book) {
  Program& prog = book.prog;
  HideMouseCursor(prog);
  DrawPanel(prog, 80, 250, 540, 320, kLightRed, kDarkGrey, kRed, kYellow, -1);
  int16_t x = 115;
  DrawLabel(prog, "More than 400 records has been detected.", x, 269, 1, kLightRed, 10, 0, 0);
  x = 105;
  DrawLabel(prog, "You will need to use the Disk Sort method.", x, 289, 1, kLightRed, 10, 0, 0);
  // Keys typed before the message appeared are dropped, or one of them would end the wait below at
  // once.
  ClearKeyboardBuffer(prog);
  while (ReadKeyNoWait(prog) == key_code::kNone) {
  }
}

// Writes the records in order to the new file, piece by piece, showing the progress; false when the
// user stopped it or a write failed.
bool WriteInOrder(PhoneBook& book, const std::vector<char>& records, const std::vector<int32_t>& order,
                  RecordFile& to) {
  Program& prog = book.prog;
  const auto count = static_cast<int32_t>(order.size());
  std::vector<char> piece(static_cast<size_t>(kRecordsPerPiece) * kPhoneRecordSize);
  for (int32_t done = 0; done < count;) {
    // The last piece may be shorter: 500 records go out as 216, 216 and 68, written at records 1,
    // 217 and 433. The indexes in order count from 0, the record numbers of the file from 1. With
    // no records the loop is skipped and the result is true.
    const int32_t n = std::min(kRecordsPerPiece, count - done);
    for (int32_t i = 0; i < n; ++i) {
      const char* from =
          records.data() + static_cast<size_t>(order[static_cast<size_t>(done + i)]) * kPhoneRecordSize;
      std::copy(from, from + kPhoneRecordSize, piece.data() + static_cast<size_t>(i) * kPhoneRecordSize);
    }
    if (!WriteRecords(to, done + 1, n, piece.data())) return false;
    done += n;
    ShowSorted(prog, done);
    // Asked after the last piece too, so a stop at that moment still gives up the rewrite.
    if (StopAsked(prog)) return false;
  }
  return true;
}

}  // namespace

void SortPhoneFile(PhoneBook& book) {
  Program& prog = book.prog;
  int16_t fieldNumber = 11, picked = 0;
  std::string chosen;
  PickFromList(prog, kSortFieldList, "Sort field", fieldNumber, chosen, picked, 10, 30, 20);
  if (picked == 0) return;
  int16_t method = 2;
  PickFromList(prog, {"", "Sort From Memory", "Sort From Disk  "}, "Sort Method", method, chosen, picked, 14,
               30, 20);
  if (picked == 0) return;

  DrawPanel(prog, 80, 250, 540, 320, kWhite, kDarkGrey, kLightGrey, kBlack, -1);
  prog.pc.graphics().Line(86, 288, 469, 288, kBlack);
  DrawTitleStrip(prog, 88, 258, 467, 286, "Sorting Database... Please Wait !!", 110, 265, 10, 1);
  DrawPanelButton(prog, kSortEsc, ButtonLook::kRaised);
  if (!OpenPhoneFile(book)) {
    ShowFileError(book);
    return;
  }
  const int32_t count = book.window.count;
  PrintPixelText(prog, "Number To Sort:", 100, 293, kBlack, kLightGrey);
  PrintPixelText(prog, " " + std::to_string(count), 218, 293, kBlack, kLightGrey);
  ShowMouseCursor(prog);
  // The method matters only here: 400 records pass, 401 are refused for method 1. Past this test
  // both methods run the same code, which holds the whole database in memory.
  if (method == 1 && count > kMemoryLimit) {
    ClosePhoneFile(book);
    RefuseMemorySort(book);
    return;
  }
  const PhoneField field = EditableField(fieldNumber - 1);
  std::vector<char> records(static_cast<size_t>(count) * kPhoneRecordSize);
  const bool sorted = RewriteDatabase(book, count, [&](RecordFile& from, RecordFile& to) {
    if (!ReadRecords(from, 1, count, records.data())) return false;
    return WriteInOrder(book, records, SortedOrder(records.data(), count, field), to);
  });
  // Taken before the file is closed and the cursor hidden, and put back before ShowFileError, so
  // that the message is about the rewrite and not about a later call.
  const int16_t code = ReadDosErrorCode(prog);
  ClosePhoneFile(book);
  HideMouseCursor(prog);
  if (!sorted && code != 0) {
    SetDosErrorCode(prog, code);
    ShowFileError(book);
  }
  DrawPanelButton(prog, kSortEsc, ButtonLook::kPressed);
}
