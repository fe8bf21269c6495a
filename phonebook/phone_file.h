// The phone database file and its neighbours in the phone book directory: the name file ORBAPHON.DAT,
// DIALER.IFO, the old dialer's KDIALER.DAT, the work file TMP.TMP and the ".ZND" attachment files; the
// phone labels of PFIELDS.DAT in the current directory. A rewritten database is always built whole under
// TMP.TMP first and then takes the database's name, so a failure at any moment leaves the old database
// or the new one, never a mixture.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "phonebook/phone_book.h"

// PhoneBookPath (with its final "\", or empty for the current directory) followed by name.
std::string PhoneBookFile(const PhoneBook& book, const std::string& name);

// ORBAPHON.DAT's first field, or ORBAPHON.ZPD (DIALER.IFO is then written with that name).
void ReadDataFileName(PhoneBook& book, std::string& name);
// KDIALER.DAT renamed to KDIALER.FON, and DIALER.DAT written, when the old dialer's file is there.
void ConvertOldDialerFile(PhoneBook& book);
// A TMP.TMP that a stopped rewrite left behind: it is complete and restored when the current database is
// missing (the rewrite had got as far as removing the old database), else thrown away.
void CleanUpWorkFile(PhoneBook& book);

// Opens the current database (created when missing; an empty one gets the built-in first record); count
// and top = count - 14, at least 1. False, with the last-error code set, when it cannot be opened.
bool OpenPhoneFile(PhoneBook& book);
void ClosePhoneFile(PhoneBook& book);
// Rows 1 to 16 from record top on, as far as the file goes.
void LoadListWindow(PhoneBook& book);

// PFIELDS.DAT's two labels, each exactly 8 characters (right-aligned); "Home" and "Work" without it.
void ReadPhoneLabels(PhoneBook& book, std::string& label1, std::string& label2);

bool ReadPhoneRecord(PhoneBook& book, int32_t n, PhoneRecord& record);
bool WritePhoneRecord(PhoneBook& book, int32_t n, const PhoneRecord& record);

// Builds TMP.TMP with `build` (from the open database to the new file), checks that it holds exactly
// `expected` records, and gives it the database's name. The database is closed around the rewrite and
// open again afterwards, replaced or not. False, the old database unchanged and TMP.TMP gone, when the
// builder stopped or failed (the last-error code then tells which).
using RewriteBuilder = std::function<bool(RecordFile& database, RecordFile& temporary)>;
bool RewriteDatabase(PhoneBook& book, int32_t expected, const RewriteBuilder& build);

// Makes room for a new record n (1 to count + 1): the records from n on move up one place, record n
// becomes 302 zero bytes, count grows by one. The database stays open. False (old file unchanged) after
// a failure.
bool InsertPhoneFileRecord(PhoneBook& book, int32_t n);
// Removes record n, deletes its attachment file when its record id is not blank, and reopens the
// database (top back to count - 14). False (old file unchanged) after a failure.
bool ErasePhoneFileRecord(PhoneBook& book, int32_t n, const std::string& recordId);

// The built-in first record of an empty database.
PhoneRecord BuiltInFirstRecord();

// Replaces the text file name with the one line value (a PlainLine).
void SavePlainLineFile(Program& prog, const std::string& name, const std::string& value);

// The last-error code's text (or, for a code without one, fallback) on a message panel for 40 ticks.
void ShowFileError(PhoneBook& book, const std::string& fallback = "Undefined error.");
