/*
 * Draws the phone book's list screen and moves a highlighted cursor over a window of records. The
 * shared state is book.window: top is the record number of the first row, cursor the highlighted
 * row, loaded the number of rows holding records and count the total. One extra row after the last
 * record can also take the cursor. A move inside the window repaints two rows, while a change of
 * top loads the records again and repaints them all.
 */
#include "phonebook/list_screen.h"

#include <algorithm>

#include "common/colours.h"
#include "common/drawvga.h"
#include "common/frame.h"
#include "common/scrollin.h"
#include "machine/pc.h"
#include "phonebook/phone_file.h"
#include "phonebook/phone_screen.h"

using namespace colour;

namespace list_button {
// The header's extern declarations give these constants external linkage; without them a const at
// namespace scope would be private to this file.
const PanelButton kEsc = {{35, 72, 114, 106}, kLightRed, kRed, "Esc", 45, 86, 9, 0};
const PanelButton kUp = {{35, 108, 73, 131}, kLightCyan, kCyan, "Up", 45, 115, 9, 0};
const PanelButton kDown = {{75, 108, 114, 131}, kLightCyan, kCyan, "Dn", 86, 116, 9, 0};
const PanelButton kPgUp = {{35, 133, 114, 156}, kLightCyan, kCyan, "PgUp", 45, 140, 10, 0};
const PanelButton kPgDn = {{35, 158, 114, 181}, kLightCyan, kCyan, "PgDn", 45, 165, 10, 0};
const PanelButton kInsert = {{35, 183, 114, 206}, kWhite, kLightGrey, "Insert", 45, 190, 9, 1};
const PanelButton kChange = {{35, 208, 114, 231}, kWhite, kLightGrey, "Change", 45, 215, 9, 1};
const PanelButton kErase = {{35, 233, 114, 256}, kWhite, kLightGrey, "Erase", 45, 240, 9, 1};
const PanelButton kSort = {{35, 258, 114, 281}, kWhite, kLightGrey, "Sort", 45, 265, 9, 1};
const PanelButton kQuery = {{35, 283, 114, 306}, kWhite, kLightGrey, "Query", 45, 290, 9, 1};
const PanelButton kView = {{35, 308, 114, 331}, kWhite, kLightGrey, "View", 45, 315, 9, 1};
const PanelButton kRe = {{35, 333, 65, 356}, kWhite, kLightGrey, "Re", 43, 340, 8, 1};
const PanelButton kDial = {{67, 333, 114, 356}, kWhite, kLightGrey, "Dial", 75, 340, 8, 1};
const PanelButton kFiles = {{35, 358, 114, 382}, kWhite, kLightGrey, "Files", 45, 366, 9, 1};
}  // namespace list_button

void DrawFileNameBar(Program& prog, const std::string& text) {
  DrawTitleStrip(prog, 117, 359, 595, 381, text, 123, 363, 9, 1);
}

void DrawListFrame(PhoneBook& book) {
  Program& prog = book.prog;
  auto& graphics = prog.pc.graphics();
  DrawPanel(prog, 28, 65, 604, 390, kWhite, kDarkGrey, kLightGrey, kBlack, -1);
  graphics.Line(115, 92, 596, 92, kBlack);
  graphics.Line(115, 357, 596, 357, kBlack);
  graphics.Line(115, 72, 115, 382, kBlack);
  graphics.Line(283, 92, 283, 356, kBlack);
  graphics.Line(451, 92, 451, 356, kBlack);
  DrawTitleStrip(prog, 117, 73, 595, 90, "First Name           Last Name            Phone", 123, 76, 8, 1);
  DrawFileNameBar(prog, PhoneBookFile(book, book.DatabaseName));
}

void DrawCommandButtons(Program& prog) {
  using namespace list_button;
  for (const PanelButton* button : {&kEsc, &kUp, &kDown, &kPgUp, &kPgDn, &kInsert, &kChange, &kErase, &kSort,
                                    &kQuery, &kView, &kRe, &kDial, &kFiles}) {
    DrawPanelButton(prog, *button, ButtonLook::kRaised);
  }
}

void ShowListRow(PhoneBook& book, int16_t row, bool highlighted) {
  Program& prog = book.prog;
  ListWindow& window = book.window;
  const int16_t foreground = highlighted ? prog.settings.FontColour : kBlack;
  const int16_t background = highlighted ? prog.settings.BackgroundColour : kLightGrey;
  const int16_t shade = prog.settings.BackgroundColour;
  const int16_t t = static_cast<int16_t>(row + 6);
  if (row <= window.loaded) {
    const PhoneRecord& record = window.Row(row);
    PrintCellText(prog, Shown(FieldText(record, PhoneField::kFirstName)), t, 16, foreground, background);
    PrintCellText(prog, Shown(FieldText(record, PhoneField::kLastName)), t, 37, foreground, background);
    PrintCellText(prog, Shown(FieldText(record, PhoneField::kPhone1)), t, 58, foreground, background);
    return;
  }
  // With 3 records loaded, rows 1 to 3 show them, row 4 is the bottom-of-file row and rows 5 to 16
  // are filler.
  if (row == window.loaded + 1) {
    PrintCellText(prog, "  (bottom of file)  ", t, 37, foreground, background);
  } else {
    PrintCellText(prog, std::string(20, '\xB1'), t, 37, shade, kLightGrey);
  }
  // Reached by both the bottom-of-file row and the filler rows, so a highlight on the former shows
  // in its middle cell only.
  PrintCellText(prog, std::string(20, '\xB2'), t, 16, shade, kLightGrey);
  PrintCellText(prog, std::string(17, '\xB2'), t, 58, shade, kLightGrey);
}

void ShowListRows(PhoneBook& book) {
  for (int16_t row = 1; row <= kListRows; ++row) ShowListRow(book, row, row == book.window.cursor);
}

namespace {

void MoveCursor(PhoneBook& book, int16_t cursor) {
  // The old row is repainted while window.cursor still names it; the new row must lie between 1
  // and loaded + 1.
  ShowListRow(book, book.window.cursor, false);
  book.window.cursor = cursor;
  ShowListRow(book, cursor, true);
}

void Reload(PhoneBook& book) {
  // The caller sets top first, because the rows are loaded from there.
  LoadListWindow(book);
  ShowListRows(book);
}

}  // namespace

void MoveUp(PhoneBook& book) {
  ListWindow& window = book.window;
  if (window.cursor > 1) {
    MoveCursor(book, static_cast<int16_t>(window.cursor - 1));
  } else if (window.top > 1) {
    // The cursor stays on row 1 while the records shift down beneath it.
    --window.top;
    Reload(book);
  }
}

void MoveDown(PhoneBook& book) {
  ListWindow& window = book.window;
  if (window.cursor < kListRows) {
    // The cursor may step one row past the last record, onto the bottom-of-file row, but no
    // further.
    if (window.loaded >= window.cursor) MoveCursor(book, static_cast<int16_t>(window.cursor + 1));
  } else if (window.top + kListRows <= window.count + 1) {
    ++window.top;
    Reload(book);
  }
}

void PageUp(PhoneBook& book) {
  ListWindow& window = book.window;
  if (window.top > 1) {
    // A page is 15 of the 16 rows, so one row stays in sight as a link; near the start top stops
    // at 1.
    window.top = std::max<int32_t>(1, window.top - 15);
    Reload(book);
  } else if (window.cursor > 1) {
    MoveCursor(book, 1);
  }
}

void PageDown(PhoneBook& book) {
  ListWindow& window = book.window;
  if (window.top + kListRows < window.count + 2) {
    // The test above means at least top + 15 records exist, so the new top is still a real record.
    window.top += 15;
    LoadListWindow(book);
    // The last page can be shorter than the cursor's row: with 20 records, paging from top 1 to 16
    // leaves 5 rows, and a cursor on row 12 moves to row 6. This has to happen between loading and
    // drawing, which is why Reload is not used.
    if (window.loaded + 1 < window.cursor) window.cursor = static_cast<int16_t>(window.loaded + 1);
    ShowListRows(book);
  } else if (window.cursor <= window.loaded) {
    MoveCursor(book, static_cast<int16_t>(window.loaded + 1));
  }
}
