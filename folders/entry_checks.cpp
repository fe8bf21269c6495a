/*
 * Converts an application entry to the nine texts the form edits, and back. FormFromEntry splits
 * the option letter into two answers and the mark in the commands into a third; CheckEntryForm
 * joins them again. It cleans the form's values as it checks them, but fills the entry only after
 * the last check.
 */
#include "folders/entry_checks.h"

#include "common/disk_routines.h"
#include "common/strings.h"

EntryForm FormFromEntry(const ApplicationEntry& entry) {
  EntryForm form;
  form.value[kTitleField] = entry.Title;
  // An empty Drive gives an empty value here, which CheckEntryForm later refuses.
  form.value[kDriveField] = entry.Drive.substr(0, 1);
  form.value[kDirectoryField] = entry.Directory;
  form.value[kCommandsField] = CommandsWithoutMark(entry.Commands);
  form.value[kPasswordField] = PasswordAnswerOf(entry.Option);
  form.value[kFastLoadField] = FastLoadAnswerOf(entry.Option);
  form.value[kParameterField] = ParameterAnswerOf(entry.Commands);
  form.value[kBeforeField] = entry.PromptBefore;
  form.value[kAfterField] = entry.PromptAfter;
  return form;
}

std::string CheckEntryForm(EntryForm& form, ApplicationEntry& entry) {
  auto& value = form.value;
  value[kTitleField] = TrimBothEnds(value[kTitleField]);
  if (value[kTitleField].empty()) return "You must supply a Title entry.";

  std::string& drive = value[kDriveField];
  if (drive.empty() || drive[0] == ' ') {
    drive = " ";
    return "You must supply a Drive entry.";
  }
  // "c" becomes "C" and anything after the first letter is dropped, so the entry gets "C:".
  drive[0] = UpperCaseLetter(drive[0]);
  drive.resize(1);

  value[kDirectoryField] = TrimBothEnds(value[kDirectoryField]);
  value[kCommandsField] = TrimBothEnds(value[kCommandsField]);
  if (value[kCommandsField].empty()) return "You must supply a Command entry.";
  value[kBeforeField] = TrimBothEnds(value[kBeforeField]);
  value[kAfterField] = TrimBothEnds(value[kAfterField]);

  // Every failure has returned by now, so a refused form leaves entry untouched.
  entry.Title = value[kTitleField];
  entry.Drive = drive + ":";
  entry.Directory = value[kDirectoryField];
  entry.Commands = CommandsWithMark(value[kCommandsField], value[kParameterField]);
  entry.Option = OptionLetterFor(value[kPasswordField], value[kFastLoadField]);
  entry.Password = kNoPassword;
  entry.PromptBefore = value[kBeforeField];
  entry.PromptAfter = value[kAfterField];
  return std::string();
}
