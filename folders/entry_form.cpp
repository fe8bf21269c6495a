/*
 * Lets the user edit one application entry field by field, then save it, drop the changes or
 * delete a function-key file. EditApplicationEntry settles the slot and builds an EntryFormRun,
 * the state that the other functions share. RunForm then loops: EditOneField returns the key that
 * left the field, StepAfter turns it into a FormStep, and that step moves on, opens a pick list,
 * saves or deletes. Edits stay in the run's form until SaveEntry has checked them and put them
 * into the folder. A form opened from the menu returns to its caller; one opened for a requested
 * entry ends the program.
 */
#include "folders/entry_form.h"

#include <array>
#include <string>

#include "common/colours.h"
#include "common/devices.h"
#include "common/disk_routines.h"
#include "common/dos_services.h"
#include "common/drawvga.h"
#include "common/font.h"
#include "common/frame.h"
#include "common/key_input.h"
#include "common/panel_button.h"
#include "common/password_entry.h"
#include "common/scrollin.h"
#include "common/strings.h"
#include "common/vgapick.h"
#include "common/yes_no_question.h"
#include "folders/entry_checks.h"
#include "folders/messages.h"
#include "folders/operations_menu.h"
#include "folders/orba01.h"
#include "machine/pc.h"

using namespace colour;

namespace {

// Where one field is drawn and how it is edited. The shown column and the edit column differ for
// the directory: its value is drawn from column 16 with a backslash in front, so editing starts at
// 17. width is the space on the screen and maxLen the limit of the value, so a command of up to
// 255 characters is edited in 59 columns.
struct FieldLayout {
  const char* label;
  int16_t labelY;
  Rectangle box;        // the sunken box, and the field's hot area
  int16_t shownLength;  // characters of the value shown
  int16_t row, column;  // where the value is shown
  int16_t editColumn, width, maxLen, filter;
  const char* pickText;  // the PgDn button's text, or nullptr
};

// label and its y, box, shown: length, row, column; input field: column, width, maxLen, filter; pick
const std::array<FieldLayout, kFormFields + 1> kFields = {{
    {},
    {"    Title:", 116, {117, 110, 363, 130}, 30, 8, 16, 16, 30, 30, field_filter::kAny, nullptr},
    {"    Drive:",
     148,
     {117, 142, 131, 162},
     1,
     10,
     16,
     16,
     1,
     1,
     field_filter::kUpperCase,
     "PgDn = Drive Pick"},
    {"Directory:",
     180,
     {117, 174, 595, 194},
     58,
     12,
     16,
     17,
     58,
     100,
     field_filter::kAny,
     "PgDn = Directory List"},
    {"  Command:",
     212,
     {117, 206, 595, 226},
     59,
     14,
     16,
     16,
     59,
     255,
     field_filter::kAny,
     "PgDn = File Pick"},
    {" Password:   (Y/N)", 244, {117, 238, 131, 258}, 1, 16, 16, 16, 1, 1, field_filter::kUpperCase, nullptr},
    {"Fast Load:   (Y/N)", 276, {117, 270, 131, 290}, 1, 18, 16, 16, 1, 1, field_filter::kUpperCase, nullptr},
    {"Parameter:   (Y/N)", 308, {117, 302, 131, 322}, 1, 20, 16, 16, 1, 1, field_filter::kUpperCase, nullptr},
    {"Before Prompt:", 340, {149, 334, 595, 354}, 55, 22, 20, 20, 55, 60, field_filter::kAny, nullptr},
    {" After Prompt:", 372, {149, 366, 595, 386}, 55, 24, 20, 20, 55, 60, field_filter::kAny, nullptr},
}};

// The help text of each field, four lines.
const std::array<std::array<const char*, 4>, kFormFields + 1> kHelp = {{
    {},
    {"Enter a title for this entry.   This title will", "be displayed on the menu icon button.", "", ""},
    {"Enter the letter for the drive that you want to", "become the working drive.      NOTE !   You may",
     "execute applications or commands from any drive", "on your system, including floppy drives."},
    {"Enter the name of the  directory that  you want", "to become the working directory.    NOTE !   Do",
     "not include the drive character,  you need only", "to enter the directory name."},
    {"Enter any number of commands  that you  want to", "be  executed  with  this entry.   Separate each",
     "command with a carat character (^).  Any DOS or", "batch file commands may be executed."},
    {"If you want to have  this application  password", "protected, answer this with a (Y).  You will be",
     "asked to enter a  password when you select  the", "Save option."},
    {"If you answer  this with a (Y),   tolvaren ORBA", "will drop totally out of memory when  executing",
     "applications.   Answering with a (N) will run a", "SHELL and result in some memory usage."},
    {"If you want to add a  command line parameter at", "run time, answer this (Y).     NOTE !  You must",
     "also  add a  plus character  after each command", "you want to add command line parameters to."},
    {"This is a prompt field  that will be  displayed", "before  application  execution.   If you do not",
     "want  this prompt  displayed,  simply leave the", "field blank."},
    {"This is a prompt field  that will be  displayed", "after  application  execution.    If you do not",
     "want  this prompt  displayed,  simply leave the", "field blank."},
}};

// In function-key mode the title is at most 21 characters and its box ends at x 291 (its hot area does
// not).
constexpr int16_t kFunctionKeyTitleLength = 21;
constexpr int16_t kFunctionKeyTitleBoxEnd = 291;

constexpr ButtonShape kBevel = ButtonShape::kBevelBox;
constexpr PanelButton kEscButton = {28, 61, 70, 100, kLightRed, kRed, "Esc", 36, 77, 9, 0, kBevel};
constexpr PanelButton kDeleteButton = {70, 61, 156, 100, kLightMagenta, kMagenta, "F1=Delete",
                                       78, 77, 8,   0,   kBevel};
constexpr PanelButton kYesButton = {329, 227, 379, 263, kLightGreen, kGreen, "Yes", 341, 241, 8, 1};
constexpr PanelButton kNoButton = {380, 227, 423, 263, kLightRed, kRed, "No", 393, 241, 8, 1};

// The button has the same place for every field and only its text changes. For a field without a
// pick the text is nullptr, so such a button may be used for its box, as StepAfter does, but not
// drawn.
PanelButton PickButton(int field) {
  return {391, 121, 583, 150, kLightCyan, kCyan, kFields[field].pickText, 400, 132, 8, 0};
}

std::string WithoutTrailingBlanks(const std::string& text) {
  // "DIR  " has its last non-blank at 2 and keeps 3 characters. For a text of blanks only, the
  // search gives npos, which wraps to 0 when 1 is added, so the result is empty.
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

// One run of the form over one slot.
struct EntryFormRun {
  // A reference to the caller's editor: SaveEntry changes the folder in it directly.
  FolderEditor& editor;
  Program& prog;
  // The index into folder.Slot that is read at the start and replaced on a save; function-key mode
  // uses 1.
  int slot;
  bool functionKeyMode;
  // The working copy of the values. Dropping the changes needs no undo, because the folder's slot
  // is not touched until the save.
  EntryForm form;
};

// What the form does after a field was left.
enum class FormStep { kNextField, kPreviousField, kPick, kGoToField, kSave, kDelete };

// The one test for the shortened title. Drawing, width and length limit all ask it, so they stay
// in step with each other.
bool ShortTitle(const EntryFormRun& run, int field) {
  return field == kTitleField && run.functionKeyMode;
}

int16_t MaxLength(const EntryFormRun& run, int field) {
  return ShortTitle(run, field) ? kFunctionKeyTitleLength : kFields[field].maxLen;
}

int16_t Width(const EntryFormRun& run, int field) {
  return ShortTitle(run, field) ? kFunctionKeyTitleLength : kFields[field].width;
}

void DrawFieldValue(EntryFormRun& run, int field) {
  const FieldLayout& layout = kFields[field];
  const int16_t shown = ShortTitle(run, field) ? kFunctionKeyTitleLength : layout.shownLength;
  const std::string prefix = field == kDirectoryField ? "\\" : "";  // the root's backslash before the path
  // Only the part that fits is printed: for the directory, 58 characters after the backslash, 59
  // in all. The full value stays in the form.
  PrintCellText(run.prog, prefix + run.form.value[field].substr(0, shown), layout.row, layout.column, kBlack,
                kLightGrey);
}

void DrawForm(EntryFormRun& run) {
  Program& prog = run.prog;
  HideMouseCursor(prog);
  // A form for a requested entry paints its own background; one opened from the menu (entry number
  // 0) leaves the screen around the panel as it is.
  if (run.editor.request.EntryNumber != 0) DrawBackground(prog);
  DrawPanel(prog, 22, 55, 612, 398, kWhite, kDarkGrey, kLightGrey, kBlack, -1);
  prog.pc.graphics().Line(29, 100, 605, 100, kBlack);
  const std::string title = "Folder Title:  " + run.editor.folder.FolderTitle;
  int16_t x = 0, y = 67;
  if (run.functionKeyMode) {
    DrawPanelButton(prog, kDeleteButton, ButtonLook::kRaised);
    DrawStripedStrip(prog, 158, 63, 603, 98);
    x = 175;
    DrawShadowText(prog, title, x, y, 10, 0, 2);
  } else {
    DrawStripedStrip(prog, 72, 63, 603, 98);
    x = 120;
    DrawShadowText(prog, title, x, y, 11, 0, 2);
  }
  DrawPanelButton(prog, kEscButton, ButtonLook::kRaised);
  for (int field = 1; field <= kFormFields; ++field) {
    const FieldLayout& layout = kFields[field];
    x = 34;
    DrawLabel(prog, layout.label, x, layout.labelY, 1, kWhite, 8, 0, 0);
    const int16_t boxX2 = ShortTitle(run, field) ? kFunctionKeyTitleBoxEnd : layout.box.x2;
    DrawSunkenBox(prog, layout.box.x1, layout.box.y1, boxX2, layout.box.y2);
    DrawFieldValue(run, field);
  }
  ShowMouseCursor(prog);
}

// Redraws the box each time, which wipes the previous field's text. The box starts at x 190, clear
// of the answer boxes to its left, which end at 131.
void DrawHelp(Program& prog, int field) {
  DrawSunkenBox(prog, 190, 241, 595, 320);
  DrawStripedStrip(prog, 194, 244, 591, 316);
  int16_t y = 250;
  for (const char* line : kHelp[field]) {
    // Fresh copies go into each call, so the line spacing does not depend on what the drawing does
    // with its arguments. The four lines stand at y 250, 265, 280 and 295, inside the strip that
    // ends at 316.
    int16_t x = 202, lineY = y;
    DrawShadowText(prog, line, x, lineY, 8, 0, 1);
    y = static_cast<int16_t>(y + 15);
  }
}

// Edits field once (the answers until they are "Y" or "N") and returns the key that left it.
int16_t EditOneField(EntryFormRun& run, int field) {
  Program& prog = run.prog;
  const FieldLayout& layout = kFields[field];
  HideMouseCursor(prog);
  DrawHelp(prog, field);
  if (field == kTitleField || field == kPasswordField) {
    prog.pc.graphics().FilledBox(390, 120, 584, 150, kLightGrey);
  } else if (layout.pickText != nullptr) {
    DrawPanelButton(prog, PickButton(field), ButtonLook::kRaised);
  }
  const bool answer = field >= kPasswordField && field <= kParameterField;
  // A reference into the form: what is typed is kept when the user moves to another field, before
  // any check is made.
  std::string& value = run.form.value[field];
  int16_t key = 0;
  // An answer field is opened again until it holds exactly "Y" or "N", whatever key was pressed;
  // even Esc does not leave it with another value. The key returned is the one of the last round.
  // Other fields go through once, and their contents are checked only at the save.
  do {
    ShowMouseCursor(prog);  // the input field takes clicks; it hides the pointer when it returns
    int16_t offset = 1, column = layout.editColumn, foreground = 1, background = 7;
    EditField(prog, value, offset, Width(run, field), MaxLength(run, field), layout.filter, key, layout.row,
              column, foreground, background, 0, 7);
  } while (answer && value != "Y" && value != "N");
  ShowMouseCursor(prog);
  return key;
}

// The field whose hot area holds (x, y), or 0.
int FieldAt(int16_t x, int16_t y) {
  for (int field = 1; field <= kFormFields; ++field) {
    if (kFields[field].box.StrictlyContains(x, y)) return field;
  }
  return 0;
}

// What the key that left field means; a click outside the field is taken by the button or field under
// the pointer (target gets the field).
FormStep StepAfter(EntryFormRun& run, int field, int16_t key, int& target) {
  // A click is first translated into the key with the same meaning, so that mouse and keyboard
  // follow the same rules below. The buttons are tested before the fields.
  if (key == key_code::kClickOutside) {
    int16_t x = 0, y = 0, buttons = 0;
    ReadMouseState(run.prog, x, y, buttons);
    if (kEscButton.box.StrictlyContains(x, y)) {
      key = key_code::kEsc;
    } else if (PickButton(field).box.StrictlyContains(x, y)) {
      key = key_code::kPgDn;
    } else if (kDeleteButton.box.StrictlyContains(x, y)) {
      key = key_code::kF1;
    } else if ((target = FieldAt(x, y)) != 0) {
      return FormStep::kGoToField;
    }
  }
  // Esc does not cancel by itself: it leads to the save question, where No drops the changes.
  if (key == key_code::kEsc) return FormStep::kSave;
  // Without function-key mode there is nothing to delete, and F1 falls through to the next field.
  if (key == key_code::kF1 && run.functionKeyMode) return FormStep::kDelete;
  if (key == key_code::kPgDn && kFields[field].pickText != nullptr) return FormStep::kPick;
  if (key == key_code::kUp) return FormStep::kPreviousField;
  return FormStep::kNextField;
}

// The pick of PgDn in the drive, directory and commands fields.
void PickForField(EntryFormRun& run, int field) {
  Program& prog = run.prog;
  DrawPanelButton(prog, PickButton(field), ButtonLook::kPressed);
  ShowMouseCursor(prog);
  auto& value = run.form.value;
  // The directory and file lists are read from the drive now in the form, saved or not, so the
  // drive is best filled in first.
  const std::string letter = value[kDriveField].substr(0, 1);
  std::string result;
  int16_t width = 0;
  if (field == kDriveField) {
    width = 7;
    PickFromSource(prog, std::string(), result, pick_mode::kDrives, 10, 35, 23, width);
  } else if (field == kDirectoryField) {
    width = 12;
    PickFromSource(prog, letter, result, pick_mode::kDirectories, 10, 35, 23, width);
  } else {
    const std::string directory = TrimBothEnds(value[kDirectoryField]);
    // With drive C and directory "DOS" the files come from "C:\DOS"; with an empty directory from
    // "C:" alone.
    const std::string source = directory.empty() ? letter + ":" : letter + ":\\" + directory;
    width = 12;
    PickFromSource(prog, source, result, pick_mode::kFiles, 10, 35, 23, width);
  }
  LoadFont(prog, prog.settings.FontNumber);
  ShowMouseCursor(prog);
  if (field == kDriveField) {
    const std::string drive = TrimBothEnds(result);
    // A picked drive replaces the old one, while a list left without a pick gives a blank result
    // and keeps it.
    if (!drive.empty()) value[kDriveField] = drive;
    return;
  }
  // A pick is added behind what is already there, so several parts can be collected: with "CD TEMP
  // " in the commands, picking EDIT.COM gives "CD TEMP EDIT.COM". The trailing blanks go first,
  // because the input field pads its value and the pick would otherwise land far to the right.
  const std::string before = WithoutTrailingBlanks(value[field]);
  value[field] = before.empty() ? result : before + " " + result;
}

// The Yes/No panel of the save and delete questions.
bool AskYesNo(Program& prog, const std::string& question) {
  constexpr YesNoQuestion kLayout = {.panel = {180, 220, 430, 270},
                                     .strip = {188, 228, 326, 261},
                                     .text = {195, 230, 9},
                                     .yes = kYesButton,
                                     .no = kNoButton,
                                     .noArea = Rectangle{380, 227, 420, 263}};
  return AskYesNo(prog, kLayout, question);
}

// Shows the message for a fixed time without asking for a key. The panel is not removed here;
// RunForm draws the whole form again after a failed save.
void ShowCheckFailure(Program& prog, const std::string& message) {
  DrawPanel(prog, 140, 220, 470, 270, kLightRed, kDarkGrey, kRed, kBlack, -1);
  int16_t x = 180;
  DrawLabel(prog, message, x, 238, 2, kLightRed, 8, 0, 0);
  ShowMouseCursor(prog);
  WaitTicks(prog, kMessageTicks);
}

// Checks the form and writes the file. False when a check failed or the file could not be written: the
// form is then shown again.
bool SaveEntry(EntryFormRun& run) {
  Program& prog = run.prog;
  ApplicationEntry entry;
  // The check also trims the values in run.form, so after a failure the form comes back with the
  // trimmed texts.
  const std::string failure = CheckEntryForm(run.form, entry);
  if (!failure.empty()) {
    ShowCheckFailure(prog, failure);
    return false;
  }
  // The password is asked for only after the other checks have passed, so that a missing title
  // does not cost the user a typed password. With the answer "N" the entry keeps the kNoPassword
  // set by the check.
  if (run.form.value[kPasswordField] == "Y") entry.Password = EnterPassword(prog, LeadingBang::kRefused);

  Folder& folder = run.editor.folder;
  // The new entry must be in the slot before WriteFolderFile, which writes the whole folder. The
  // old one is kept so that a failed write can put it back, and the folder in memory does not hold
  // an entry that was never saved.
  const ApplicationEntry before = folder.Slot[run.slot];
  folder.Slot[run.slot] = entry;
  const std::string& fileName = run.editor.request.FileName;
  // In function-key mode the file is made from this entry alone; otherwise from all of the folder.
  // Both return 0 for a failed write.
  const int16_t written = run.functionKeyMode ? WriteFunctionKeyFile(prog, fileName, entry)
                                              : WriteFolderFile(prog, fileName, folder);
  if (written != 0) return true;
  folder.Slot[run.slot] = before;
  ShowWriteFailure(prog);
  ShowMouseCursor(prog);
  return false;
}

// Esc: "Save Changes ?". True when the form is done (saved, or the changes dropped).
bool AskSave(EntryFormRun& run) {
  Program& prog = run.prog;
  run.form.value[kCommandsField] = TrimBothEnds(run.form.value[kCommandsField]);
  HideMouseCursor(prog);
  DrawPanelButton(prog, kEscButton, ButtonLook::kPressed);
  // No counts as done: the form closes and its values are lost with the run.
  if (!AskYesNo(prog, "Save Changes ?")) return true;
  return SaveEntry(run);
}

// F1 in function-key mode: "Delete Entry ?"; Yes deletes the function-key file. Ends the program.
[[noreturn]] void AskDelete(EntryFormRun& run) {
  Program& prog = run.prog;
  HideMouseCursor(prog);
  DrawPanelButton(prog, kDeleteButton, ButtonLook::kPressed);
  const std::string& fileName = run.editor.request.FileName;
  // The file is looked for only after a Yes, and one that does not exist is passed over without an
  // error. Whatever the answer, the program ends below and unsaved edits are lost.
  if (AskYesNo(prog, "Delete Entry ?") && CheckFileExists(prog, fileName) != 0) {
    DeleteDosFile(prog, fileName);
    if (DosErrorOccurred(prog) != 0) ShowWriteFailure(prog);
  }
  prog.pc.loader().EndProgram(0);
}

// The form's loop over its fields until it is done.
void RunForm(EntryFormRun& run) {
  DrawForm(run);
  int field = kTitleField;
  while (true) {
    const int16_t key = EditOneField(run, field);
    int target = 0;
    switch (StepAfter(run, field, key, target)) {
      case FormStep::kSave:
        // False means that a check or the write failed. The message has covered part of the form,
        // so all of it is drawn again and editing restarts at the title with the values kept.
        if (AskSave(run)) return;
        DrawForm(run);
        field = kTitleField;
        break;
      case FormStep::kDelete:
        // AskDelete does not return, so no break is needed and control cannot reach the next case.
        AskDelete(run);
      case FormStep::kPick:
        // The field stays the same, so the next round edits it again with the picked text in it.
        PickForField(run, field);
        break;
      case FormStep::kPreviousField:
        // Up from the title wraps to field 9, and the step after field 9 wraps to the title, so
        // field stays within 1 to 9.
        field = field == kTitleField ? kAfterField : field - 1;
        break;
      case FormStep::kGoToField:
        field = target;
        break;
      case FormStep::kNextField:
        field = field == kAfterField ? kTitleField : field + 1;
        break;
    }
  }
}

// From the menu: the slot picked from the folder's titles, or 0 after Esc.
int ChooseSlot(Program& prog) {
  PressOperation(prog, 'A');
  DrawTabButton(prog, 1);
  ShowMouseCursor(prog);
  std::string picked;
  int16_t width = 33;
  PickFromSource(prog, std::string(), picked, pick_mode::kFolderTitles, 9, 35, 22, width);
  LoadFont(prog, prog.settings.FontNumber);
  DrawTabButton(prog, 2);
  ShowMouseCursor(prog);
  // The list's result carries the slot number in its first three characters. A result outside 1 to
  // kFolderSlots becomes 0, so the caller gets either a usable index or "nothing picked".
  const int32_t slot = ParseLongNumber(picked.substr(0, 3));
  return slot >= 1 && slot <= kFolderSlots ? static_cast<int>(slot) : 0;
}

}  // namespace

void EditApplicationEntry(FolderEditor& editor) {
  Program& prog = editor.prog;
  const int16_t entryNumber = editor.request.EntryNumber;
  const bool functionKeyMode = entryNumber == kFunctionKeyMode;
  // A function-key file holds a single entry, which is worked on in slot 1. Any other nonzero
  // number is used directly as the slot, so it must be a valid index of folder.Slot.
  int slot = functionKeyMode ? 1 : entryNumber;
  if (entryNumber == 0) {
    slot = ChooseSlot(prog);
    if (slot == 0) {
      HideMouseCursor(prog);
      return;
    }
  }
  EntryFormRun run{editor, prog, slot, functionKeyMode, FormFromEntry(editor.folder.Slot[slot])};
  RunForm(run);
  // A nonzero number means the program was asked for this one entry, and it ends when the form is
  // done. With 0 control returns to the menu.
  if (entryNumber != 0) prog.pc.loader().EndProgram(0);
}
