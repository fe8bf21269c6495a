// Dial and Re-dial from the list screen: the number of the cursor's record (one of its two phones picked
// in a window when it has both), a typed number on the bottom-of-file row, or the last hand-over again.
#include <vector>

#include "common/colours.h"
#include "common/devices.h"
#include "common/disk_routines.h"
#include "common/dos_services.h"
#include "common/drawvga.h"
#include "common/frame.h"
#include "common/scrollin.h"
#include "common/vgamenu.h"
#include "machine/pc.h"
#include "phonebook/dialing_macros.h"
#include "phonebook/list_screen.h"
#include "phonebook/phone_commands.h"
#include "phonebook/phone_file.h"
#include "phonebook/phone_screen.h"

using namespace colour;

namespace {

constexpr PanelButton kEnter = {{400, 270, 469, 312}, kWhite, kLightGrey, "Enter", 410, 287, 10, 0};
constexpr PanelButton kEsc = {{470, 270, 534, 312}, kLightRed, kRed, "Esc", 487, 287, 10, 0};

// A label and a number as one pick entry of exactly 27 characters.
std::string PickEntry(const std::string& label, const std::string& number) {
  std::string entry = label + ": " + number;
  entry.resize(27, ' ');
  return entry;
}

// The number of a record with two phones, picked in a window; nothing after Esc.
bool PickPhoneNumber(PhoneBook& book, const PhoneRecord& record, std::string& number) {
  std::string label1, label2;
  ReadPhoneLabels(book, label1, label2);
  const std::vector<std::string> entries = {"", PickEntry(label1, TrimmedField(record, PhoneField::kPhone1)),
                                            PickEntry(label2, TrimmedField(record, PhoneField::kPhone2))};
  int16_t count = 2, picked = 0;
  std::string chosen;
  PickFromList(book.prog, entries, "Select Number", count, chosen, picked, 10, 30, 20);
  if (picked == 0) return false;
  const std::string& entry = entries[static_cast<size_t>(count)];
  number = TrimBothEnds(entry.substr(entry.size() - 17));
  return true;
}

}  // namespace

// Dials the record's only phone as stored, or the one of two picked in a window.
bool DialRecord(PhoneBook& book, const PhoneRecord& record) {
  if (TrimmedField(record, PhoneField::kPhone2).empty()) {
    StartDialer(book, FieldText(record, PhoneField::kPhone1));
    return true;
  }
  std::string number;
  if (!PickPhoneNumber(book, record, number)) return false;
  StartDialer(book, number);
  return true;
}

namespace {

void TypeNumberDialog(PhoneBook& book) {
  Program& prog = book.prog;
  DrawPanel(prog, 80, 229, 542, 320, kWhite, kDarkGrey, kLightGrey, kBlack, -1);
  prog.pc.graphics().Line(86, 269, 532, 269, kBlack);
  DrawTitleStrip(prog, 88, 271, 397, 311, "Type in a number to dial !!", 110, 277, 10, 2);
  DrawPanelButton(prog, kEnter, ButtonLook::kRaised);
  DrawPanelButton(prog, kEsc, ButtonLook::kRaised);
  int16_t x = 95;
  DrawLabel(prog, "Number:", x, 245, 1, kWhite, 9, 0, 0);
  DrawSunkenBox(prog, 158, 238, 531, 258);
  std::string text;
  int16_t key = 0;
  while (key != key_code::kEnter && key != key_code::kEsc) {
    key = EditFieldText(prog, text, 46, 80, field_filter::kAny, 16, 21);
    if (key == key_code::kClickOutside) {
      int16_t mx = 0, my = 0, buttons = 0;
      ReadMouseState(prog, mx, my, buttons);
      if (kEnter.box.StrictlyContains(mx, my)) key = key_code::kEnter;
      if (kEsc.box.StrictlyContains(mx, my)) key = key_code::kEsc;
    }
  }
  if (key == key_code::kEsc) {
    DrawPanelButton(prog, kEsc, ButtonLook::kPressed);
    return;
  }
  DrawPanelButton(prog, kEnter, ButtonLook::kPressed);
  StartDialer(book, TrimBothEnds(text));
}

}  // namespace

void DialCommand(PhoneBook& book) {
  Program& prog = book.prog;
  DrawTabButton(prog, 2);
  PressButton(prog, list_button::kDial);
  ListWindow& window = book.window;
  if (window.cursor <= window.loaded) {
    DialRecord(book, window.Row(window.cursor));
  } else {
    TypeNumberDialog(book);
  }
}

void RedialCommand(PhoneBook& book) {
  Program& prog = book.prog;
  PressButton(prog, list_button::kRe);
  if (CheckFileExists(prog, "LASTNUM.DAT") != 0) {
    prog.pc.loader().Exec("ORBA10.EXE");
    return;
  }
  DrawPanel(prog, 120, 229, 440, 285, kLightRed, kDarkGrey, kRed, kYellow, -1);
  int16_t x = 140;
  DrawLabel(prog, "No Last Dialed Number Exists !!", x, 249, 2, kLightRed, 9, 0, 0);
  WaitTicks(prog, 50);
}
