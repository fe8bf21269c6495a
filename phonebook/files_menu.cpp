// GETNEW: the database files menu (Open, Create, Delete) over the ".ZPD" files of the phone book
// directory; the choice is remembered in ORBAPHON.DAT.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "common/colours.h"
#include "common/disk_routines.h"
#include "common/dos_services.h"
#include "common/drawvga.h"
#include "common/scrollin.h"
#include "common/strings.h"
#include "common/vgamenu.h"
#include "phonebook/phone_commands.h"
#include "phonebook/phone_file.h"
#include "phonebook/phone_screen.h"

using namespace colour;

namespace {

constexpr PanelButton kYes = {{389, 197, 459, 232}, kLightGreen, kGreen, "Yes", 408, 211, 9, 1};
constexpr PanelButton kNo = {{460, 197, 532, 232}, kLightRed, kRed, "No", 486, 211, 9, 1};

// The databases of the phone book directory as 12-character entries (entry 0 unused), as many as the
// pick list takes.
std::vector<std::string> DatabaseList(PhoneBook& book) {
  Program& prog = book.prog;
  const std::string pattern = PhoneBookFile(book, "*.ZPD");
  const int32_t count = std::min<int32_t>(CountMatchingFiles(prog, pattern), INT16_MAX);
  std::vector<std::string> names(static_cast<size_t>(count) + 1, std::string(12, ' '));
  names[0] = pattern;
  if (count > 0) ListMatchingNames(prog, names);
  names[0].clear();
  return names;
}

// A file of the list picked in a window titled title; false after Esc (or with no file to pick).
bool PickDatabase(PhoneBook& book, const std::string& title, std::string& picked) {
  const std::vector<std::string> names = DatabaseList(book);
  int16_t count = static_cast<int16_t>(names.size() - 1), chosen = 0;
  PickFromList(book.prog, names, title, count, picked, chosen, 10, 20, 25);
  return chosen != 0;
}

void WriteDataFileName(PhoneBook& book, const std::string& name) {
  SavePlainLineFile(book.prog, PhoneBookFile(book, "ORBAPHON.DAT"), name);
}

void ShowRefusal(Program& prog, const std::string& text, int16_t x, int16_t dx) {
  DrawPanel(prog, 100, 290, 540, 340, kLightRed, kDarkGrey, kRed, kYellow, -1);
  DrawLabel(prog, text, x, 311, 1, kLightRed, dx, 0, 0);
}

// Create..: a new name typed until it is valid and not taken; false after Esc.
bool CreateDatabase(PhoneBook& book, std::string& name) {
  Program& prog = book.prog;
  DrawPanel(prog, 100, 190, 540, 240, kWhite, kDarkGrey, kLightGrey, kBlack, -1);
  int16_t x = 115;
  DrawLabel(prog, "Enter a name for this database:        .ZPD", x, 213, 1, kWhite, 9, 0, 0);
  DrawSunkenBox(prog, 398, 205, 466, 227);
  std::string text;
  while (true) {
    const int16_t key = EditFieldText(prog, text, 8, 8, field_filter::kAny, 14, 51);
    if (key == key_code::kEsc) return false;
    std::string created = TrimBothEnds(text);
    UppercaseInPlace(created);
    created += ".ZPD";
    // A name is a plain file name of the phone book directory: no drive, directory or wildcard.
    const bool plain = created.size() > 4 && created.find_first_of(":\\/?*. ") == created.size() - 4;
    if (!plain || ValidateFileName(created) == 0) {
      ShowRefusal(prog, created + " is not a valid DOS filename !!", 125, 9);
    } else if (CheckFileExists(prog, PhoneBookFile(book, created)) != 0) {
      ShowRefusal(prog, created + " already exists !!", 165, 11);
    } else {
      WriteDataFileName(book, created);
      ReadDataFileName(book, name);
      return true;
    }
  }
}

// Delete..: false when the victim is the current database (refused) so that the menu shows again.
bool DeleteDatabase(PhoneBook& book) {
  Program& prog = book.prog;
  std::string victim;
  if (!PickDatabase(book, "Delete", victim)) return true;
  victim = TrimBothEnds(victim);
  std::string current;
  ReadDataFileName(book, current);
  if (victim == current) {
    ShowRefusal(prog, victim + " is currently open.  Cannot Delete !!", 120, 8);
    return false;
  }
  DrawPanel(prog, 100, 190, 540, 240, kWhite, kDarkGrey, kLightGrey, kBlack, -1);
  DrawTitleStrip(prog, 108, 198, 386, 231, "Delete: " + victim + " ?", 120, 200, 12, 2);
  DrawPanelButton(prog, kYes, ButtonLook::kRaised);
  DrawPanelButton(prog, kNo, ButtonLook::kRaised);
  const int16_t answer = AwaitButton(book, {{389, 197, 459, 232, 'Y'}, {460, 197, 532, 232, 'N'}});
  if (answer == 'N') {
    PressButton(prog, kNo);
    return true;
  }
  PressButton(prog, kYes);
  DeleteDosFile(prog, PhoneBookFile(book, victim));
  if (DosErrorOccurred(prog)) ShowFileError(book);
  return true;
}

}  // namespace

void RunFilesMenu(PhoneBook& book, std::string& name) {
  const std::vector<std::string> menu = {"", "Open....", "Create..", "Delete.."};
  while (true) {
    int16_t choice = 3, picked = 0;
    std::string entry;
    PickFromList(book.prog, menu, "Select", choice, entry, picked, 10, 20, 13);
    if (picked == 0) return;
    if (choice == 1) {
      std::string opened;
      if (!PickDatabase(book, "Open File", opened)) return;
      name = opened;
      WriteDataFileName(book, name);
      name = TrimBothEnds(name);
      return;
    }
    if (choice == 2) {
      CreateDatabase(book, name);
      return;
    }
    if (DeleteDatabase(book)) return;
  }
}
