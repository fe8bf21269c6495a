// The application entry form's values and the checks of its save: what the form shows of a slot, and
// the slot that the form's values make once the title, drive and commands have been checked.
#pragma once

#include <array>
#include <string>

#include "folders/folder_file.h"

// The nine fields of the form, in their order of editing.
enum FormField {
  kTitleField = 1,
  kDriveField,
  kDirectoryField,
  kCommandsField,
  kPasswordField,
  kFastLoadField,
  kParameterField,
  kBeforeField,
  kAfterField,
};
constexpr int kFormFields = 9;

// The values as the form edits them: value[field] for fields 1 to 9 (element 0 is not used). The input
// fields give them back padded with blanks; the answers of fields 5 to 7 are "Y" or "N".
struct EntryForm {
  std::array<std::string, kFormFields + 1> value;
};

// What the form shows of a slot: the drive cut to its letter, the commands without their ParameterMark
// and the three answers from the option letter and the mark.
EntryForm FormFromEntry(const ApplicationEntry& entry);

// The checks of the save, in this order: a title, a drive, commands. The values are trimmed as far as the
// checks went and stay in the form so. Returns the message of the first failure, or an empty text with
// entry made from the form: the drive as its letter upper-cased and ":", the ParameterMark in front of
// the commands when asked for, the option letter from the answers and the password "qsfvlc" (the caller
// puts in the scrambled password when the password answer is "Y").
std::string CheckEntryForm(EntryForm& form, ApplicationEntry& entry);
