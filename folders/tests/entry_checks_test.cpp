// What the entry form shows of a slot and the checks of its save.
#include "folders/entry_checks.h"

#include <gtest/gtest.h>

namespace {

// The index is the field's number in the form, from 1 for the title, so the first value is only a
// filler. Blanks around the texts give the trimming something to do; the answers N, Y, N stand for
// no password, fast load and no parameter.
EntryForm FilledForm() {
  EntryForm form;
  form.value = {"", "  Editor  ", "d", " UTIL ", " EDIT+ ", "N", "Y", "N", " Ready? ", ""};
  return form;
}

TEST(FormFromEntry, ShowsTheDriveLetterTheAnswersAndTheCommandsWithoutMark) {
  struct Case {
    std::string option;
    std::string commands;
    std::string password, fastLoad, parameter, shownCommands;
  };
  // The four option letters cover every pair of password and fast-load answers. The parameter
  // answer comes from the commands alone: a leading \xFE gives Y and is not shown. The literal is
  // split after \xFE because the E and D of EDIT are hex digits and would be taken into the
  // escape.
  const Case cases[] = {
      {"B", "EDIT", "N", "Y", "N", "EDIT"},
      {"A",
       "\xFE"
       "EDIT+",
       "Y", "Y", "Y", "EDIT+"},
      {"Y", "X", "Y", "N", "N", "X"},
      {"N", "", "N", "N", "N", ""},
  };
  for (const Case& c : cases) {
    ApplicationEntry entry;
    entry.Drive = "D:";
    entry.Option = c.option;
    entry.Commands = c.commands;
    const EntryForm form = FormFromEntry(entry);
    EXPECT_EQ(form.value[kDriveField], "D");
    EXPECT_EQ(form.value[kPasswordField], c.password) << c.option;
    EXPECT_EQ(form.value[kFastLoadField], c.fastLoad) << c.option;
    EXPECT_EQ(form.value[kParameterField], c.parameter) << c.option;
    EXPECT_EQ(form.value[kCommandsField], c.shownCommands) << c.option;
  }
}

// Saving reverses what the form shows: "d" becomes "D:", the answer Y puts the mark before the
// commands, and N with Y gives option B.
TEST(CheckEntryForm, MakesTheEntryFromTrimmedValues) {
  EntryForm form = FilledForm();
  form.value[kParameterField] = "Y";
  ApplicationEntry entry;
  ASSERT_EQ(CheckEntryForm(form, entry), "");
  const ApplicationEntry expected = {"Editor",
                                     "D:",
                                     "UTIL",
                                     "\xFE"
                                     "EDIT+",
                                     "B",
                                     "qsfvlc",
                                     "Ready?",
                                     ""};
  EXPECT_EQ(entry, expected);
}

TEST(CheckEntryForm, StopsAtTheFirstFailureInOrder) {
  struct Case {
    const char* title;
    const char* drive;
    const char* commands;
    const char* message;
    const char* driveAfter;  // what the form's drive field shows afterwards
  };
  // The first row lacks all three values, yet only the title is reported. An empty drive is left
  // as one blank, and "c" is already "C" when the missing command stops the check, so the form is
  // changed even by a failed save.
  const Case cases[] = {
      {"   ", " ", "", "You must supply a Title entry.", " "},
      {"Editor", " ", "", "You must supply a Drive entry.", " "},
      {"Editor", "", "EDIT", "You must supply a Drive entry.", " "},
      {"Editor", "c", "   ", "You must supply a Command entry.", "C"},
      {"Editor", "1", "EDIT", "", "1"},  // any character but a blank is a drive
  };
  for (const Case& c : cases) {
    EntryForm form = FilledForm();
    form.value[kTitleField] = c.title;
    form.value[kDriveField] = c.drive;
    form.value[kCommandsField] = c.commands;
    ApplicationEntry entry;
    EXPECT_EQ(CheckEntryForm(form, entry), c.message) << c.title << "|" << c.drive << "|" << c.commands;
    EXPECT_EQ(form.value[kDriveField], c.driveAfter) << c.message;
  }
}

// The title is trimmed before the drive is found missing, while the directory, which comes after
// the drive, keeps its blanks.
TEST(CheckEntryForm, TrimsOnlyAsFarAsTheChecksWent) {
  EntryForm form = FilledForm();
  form.value[kDriveField] = " ";
  ApplicationEntry entry;
  EXPECT_EQ(CheckEntryForm(form, entry), "You must supply a Drive entry.");
  EXPECT_EQ(form.value[kTitleField], "Editor");
  EXPECT_EQ(form.value[kDirectoryField], " UTIL ") << "not reached by the checks";
}

TEST(CheckEntryForm, OptionLetterFollowsTheAnswers) {
  struct Case {
    const char* password;
    const char* fastLoad;
    const char* option;
  };
  for (const Case& c : {Case{"Y", "N", "Y"}, Case{"Y", "Y", "A"}, Case{"N", "Y", "B"}, Case{"N", "N", "N"}}) {
    EntryForm form = FilledForm();
    form.value[kPasswordField] = c.password;
    form.value[kFastLoadField] = c.fastLoad;
    ApplicationEntry entry;
    // The password is the same preset value for all four letters, even where the answer asks for
    // one.
    ASSERT_EQ(CheckEntryForm(form, entry), "");
    EXPECT_EQ(entry.Option, c.option);
    EXPECT_EQ(entry.Password, "qsfvlc") << "the caller puts in a typed password";
  }
}

}  // namespace
