// The phone book's list screen: the list frame with its column titles and file name bar, the column of
// 14 command buttons, the 16 rows of the list window and its moves.
#pragma once

#include <cstdint>
#include <string>

#include "common/panel_button.h"
#include "phonebook/phone_book.h"

// The command buttons, by the key they stand for.
namespace list_button {
extern const PanelButton kEsc, kUp, kDown, kPgUp, kPgDn, kInsert, kChange, kErase, kSort, kQuery, kView, kRe,
    kDial, kFiles;
}

void DrawListFrame(PhoneBook& book);
void DrawFileNameBar(Program& prog, const std::string& text);
void DrawCommandButtons(Program& prog);
void ShowListRow(PhoneBook& book, int16_t row, bool highlighted);
void ShowListRows(PhoneBook& book);

// The window moves over book.window; each redraws what changed.
void MoveUp(PhoneBook& book);
void MoveDown(PhoneBook& book);
void PageUp(PhoneBook& book);
void PageDown(PhoneBook& book);
