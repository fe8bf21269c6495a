// The commands of the list screen, each run from the list and returning to it.
#pragma once

#include <string>

#include "phonebook/phone_book.h"

// Dialling: the cursor's record (or a typed number on the bottom-of-file row), and Re-dial.
void DialCommand(PhoneBook& book);
void RedialCommand(PhoneBook& book);

// The record form: Change, Insert and View of the cursor's record, Erase after a question.
void ChangeCommand(PhoneBook& book);
void InsertCommand(PhoneBook& book);
void ViewPhoneRecord(PhoneBook& book);
void EraseCommand(PhoneBook& book);

// Sort by one field; the database file is closed on entry and on return.
void SortPhoneFile(PhoneBook& book);
// Open, create and delete databases; the database file is closed. name is the current database's.
void RunFilesMenu(PhoneBook& book, std::string& name);
// The query to the screen, the printer or labels; the database file is closed.
void RunQuery(PhoneBook& book, const std::string& databaseName);

// Opens the current database and loads the window at its end, the cursor on the bottom-of-file row (the
// caller shows the rows). A
// database that cannot be opened ends the program after its error text.
void OpenAtEnd(PhoneBook& book);
