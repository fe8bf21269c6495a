// MAC_SUB: the dialling macros of MACROS.DAT ("[" + a letter in a phone number stands for that letter's
// dialling string), their expansion, the display of an expanded number in the record form, and the
// hand-over of a number to the modem dialer ORBA10 through LASTNUM.DAT and LASTDIAL.DAT.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "phonebook/phone_book.h"

constexpr int32_t kDialingMacroSize = 34;  // MacroKey "[A]=" (4), MacroString (30)
constexpr int16_t kMacroLetters = 26;

struct DialingMacro {
  std::string MacroKey;     // 4 characters, "[" + the letter + "]="
  std::string MacroString;  // 30 characters, blank-padded
};

std::string MacrosFile(const PhoneBook& book);
// MACROS.DAT with its 26 default records when it is missing.
void CreateDefaultMacros(PhoneBook& book);
DialingMacro DefaultMacro(int16_t n);
// The 34 bytes of a macro record, and back.
std::string MacroBytes(const DialingMacro& macro);
DialingMacro MacroOf(const std::string& bytes);

// The text with its blanks at both ends removed and every macro reference replaced; nothing for a bad
// reference ("[" at the end, "[" not followed by a capital letter) and for an expansion that runs away
// (past 255 characters or 100 replacements).
std::optional<std::string> ExpandDialingMacros(PhoneBook& book, const std::string& text);

// F1 in a phone field: the expanded number (or why it cannot be shown) in the record form's strip.
void ShowDialString(PhoneBook& book, const std::string& text);

// Writes LASTNUM.DAT, expands the number and hands it to ORBA10.EXE as a child program; without
// ORBA10.EXE in the current directory the program ends after "Cannot find: ..." on the cleared screen.
// Returns without dialling after a bad reference.
void StartDialer(PhoneBook& book, const std::string& number);

// The macro list: returns the picked reference ("[A]") or the empty text after Esc; a macro can be
// edited there.
std::string PickDialingMacro(PhoneBook& book);

// Dials a record: its first phone as stored when the second is empty, else the one of the two the user
// picks in a window; false when the window was left with Esc (nothing dialled).
bool DialRecord(PhoneBook& book, const PhoneRecord& record);
