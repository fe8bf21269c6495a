/*
 * Draws the record form and runs the view, change, insert and erase commands for the record under
 * the list's cursor. One table, kFormFields, places the fields, and drawing, editing and click
 * tests all work from it. Editing changes the record held in the list window; WritePhoneRecord
 * then stores it, and the list is opened and drawn again. The routines outside the unnamed
 * namespace that draw the form, test clicks and step between fields also serve the query's form.
 */
#include "phonebook/record_form.h"

#include <algorithm>
#include <string>

#include "common/colours.h"
#include "common/devices.h"
#include "common/disk_routines.h"
#include "common/drawvga.h"
#include "common/font.h"
#include "common/frame.h"
#include "common/scrollin.h"
#include "machine/pc.h"
#include "phonebook/dialing_macros.h"
#include "phonebook/list_screen.h"
#include "phonebook/phone_commands.h"
#include "phonebook/phone_file.h"
#include "phonebook/phone_screen.h"

using namespace colour;

namespace {

// Each entry gives the field, its text row and column, the visible width, the longest text and the
// box in pixels. The order of the entries is the order in which Down and Enter move. The comment
// field takes 68 characters in 58 cells.
constexpr FormField kFormFields[kEditableFields] = {
    {PhoneField::kFirstName, 9, 19, 20, 20, 142, 125, 307, 146},
    {PhoneField::kLastName, 11, 19, 20, 20, 142, 157, 307, 178},
    {PhoneField::kAddress1, 13, 19, 30, 30, 142, 189, 387, 210},
    {PhoneField::kAddress2, 15, 19, 30, 30, 142, 221, 387, 242},
    {PhoneField::kCity, 17, 19, 20, 20, 142, 253, 307, 274},
    {PhoneField::kState, 17, 49, 20, 20, 382, 253, 547, 274},
    {PhoneField::kZip, 19, 15, 20, 20, 110, 285, 275, 306},
    {PhoneField::kPhone1, 19, 56, 17, 17, 438, 285, 579, 306},
    {PhoneField::kCountry, 21, 15, 30, 30, 110, 317, 355, 338},
    {PhoneField::kPhone2, 21, 56, 17, 17, 438, 317, 579, 338},
    {PhoneField::kComment, 23, 15, 58, 68, 110, 349, 579, 370},
};

constexpr PanelButton kFormEsc = {{35, 72, 114, 106}, kLightRed, kRed, "Esc", 45, 86, 9, 0};
constexpr PanelButton kF1Panel = {
    {401, 108, 596, 134}, kLightCyan, kCyan, "F1 = Display Number", 410, 117, 8, 0};
constexpr PanelButton kF2Panel = {
    {401, 136, 596, 162}, kLightCyan, kCyan, "F2 = Dialing Macros", 410, 145, 8, 0};
constexpr PanelButton kYes = {{419, 266, 469, 304}, kLightGreen, kGreen, "Yes", 429, 281, 10, 1};
constexpr PanelButton kNo = {{470, 266, 520, 304}, kLightRed, kRed, "No", 483, 282, 10, 1};

bool IsPhone(PhoneField field) {
  return field == PhoneField::kPhone1 || field == PhoneField::kPhone2;
}

// The header over the form: the database's name and the record's number, and the Esc button.
void DrawFormHeader(PhoneBook& book, int32_t recordNumber) {
  Program& prog = book.prog;
  prog.pc.graphics().Line(35, 107, 596, 107, kBlack);
  DrawTitleStrip(prog, 117, 73, 595, 105,
                 "File: " + book.DatabaseName + "     Record #: " + std::to_string(recordNumber), 133, 75, 12,
                 2);
  DrawPanelButton(prog, kFormEsc, ButtonLook::kRaised);
}

void ClearPanelSpace(Program& prog) {
  prog.pc.graphics().FilledBox(401, 108, 596, 162, kLightGrey);
}

// The editing loop over record; returns on Esc, every field stored as last left.
void EditPhoneRecord(PhoneBook& book, PhoneRecord& record, int32_t recordNumber) {
  Program& prog = book.prog;
  DrawFormHeader(book, recordNumber);
  prog.pc.graphics().Box(400, 107, 597, 163, kBlack);
  ShowMouseCursor(prog);
  int current = 0;
  while (true) {
    const FormField& place = kFormFields[current];
    if (IsPhone(place.field)) {
      HideMouseCursor(prog);
      ClearPanelSpace(prog);
      DrawPanelButton(prog, kF1Panel, ButtonLook::kRaised);
      DrawPanelButton(prog, kF2Panel, ButtonLook::kRaised);
    } else if (place.field == PhoneField::kCountry || place.field == PhoneField::kComment) {
      ClearPanelSpace(prog);
    }
    std::string text = TrimmedField(record, place.field);
    int16_t key =
        EditFieldText(prog, text, place.width, place.maxLen, field_filter::kAny, place.row, place.column);
    // The text is stored straight after the edit, before the key is looked at, so a click into
    // another field, Esc or F1 does not lose what was typed.
    SetField(record, place.field, text);
    // The F1 and F2 areas are tested on every field, but the branches below heed those keys only
    // on a phone field; elsewhere StepFormField ignores them.
    if (ClickedFormField(prog, current, key,
                         {AnswerAreaOf(kF1Panel, key_code::kF1), AnswerAreaOf(kF2Panel, key_code::kF2),
                          AnswerAreaOf(kFormEsc, key_code::kEsc)})) {
      continue;
    }
    if (IsPhone(place.field) && key == key_code::kF1) {
      DrawPanelButton(prog, kF1Panel, ButtonLook::kPressed);
      ShowDialString(book, TrimmedField(record, place.field));
    } else if (IsPhone(place.field) && key == key_code::kF2) {
      DrawPanelButton(prog, kF2Panel, ButtonLook::kPressed);
      const std::string reference = PickDialingMacro(book);
      LoadFont(prog, prog.settings.FontNumber);
      ShowMouseCursor(prog);
      // The macro's reference is added to the end of the number just stored. The loop then edits
      // the same field again and draws both panels raised.
      SetField(record, place.field, TrimmedField(record, place.field) + reference);
    } else if (key == key_code::kEsc) {
      // Esc is the only way out of the loop and undoes nothing, so the callers write the record
      // after every edit.
      DrawPanelButton(prog, kFormEsc, ButtonLook::kPressed);
      return;
    } else {
      StepFormField(current, key);
    }
  }
}

// The list screen again after a command that changed the file: the database reopened at its end, the
// cursor kept on its row as far as the rows go.
void RedrawAfterChange(PhoneBook& book) {
  Program& prog = book.prog;
  DrawBackground(prog);
  DrawListFrame(book);
  DrawCommandButtons(prog);
  // The cursor is noted before the file is reopened and put back afterwards, with the row under
  // the last loaded record as its limit: a cursor of 12 with 8 rows loaded becomes 9.
  const int16_t cursor = book.window.cursor;
  ClosePhoneFile(book);
  OpenAtEnd(book);
  book.window.cursor = std::min<int16_t>(cursor, static_cast<int16_t>(book.window.loaded + 1));
  ShowListRows(book);
}

int32_t CursorRecord(const ListWindow& window) {
  // top is the number of the record in row 1 and cursor counts rows from 1, so top 41 and cursor 3
  // give record 43.
  return window.top + window.cursor - 1;
}

}  // namespace

const FormField& FormFieldAt(int k) {
  return kFormFields[k];
}

bool ClickedFormField(Program& prog, int& current, int16_t& key, std::initializer_list<AnswerArea> buttons) {
  // True means that a field was clicked and current has moved. A click on a button only rewrites
  // key and returns false, so the caller handles it like the typed key. A click elsewhere leaves
  // kClickOutside in key, and StepFormField ignores it.
  if (key != key_code::kClickOutside) return false;
  int16_t x = 0, y = 0, pressed = 0;
  ReadMouseState(prog, x, y, pressed);
  for (int k = 0; k < kEditableFields; ++k) {
    const FormField& f = kFormFields[k];
    if (f.box.StrictlyContains(x, y)) {
      current = k;
      return true;
    }
  }
  for (const AnswerArea& area : buttons) {
    if (area.area.StrictlyContains(x, y)) key = area.key;
  }
  return false;
}

void StepFormField(int& current, int16_t key) {
  // Adding kEditableFields before taking 1 away keeps the remainder from going negative: with 11
  // fields, Up from 0 gives 10, and Down from 10 gives 0.
  if (key == key_code::kUp) current = (current + kEditableFields - 1) % kEditableFields;
  if (key == key_code::kDown || key == key_code::kEnter) current = (current + 1) % kEditableFields;
}

void DrawRecordFormLabels(PhoneBook& book) {
  Program& prog = book.prog;
  DrawPanel(prog, 28, 65, 604, 415, kWhite, kDarkGrey, kLightGrey, kBlack, -1);
  prog.pc.graphics().Line(35, 382, 596, 382, kBlack);
  DrawStripedStrip(prog, 36, 384, 595, 406);
  std::string label1, label2;
  ReadPhoneLabels(book, label1, label2);
  const struct {
    std::string text;
    int16_t x, y;
  } labels[] = {{"First Name:", 53, 132}, {" Last Name:", 53, 164},        {"Address #1:", 53, 196},
                {"Address #2:", 53, 228}, {"      City:", 53, 260},        {"State:", 333, 260},
                {"Zip:", 77, 292},        {"Phone -         :", 301, 292}, {"Country:", 45, 324},
                {":", 429, 324},          {"Comment:", 45, 356},           {label1, 364, 292},
                {label2, 364, 324}};
  for (const auto& label : labels) {
    int16_t x = label.x;
    DrawLabel(prog, label.text, x, label.y, 1, kWhite, 8, 0, 0);
  }
}

void ShowRecordFormValues(PhoneBook& book, const PhoneRecord& record) {
  Program& prog = book.prog;
  for (const FormField& f : kFormFields) DrawSunkenBox(prog, f.box.x1, f.box.y1, f.box.x2, f.box.y2);
  for (const FormField& f : kFormFields) {
    // The text is cut to the visible width so that it stays in its box: a comment of 68 characters
    // shows its first 58.
    PrintCellText(prog, Shown(FieldText(record, f.field)).substr(0, static_cast<size_t>(f.width)), f.row,
                  f.column, kBlack, kLightGrey);
  }
}

void ViewPhoneRecord(PhoneBook& book) {
  Program& prog = book.prog;
  const ListWindow& window = book.window;
  DrawRecordFormLabels(book);
  // The rows are stored from index 0 while the cursor counts from 1, so the cursor must stand on a
  // row that holds a record.
  ShowRecordFormValues(book, window.rows[static_cast<size_t>(window.cursor - 1)]);
  DrawFormHeader(book, CursorRecord(window));
  const int16_t key = AwaitButton(
      book, {{582, 15, 623, 46, key_code::kTab}, {35, 72, 114, 106, key_code::kEsc}}, /*keepClock=*/false);
  if (key == key_code::kTab) prog.LogOff(prog);
  PressButton(prog, kFormEsc);
}

void ChangeCommand(PhoneBook& book) {
  ListWindow& window = book.window;
  // This is a reference into the list window, so the edit changes the window's row directly, and
  // the same object is then written to the file.
  PhoneRecord& record = window.Row(window.cursor);
  const int32_t n = CursorRecord(window);
  DrawRecordFormLabels(book);
  ShowRecordFormValues(book, record);
  EditPhoneRecord(book, record, n);
  if (!WritePhoneRecord(book, n, record)) ShowFileError(book);
  RedrawAfterChange(book);
}

void InsertCommand(PhoneBook& book) {
  ListWindow& window = book.window;
  const int32_t n = CursorRecord(window);
  // Room in the file is made before the form opens, so leaving the form untouched with Esc still
  // keeps the new record at n.
  if (!InsertPhoneFileRecord(book, n)) {
    ShowFileError(book);
    RedrawAfterChange(book);
    return;
  }
  PhoneRecord& record = window.Row(window.cursor);
  record = PhoneRecord();
  DrawRecordFormLabels(book);
  ShowRecordFormValues(book, record);
  EditPhoneRecord(book, record, n);
  if (!WritePhoneRecord(book, n, record)) ShowFileError(book);
  window.cursor = kListRows + 1;  // back on the bottom-of-file row
  RedrawAfterChange(book);
}

void EraseCommand(PhoneBook& book) {
  Program& prog = book.prog;
  ListWindow& window = book.window;
  DrawPanel(prog, 100, 259, 527, 312, kWhite, kDarkGrey, kLightGrey, kBlack, -1);
  DrawTitleStrip(prog, 108, 267, 416, 303, "Continue with this Erase ?", 128, 271, 10, 2);
  DrawPanelButton(prog, kYes, ButtonLook::kRaised);
  DrawPanelButton(prog, kNo, ButtonLook::kRaised);
  // These rectangles repeat those of kYes and kNo and must move with them.
  const int16_t answer = AwaitButton(book, {{419, 266, 469, 304, 'Y'}, {470, 266, 520, 304, 'N'}});
  if (answer == 'N') {
    PressButton(prog, kNo);
  } else {
    PressButton(prog, kYes);
    DrawPanel(prog, 100, 259, 527, 312, kWhite, kDarkGrey, kLightGrey, kBlack, -1);
    DrawTitleStrip(prog, 108, 267, 518, 303, "Re-Indexing Data File.   Please Wait !!", 120, 271, 10, 2);
    const PhoneRecord& record = window.Row(window.cursor);
    // The id is copied out before the call, so it holds even if the window's rows change during
    // the erase.
    const std::string id = FieldText(record, PhoneField::kRecordId);
    if (!ErasePhoneFileRecord(book, CursorRecord(window), id)) ShowFileError(book);
  }
  // An erase can leave fewer rows loaded, so the cursor gets the same limit as in
  // RedrawAfterChange. After No the list is simply drawn again.
  window.cursor = std::min<int16_t>(window.cursor, static_cast<int16_t>(window.loaded + 1));
  DrawListFrame(book);
  DrawCommandButtons(prog);
  ShowListRows(book);
}
