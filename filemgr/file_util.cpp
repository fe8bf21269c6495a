/*
 * Carries out commands on the files of a list already read: printing, deleting, renaming,
 * attributes, editing, viewing and starting, and also edits the volume label. Printing and
 * deleting walk the tagged entries from top to bottom, while most commands for one file take the
 * first tagged entry and fall back on the current one. File names are cut from the fixed columns
 * of a list line and appended directly to dir, so dir has to end in "\" already, whereas path is
 * the bare directory. Rename rewrites its line in the list; the other commands leave lines, tags
 * and totals as they were. Dialogs poll mouse and keyboard together and wait for the button to
 * come up before going on.
 */
#include "filemgr/file_util.h"

#include <array>

#include "common/blitter.h"
#include "common/config_file.h"
#include "common/devices.h"
#include "common/disk_routines.h"
#include "common/dos_services.h"
#include "common/drawvga.h"
#include "common/font.h"
#include "common/frame.h"
#include "common/key_input.h"
#include "common/line_forms.h"
#include "common/scrollin.h"
#include "common/strings.h"
#include "filemgr/frame_pacer.h"
#include "filemgr/input_panel.h"
#include "filemgr/printer_output.h"
#include "filemgr/screen_keys.h"
#include "machine/bios/video_bios.h"
#include "machine/pc.h"

namespace {

using namespace key_code;

bool EndsWith(const std::string& name, const char* extension) {
  // The size test comes first because size() - 3 would wrap around for a shorter name and make
  // substr throw. The comparison is exact, so extension must be three capitals to match DOS names.
  return name.size() >= 3 && name.substr(name.size() - 3) == extension;
}

bool IsProgramFile(const std::string& name) {
  return EndsWith(name, "COM") || EndsWith(name, "EXE");
}

// ---- Printing ----

const CommandButton kPrintEscButton{470, 227, 535, 273, 12, 4, 4, "Esc", 489, 242, 12, 9, 0, 2};

// Polls without waiting, so the print loop can call it between entries. The button stays pressed
// until the mouse is released, which keeps one click from reaching whatever is shown next.
bool PrintEscRequested(Program& prog) {
  if (!EscWaiting(prog, 470, 227, 535, 273)) return false;
  DrawCommandButton(prog, kPrintEscButton, true);
  WaitMouseRelease(prog);
  return true;
}

// Waits with "Printer is not ready !!" until the printer is ready (true) or Esc (false); shown tells
// whether the message was put up.
bool AwaitPrinter(Program& prog, int16_t printer, bool& shown) {
  // Cleared on entry, so after a true result it tells the caller whether this very wait covered
  // the "Printing" message and it has to be drawn again.
  shown = false;
  while (CheckPrinterReady(prog, printer) == 0) {
    // Drawn on the first failed test only; repeating it while polling would redraw the same
    // message continuously.
    if (!shown) DrawCommandMessage(prog, "Printer is not ready !!", 120, 14, 476);
    shown = true;
    if (EscWaiting(prog)) return false;
  }
  return true;
}

void ShowPrinting(Program& prog) {
  DrawCommandMessage(prog, "Printing.    Please Wait !!", 120, 11, 542);
  DrawCommandButton(prog, kPrintEscButton, false);
}

// Prints five lines and stops at the first one that fails. PrintTaggedList counts on these five in
// its page arithmetic, so a line added here must be allowed for there as well.
bool PrintListHeader(PrinterOutput& out, const std::string& dir, const std::string& continued) {
  return PrintLine(out, " Marked File List Of Directory: " + dir + continued) && PrintLine(out, "") &&
         PrintLine(out, std::string(79, '*')) &&
         PrintLine(out, " #    FileName         Size     Date   Time") &&
         PrintLine(out, std::string(79, '-'));
}

// ---- Delete ----

struct DeleteDialog {
  Program& prog;
  const FileList& list;
  // Counts successful deletions only; skipped and failed files are left out, and the progress bar
  // grows by this number.
  int32_t deleted = 0;
  bool verify = false;
  // False while the opening question is shown. Together with verify it selects the layout:
  // question, one answer per file, or plain progress with a single Esc button.
  bool running = false;
  // Without verifying, the progress is drawn and Esc looked for once a frame at most.
  FramePacer pacer;
  // Set from the system time just before the first deletion, then passed to KeepClock at paced
  // steps, so the clock goes on during a long run.
  std::string lastTime;
};

// Has no label of its own because the wording changes between the question and the verifying run;
// DrawEnterButtonLabel writes it over the button.
const CommandButton kDeleteAllButton{338, 220, 543, 241, 10, 2, 2, nullptr, 345, 225, 10, 0, 0};
const CommandButton kVerifyButton{338, 241, 543, 261, 13, 5, 5, "Verify @ Before Delete", 347, 247, 13, 8, 1};
// Takes the same rectangle as the Verify button, which it replaces once files are being confirmed
// one by one.
const CommandButton kSkipButton{338, 241, 543, 261, 13, 5, 5, "Scip   Do Not Delete", 347, 247, 13, 8, 1};
const CommandButton kCancelButton{338, 261, 543, 281, 12, 4, 4, "Esc = Cancel Delete", 347, 268, 12, 8, 0};
// Spans the height of the three buttons above, from 220 to 281, since Esc is the only choice left
// when files are deleted without asking.
const CommandButton kRunningEscButton{338, 220, 543, 281, 12, 4, 12, "Esc", 350, 253, 12, 9, 0, 2};

void Text(Program& prog, const std::string& text, int16_t x, int16_t y, int16_t colour) {
  DrawFontText(prog, prog.settings.FontBufferSegment, prog.settings.FontBufferOffset, text, x, y, 8, 0,
               colour);
}

void Shadow(Program& prog, const std::string& text, int16_t x, int16_t y, int16_t dx) {
  DrawShadowText(prog, text, x, y, dx, 0, 1);
}

void DrawEnterButtonLabel(Program& prog, const CommandButton& button, const char* text, bool pressed) {
  DrawCommandButton(prog, button, pressed);
  int16_t x = 367;
  DrawLabel(prog, text, x, 227, 1, 10, 8, 0, pressed ? 1 : 0);
}

// Rebuilds the whole dialog from running and verify, so both must be set before the call. It also
// empties the progress bar, which is why DrawDeleteProgress follows when a run is under way.
void DrawDeleteDialog(DeleteDialog& d) {
  Program& prog = d.prog;
  auto& graphics = prog.pc.graphics();
  DrawPanel(prog, 80, 213, 550, 302, 15, 8, 7, 0, -1);
  graphics.Line(87, 281, 542, 281, 0);
  graphics.FilledBox(89, 283, 539, 293, 8);
  graphics.FilledBox(224, 221, 335, 279, 0);
  DrawStripedStrip(prog, 88, 221, 223, 279);
  if (d.running && !d.verify) {
    DrawCommandButton(prog, kRunningEscButton, false);
  } else {
    DrawEnterButtonLabel(prog, kDeleteAllButton, d.verify ? "= Delete This File" : "= Delete All Tagged",
                         false);
    DrawCommandButton(prog, d.verify ? kSkipButton : kVerifyButton, false);
    DrawCommandButton(prog, kCancelButton, false);
  }
  // The question shows totals that do not change, so they are written here. During a run only the
  // captions are drawn and DrawDeleteProgress fills in the values.
  if (!d.running) {
    Shadow(prog, "Total Tagged:", 96, 229, 10);
    Shadow(prog, "Bytes Tagged:", 96, 255, 10);
    Text(prog, std::to_string(d.list.taggedCount), 228, 230, 15);
    Text(prog, std::to_string(d.list.taggedBytes), 228, 255, 15);
    return;
  }
  Shadow(prog, " Total Tagged:", 99, 224, 9);
  Shadow(prog, "Total Deleted:", 99, 244, 9);
  Shadow(prog, d.verify ? "     Delete ?:" : " Now Deleting:", 99, 263, 9);
}

void DrawDeleteProgress(DeleteDialog& d, const std::string& name) {
  Program& prog = d.prog;
  prog.pc.graphics().FilledBox(224, 221, 335, 279, 0);
  Text(prog, std::to_string(d.list.taggedCount), 228, 224, 15);
  Text(prog, std::to_string(d.deleted), 228, 244, 15);
  Text(prog, name, 228, 263, 15);
  // Whole pixels per file, with zero tagged files kept out of the division. For 7 files the step
  // is 450 / 7 = 64, so 3 deletions end the bar at 64 * 3 + 89 = 281 and all 7 at 537. Above 450
  // files the step is 0 and the bar does not grow; the end of DeleteTaggedFiles fills it to 539.
  const int32_t step = d.list.taggedCount > 0 ? 450 / d.list.taggedCount : 0;
  if (d.deleted > 0)
    prog.pc.graphics().FilledBox(90, 285, static_cast<int16_t>(step * d.deleted + 89), 291, 13);
}

// Deletes one file; a failure is shown with its error text and the file is not counted.
void DeleteOne(DeleteDialog& d, const std::string& dir, const std::string& name) {
  Program& prog = d.prog;
  DeleteDosFile(prog, dir + name);
  if (DosErrorOccurred(prog) == 0) {
    ++d.deleted;
    return;
  }
  // The name is drawn before the error appears, because the paced run may still be showing an
  // earlier file. Afterwards the dialog and its progress are built again.
  DrawDeleteProgress(d, name);
  ShowErrorMessage(prog);
  DrawDeleteDialog(d);
  DrawDeleteProgress(d, name);
}

bool DeleteEscRequested(Program& prog) {
  if (!EscWaiting(prog, 338, 220, 543, 281)) return false;
  DrawCommandButton(prog, kRunningEscButton, true);
  WaitMouseRelease(prog);
  return true;
}

// ---- Attributes ----

struct AttributeMark {
  const char* label;
  // The DOS attribute bit of the mark; key is the letter that toggles it and y the top of its row.
  int16_t bit;
  int16_t y;
  int16_t key;
};
// The order is shared with the set array of EditAttributes: index i means the same attribute in
// both.
constexpr std::array<AttributeMark, 4> kAttributeMarks{{
    {"Read Only", 1, 209, 'R'},
    {"Hidden", 2, 230, 'H'},
    {"System", 4, 251, 'S'},
    {"Archive", 32, 272, 'A'},
}};

CommandButton OptionButton(const AttributeMark& mark) {
  return {270, mark.y,     365, static_cast<int16_t>(mark.y + 20), 15, 7,
          7,   mark.label, 276, static_cast<int16_t>(mark.y + 6),  15, 9,
          1};
}

// Draws the buttons released, so a call after a toggle both updates the stars and lifts the button
// just pressed.
void DrawMarks(Program& prog, const std::array<bool, 4>& set) {
  for (size_t i = 0; i < kAttributeMarks.size(); ++i) {
    const int16_t y = kAttributeMarks[i].y;
    DrawCommandButton(prog, OptionButton(kAttributeMarks[i]), false);
    DrawPanel(prog, 366, y, 386, static_cast<int16_t>(y + 20), 15, 8, 7, 7, -1);
    int16_t x = 372;
    DrawLabel(prog, set[i] ? "*" : " ", x, static_cast<int16_t>(y + 7), 1, 12, 9, 0, 0);
  }
}

const CommandButton kAttrEnter{387, 209, 452, 250, 10, 2, 2, "Enter", 397, 222, 10, 9, 0, 2};
const CommandButton kAttrEsc{387, 251, 452, 292, 12, 4, 4, "Esc", 404, 264, 12, 9, 0, 2};

// The message of the rename dialog at row 12, column 35.
void RenameMessage(Program& prog, const std::string& text) {
  // The texts shown here are at most 23 characters long; RenameFile clears and cuts to that width.
  PrintCellText(prog, text, 12, 35, 4, 7);
}

}  // namespace

// Moves to the listed drive and directory and returns where the program was, for
// BackFromListedDirectory. The old place has to be read before the first Exec changes it.
NotedPlace IntoListedDirectory(Program& prog, const std::string& path) {
  NotedPlace noted;
  noted.drive = std::string(1, static_cast<char>(ReadCurrentDrive(prog))) + ":";
  noted.directory = ReadCurrentDirectory(prog, noted.drive);
  auto& loader = prog.pc.loader();
  loader.Exec(path.substr(0, 2));
  // A bare "C:" stands for the root and becomes "CD\", while "C:\DOS" becomes "CD\DOS". The drive
  // is switched first because CD without a drive letter acts on the current drive.
  loader.Exec(path.size() > 2 ? "CD" + path.substr(2) : "CD\\");
  return noted;
}

void BackFromListedDirectory(Program& prog, const NotedPlace& noted) {
  auto& loader = prog.pc.loader();
  // Sends the drive that is current after the program ended to its root before leaving it; the
  // noted drive and directory are restored after that, in this order.
  loader.Exec("CD\\");
  loader.Exec(noted.drive);
  loader.Exec("CD" + noted.directory);
}

// Turns the first 12 columns into a usable name: "CONFIG  .SYS" becomes "CONFIG.SYS". The entry
// must lie between 1 and count, as element 0 is no file.
std::string EntryName(const FileList& list, int32_t entry) {
  std::string name = list.lines[entry].substr(0, 12);
  SqueezeFileName(name);
  return name;
}

// A tag takes precedence over the current entry, and with several tags the topmost wins. An empty
// list gives 0, which callers must test before using the result as an index.
int32_t ChosenEntry(const FileList& list, int32_t current) {
  for (int32_t i = 1; i <= list.count; ++i) {
    if (list.tags[i] == "*") return i;
  }
  return list.count > 0 ? current : 0;
}

void EditVolumeLabel(Program& prog, const std::string& dir, std::string& label) {
  HideMouseCursor(prog);
  WaitMouseRelease(prog);
  DrawInputPanel(prog, "Edit New Volume Label");
  DrawSunkenBox(prog, 140, 174, 235, 194);
  std::string text = label;
  int16_t key = 0;
  // Leaving the field without accepting it returns before anything is written to the disk. The 11
  // characters are the limit of a DOS volume label.
  if (!EditPanelField(prog, kFileInputPanel, text, 12, 19, 11, 11, key)) return;
  WriteVolumeLabel(prog, dir.substr(0, 1), text);
}

void EditAttributes(Program& prog, FileList& list, int32_t current, const std::string& dir) {
  const int32_t entry = ChosenEntry(list, current);
  if (entry == 0) return;
  const std::string name = EntryName(list, entry);
  // A file another program has removed or renamed since the list was read: say so.
  const int16_t attributes = ReadFileAttributes(prog, dir + name);
  // A negative value means the attributes could not be read, so it must be caught before the bit
  // tests below, where it would look like set marks.
  if (attributes < 0) {
    ShowErrorMessage(prog);
    return;
  }
  std::array<bool, 4> set{};
  for (size_t i = 0; i < set.size(); ++i) set[i] = (attributes & kAttributeMarks[i].bit) != 0;

  DrawPanel(prog, 80, 202, 459, 299, 15, 8, 7, 0, -1);
  DrawStripedStrip(prog, 88, 210, 267, 264);
  prog.pc.graphics().FilledBox(88, 265, 267, 290, prog.settings.Tint);
  int16_t x = 102, y = 215;
  DrawShadowText(prog, "Edit Attributes", x, y, 10, 0, 2);
  x = 113, y = 246;
  DrawShadowText(prog, "Selected File", x, y, 9, 0, 1);
  x = 113;
  DrawLabel(prog, name, x, 275, 1, 12, 9, 0, 0);
  DrawCommandButton(prog, kAttrEnter, false);
  DrawCommandButton(prog, kAttrEsc, false);
  DrawMarks(prog, set);
  ShowMouseCursor(prog);

  // The areas are given as the inside of a button widened by one pixel, so they equal the drawn
  // rectangles: 271 - 1 to 364 + 1 is 270 to 365.
  const AnswerArea answers[] = {
      {271 - 1, 210 - 1, 364 + 1, 228 + 1, 'R'},    {271 - 1, 231 - 1, 364 + 1, 249 + 1, 'H'},
      {271 - 1, 252 - 1, 364 + 1, 270 + 1, 'S'},    {271 - 1, 273 - 1, 364 + 1, 291 + 1, 'A'},
      {388 - 1, 210 - 1, 451 + 1, 249 + 1, kEnter}, {388 - 1, 252 - 1, 451 + 1, 291 + 1, kEsc},
  };
  // Letters and clicks change only the set array; the file is touched once, on Enter, so Esc drops
  // the changes without having to undo them.
  while (true) {
    bool clicked = false;
    const int16_t key = AwaitAnswer(prog, answers, clicked);
    if (key == kEnter || key == kEsc) {
      DrawCommandButton(prog, key == kEnter ? kAttrEnter : kAttrEsc, true);
      ReleaseAnswerClick(prog, clicked);
      if (key == kEsc) return;
      // Built up from zero out of the four marks: Read Only and Archive together give 1 + 32 = 33.
      int16_t value = 0;
      for (size_t i = 0; i < set.size(); ++i)
        value = static_cast<int16_t>(value + (set[i] ? kAttributeMarks[i].bit : 0));
      WriteFileAttributes(prog, dir + name, value);
      return;
    }
    for (size_t i = 0; i < kAttributeMarks.size(); ++i) {
      if (kAttributeMarks[i].key != key) continue;
      set[i] = !set[i];
      DrawCommandButton(prog, OptionButton(kAttributeMarks[i]), true);
      ReleaseAnswerClick(prog, clicked);
      DrawMarks(prog, set);
    }
  }
}

void PrintTaggedList(Program& prog, FileList& list, const std::string& dir) {
  int16_t printer = 1, pageLength = 66;
  ReadPrinterSettings(prog, printer, pageLength);
  bool shown = false;
  if (!AwaitPrinter(prog, printer, shown)) return;
  ShowPrinting(prog);
  PrinterOutput out(prog);
  if (!OpenPrinter(out, printer)) return;
  // These three blank lines count as the top margin of the first page; on later pages the margin
  // is part of the nine lines printed at a page break.
  for (int i = 0; i < 3; ++i) PrintLine(out, "");
  PrintListHeader(out, dir, "");
  int32_t number = 0, lineCount = 0, page = 1;
  for (int32_t i = 1; i <= list.count; ++i) {
    // Tested for untagged entries too, so Esc is noticed even across a long stretch without
    // printing.
    if (PrintEscRequested(prog)) return;
    if (list.tags[i] != "*") continue;
    // Every tagged entry is printed: a printer that is not ready is waited for.
    if (!AwaitPrinter(prog, printer, shown)) return;
    if (shown) ShowPrinting(prog);
    ++number;
    // The entry that reaches the limit opens the new page and counts as its first line. With 66
    // lines the limit is 51, so a page holds 50 entries: 50 + 2 footer lines + 9 blanks + 5 header
    // lines = 66. Changing one of these counts shifts the later pages against the paper.
    if (++lineCount == pageLength - 15) {
      PrintLine(out, std::string(79, '-'));
      PrintLine(out, PadToColumn("", 48) + "Page:" + PrintedNumber(page));
      lineCount = 1;
      ++page;
      for (int k = 0; k < 9; ++k) PrintLine(out, "");
      PrintListHeader(out, dir, "    Continued.");
    }
    PrintLine(out, PadToColumn(PrintedNumber(number), 7) + list.lines[i]);
  }
  PrintLine(out, std::string(79, '-'));
  PrintLine(out, PadToColumn(PadToColumn(PadToColumn(" Total Files:" + PrintedNumber(number), 22) +
                                             "Total Bytes:" + PrintedNumber(list.taggedBytes),
                                         48) +
                                 "Page:" + PrintedNumber(page),
                             59) +
                     "tolvaren ORBA " + prog.settings.VersionText);
  // Fills up the last page so the paper stops at a page boundary. With 66 lines and 20 entries on
  // a single page, 36 blanks follow: 3 + 5 + 20 + 2 + 36 = 66.
  for (int32_t k = lineCount; k <= pageLength - 11; ++k) PrintLine(out, "");
}

// Looks for a tag itself instead of calling ChosenEntry, because the current entry must not be
// used here: without a tag the editor is started with the directory alone.
void EditTaggedFile(Program& prog, FileList& list, const std::string& dir) {
  int32_t entry = 0;
  for (int32_t i = 1; i <= list.count && entry == 0; ++i) {
    if (list.tags[i] == "*") entry = i;
  }
  const std::string file = entry == 0 ? dir : dir + EntryName(list, entry);
  if (entry != 0 && IsProgramFile(file)) {
    ShowCommandMessage(prog, "Cannot Edit: .COM, or .EXE files !!", 105, 12);
    return;
  }
  prog.pc.loader().Exec("ORBA07 " + file);
  // The editor has had the screen in the meantime, so the font and the title frame are set up
  // again.
  LoadFont(prog, prog.settings.FontNumber);
  DrawTitleFrame(prog, prog.settings.VersionText);
}

void ViewTaggedFile(Program& prog, FileList& list, int32_t current, const std::string& dir) {
  const int32_t entry = ChosenEntry(list, current);
  if (entry == 0) return;
  const std::string name = EntryName(list, entry);
  if (IsProgramFile(name)) {
    ShowCommandMessage(prog, "Cannot View: .COM, or .EXE files !!", 105, 12);
    return;
  }
  // The viewer runs on the text screen, so the switch comes after the checks that can still refuse
  // with a graphics message, and is undone once the viewer ends.
  ToTextScreen(prog);
  prog.pc.loader().Exec("ORBA09 " + dir + name);
  ReturnToGraphics(prog);
}

void StartProgram(Program& prog, FileList& list, int32_t current, const std::string& path) {
  const int32_t entry = ChosenEntry(list, current);
  if (entry == 0) return;
  const std::string name = EntryName(list, entry);
  // The dot is tested separately because EndsWith looks at the last letters only: a file called
  // RUNBAT would pass as a batch file.
  if (name.find('.') == std::string::npos ||
      !(EndsWith(name, "EXE") || EndsWith(name, "COM") || EndsWith(name, "BAT"))) {
    ShowCommandMessage(prog, "Only: .BAT, .COM, or .EXE files !!", 115, 12);
    return;
  }
  DrawInputPanel(prog, "Enter Command Parameters");
  DrawSunkenBox(prog, 140, 174, 488, 194);
  // The whole name runs, with its extension: TOOL could start TOOL.COM in place of TOOL.BAT.
  PrintCellText(prog, name, 12, 19, 0, 7);
  std::string text;
  int16_t key = 0;
  // The field begins one blank after the name: TOOL.BAT fills columns 19 to 26, so typing starts
  // at 8 + 20 = 28. Leaving the field here returns before screen or directory has changed.
  if (!EditPanelField(prog, kFileInputPanel, text, 12, static_cast<int16_t>(name.size() + 20), 30, 80, key))
    return;
  const std::string parameters = TrimBothEnds(text);
  ToTextScreen(prog);
  // The program is started by name alone and may open files relative to its own directory, so the
  // listed directory must be current first. The old place is restored before the graphics screen
  // returns.
  const NotedPlace noted = IntoListedDirectory(prog, path);
  prog.pc.loader().Exec(name + " " + parameters);
  BackFromListedDirectory(prog, noted);
  ReturnToGraphics(prog);
}

void RenameFile(Program& prog, FileList& list, int32_t current, const std::string& dir) {
  const int32_t entry = ChosenEntry(list, current);
  if (entry == 0) return;
  DrawInputPanel(prog, "Edit Existing Name");
  DrawSunkenBox(prog, 140, 174, 243, 194);
  const std::string oldName = EntryName(list, entry);
  // A refused or failed name goes round again, and the field then starts from the old name, not
  // from the rejected text.
  while (true) {
    std::string text = oldName;
    int16_t key = 0;
    if (!EditPanelField(prog, kFileInputPanel, text, 12, 19, 12, 12, key)) return;
    std::string newName = TrimBothEnds(text);
    UppercaseInPlace(newName);
    // An empty or unchanged name ends the dialog quietly; without this test the unchanged name
    // would be refused as an existing file.
    if (newName.empty() || newName == oldName) return;
    const char* refusal = nullptr;
    // The form of the name is checked before the disk is asked, so CheckFileExists only gets a
    // plain valid name joined to dir.
    if (HoldsPath(newName) || ValidateFileName(newName) == 0) {
      refusal = "Not A Valid Filename !!";
    } else if (CheckFileExists(prog, dir + newName) != 0) {
      refusal = "File Allready Exists !!";
    }
    if (refusal) {
      RenameMessage(prog, refusal);
      DrawCommandButton(prog, kFileInputPanel.enter, false);
      continue;
    }
    // Wipes an earlier refusal, 23 characters wide like both texts above, so it does not remain
    // beside a name that was accepted.
    RenameMessage(prog, std::string(23, ' '));
    RenameDosFile(prog, dir + oldName, dir + newName);
    if (DosErrorOccurred(prog) != 0) {
      RenameMessage(prog, LastErrorText(prog).substr(0, 23));
      DrawCommandButton(prog, kFileInputPanel.enter, false);
      continue;
    }
    // Padding to 12 keeps the size, date and time in their columns, which other code cuts out by
    // position.
    newName.resize(12, ' ');
    list.lines[entry] = newName + list.lines[entry].substr(12);
    return;
  }
}

void DeleteTaggedFiles(Program& prog, FileList& list, const std::string& dir) {
  DeleteDialog d{prog, list};
  DrawDeleteDialog(d);
  ShowMouseCursor(prog);
  const AnswerArea choices[] = {
      {338, 220, 543, 240, kEnter},
      {338, 241, 543, 261, 'V'},
      {338, 261, 543, 281, kEsc},
  };
  bool clicked = false;
  const int16_t choice = AwaitAnswer(prog, choices, clicked);
  if (choice == kEsc) {
    DrawCommandButton(prog, kCancelButton, true);
    ReleaseAnswerClick(prog, clicked);
    return;
  }
  if (choice == kEnter) {
    DrawEnterButtonLabel(prog, kDeleteAllButton, "= Delete All Tagged", true);
  } else {
    DrawCommandButton(prog, kVerifyButton, true);
  }
  ReleaseAnswerClick(prog, clicked);
  // Set before the dialog is drawn again, since these two flags decide which buttons and captions
  // appear.
  d.verify = choice == 'V';
  d.running = true;
  DrawDeleteDialog(d);
  // The same three rectangles as in the question, but the middle one now answers 'S' for skip, in
  // step with the button drawn there.
  const AnswerArea answers[] = {
      {338, 220, 543, 240, kEnter},
      {338, 241, 543, 261, 'S'},
      {338, 261, 543, 281, kEsc},
  };
  d.lastTime = SystemTimeText(prog);
  std::string name;
  for (int32_t i = 1; i <= list.count; ++i) {
    if (list.tags[i] != "*") continue;
    name = EntryName(list, i);
    if (!d.verify) {
      DeleteOne(d, dir, name);
      // The next file follows at once unless a frame is due, so drawing, clock and Esc do not slow
      // down a run over many small files.
      if (!d.pacer.Due()) continue;
      DrawDeleteProgress(d, name);
      KeepClock(prog, d.lastTime);
      // Stops the run where it is; files deleted up to this point stay deleted.
      if (DeleteEscRequested(prog)) return;
      continue;
    }
    // The name has to be on screen before the question is answered, so this is drawn without
    // pacing.
    DrawDeleteProgress(d, name);
    const int16_t answer = AwaitAnswer(prog, answers, clicked);
    if (answer == kEsc) {
      DrawCommandButton(prog, kCancelButton, true);
      ReleaseAnswerClick(prog, clicked);
      return;
    }
    if (answer == 'S') {
      DrawCommandButton(prog, kSkipButton, true);
      ReleaseAnswerClick(prog, clicked);
      // Released again because the same button serves the next file and the dialog is not rebuilt
      // in between.
      DrawCommandButton(prog, kSkipButton, false);
      continue;
    }
    DrawEnterButtonLabel(prog, kDeleteAllButton, "= Delete This File", true);
    ReleaseAnswerClick(prog, clicked);
    DeleteOne(d, dir, name);
    DrawDeleteProgress(d, name);
    DrawEnterButtonLabel(prog, kDeleteAllButton, "= Delete This File", false);
  }
  if (!d.verify) {
    // The pacer may have passed over the last files, so the final name and count are drawn once
    // more.
    DrawDeleteProgress(d, name);
    // An Esc typed during the last file is taken here, as the test after every file would take it.
    if (DeleteEscRequested(prog)) return;
  }
  // Only the row of the deleted count is renewed, and the bar is filled to its full width,
  // covering what rounding, skipped files or failures left open.
  prog.pc.graphics().FilledBox(224, 238, 335, 259, 0);
  prog.pc.graphics().FilledBox(90, 285, 539, 291, 13);
  Text(prog, std::to_string(d.deleted), 228, 244, 15);
}
