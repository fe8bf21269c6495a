// The command menu behind F1: tab width and margin, printing, clearing, line and block commands handed
// to the editor, and running the text as a batch file.
#include <string>

#include "batchedit/batch_editor.h"
#include "common/blitter.h"
#include "common/devices.h"
#include "common/disk_routines.h"
#include "common/dos_services.h"
#include "common/drawboxf.h"
#include "common/drawvga.h"
#include "common/font.h"
#include "common/frame.h"
#include "common/key_input.h"
#include "common/line_forms.h"
#include "common/scrollin.h"
#include "editor/edit_devices.h"
#include "editor/port_print.h"
#include "editor/yes_no_box.h"
#include "machine/bios/video_bios.h"
#include "machine/pc.h"

namespace {

constexpr int16_t kF10 = -68;
// May end a line of the text in the editor; RunBatchFile takes it off so that it does not reach
// the batch file.
constexpr char kParagraphMark = '\xFF';

enum class Needs { kNothing, kMarkedBlock, kClipboard };

struct MenuItem {
  char letter;
  const char* text;     // as drawn in the menu
  const char* pressed;  // after the letter and ">-" when chosen; the tab and margin add their value
  Needs needs;
};

// The order matters: DrawChosen finds an item as letter - 'A', so the letters must run on from A
// without a gap. The pressed texts of A and B stop at the open bracket, which DrawChosen fills and
// closes.
const MenuItem kItems[] = {
    {'A', "Tab      (   )", "Tab      (", Needs::kNothing},
    {'B', "Margin   (   )", "Margin   (", Needs::kNothing},
    {'C', "Print     File", "Print     File", Needs::kNothing},
    {'D', "Clear   Editor", "Clear   Editor", Needs::kNothing},
    {'E', "Delete    Line", "Delete    Line", Needs::kNothing},
    {'F', "Insert    Line", "Insert    Line", Needs::kNothing},
    {'G', "Copy     Block", "Copy     Block", Needs::kMarkedBlock},
    {'H', "Delete   Block", "Delete   Block", Needs::kMarkedBlock},
    {'I', "Paste   Buffer", "Paste   Buffer", Needs::kClipboard},
    {'J', "Print   Buffer", "Print   Buffer", Needs::kClipboard},
};

// A starts at y 111, B at 129 and J at 273. DrawMenu, AwaitChoice and DrawChosen share this, so
// the click areas follow the drawing.
int16_t ItemTop(size_t i) {
  return static_cast<int16_t>(111 + 18 * i);
}

// Decides both the colour of an item in DrawMenu and whether AwaitChoice accepts it, so the two
// cannot disagree.
bool Available(const BatchEditor& b, const MenuItem& item) {
  switch (item.needs) {
    case Needs::kMarkedBlock:
      return b.state.BlockMarked != 0;
    case Needs::kClipboard:
      return b.state.ClipboardFull != 0;
    default:
      return true;
  }
}

// A stored margin of 0 is shown as 255; ChangeMargin turns 255 back into 0.
std::string MarginText(const BatchEditor& b) {
  return b.state.Margin == 0 ? "255" : std::to_string(b.state.Margin);
}

// A whole number of up to four digits with an optional "-"; false for anything else (a cleared field).
bool ParseNumber(const std::string& text, int& value) {
  // Index of the first digit: "-12" starts at 1 and gives -12, while "-" alone and an empty text
  // have no digit and fail below. On failure value may already be changed, so callers must not use
  // it then.
  const size_t first = !text.empty() && text[0] == '-' ? 1 : 0;
  if (text.size() == first || text.size() > first + 4) return false;
  value = 0;
  for (size_t i = first; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  if (first == 1) value = -value;
  return true;
}

void DrawMenu(BatchEditor& b) {
  Program& prog = b.prog;
  DrawPanel(prog, 338, 45, 520, 297, 15, 8, 7, 0, -1);
  DrawStripedStrip(prog, 346, 53, 511, 83);
  int16_t x = 366, y = 55;
  DrawShadowText(prog, "Command MENU", x, y, 11, 0, 2);
  DrawPanel(prog, 345, 85, 391, 110, 12, 8, 4, 4, -1);
  x = 354;
  DrawLabel(prog, "Esc", x, 93, 1, 12, 9, 0, 0);
  DrawPanel(prog, 392, 85, 512, 110, 15, 8, 7, 7, -1);
  x = 399;
  DrawLabel(prog, "F10=Run Batch", x, 93, 1, 15, 8, 0, 0);
  for (size_t i = 0; i < std::size(kItems); ++i) {
    const int16_t top = ItemTop(i);
    DrawBevelBar(prog, 345, top, 512, static_cast<int16_t>(top + 17), 0, 15, 8, 7);
    x = 349;
    DrawLabel(prog, std::string(1, kItems[i].letter) + ">-", x, static_cast<int16_t>(top + 4), 1, 9, 9, 0, 0);
    x = 381;
    DrawLabel(prog, kItems[i].text, x, static_cast<int16_t>(top + 4), 1, Available(b, kItems[i]) ? 15 : 8, 9,
              0, 0);
  }
  // The two values go into the blanks between the brackets of A and B: y 115 and 133 are ItemTop +
  // 4. Three characters fit, as in " 12" or "255".
  x = 463;
  y = 115;
  DrawRom8Text(prog, " " + std::to_string(b.state.TabSize), x, y, 9, 0, 4);
  x = 463;
  y = 133;
  DrawRom8Text(prog, MarginText(b), x, y, 9, 0, 4);
}

// The choice: an item's letter, Esc or F10; unavailable items and other keys are ignored.
int16_t AwaitChoice(BatchEditor& b) {
  Program& prog = b.prog;
  while (true) {
    // This read does not wait, so the loop watches keyboard and mouse together. A click becomes
    // the key of what it hit and replaces a key read in the same turn.
    int16_t key = UpperCaseKey(ReadKeyNoWait(prog));
    int16_t x = 0, y = 0, buttons = 0;
    ReadMouseState(prog, x, y, buttons);
    if ((buttons & 1) != 0 && y >= 86 && y <= 109) {
      if (x > 345 && x < 391) key = key_code::kEsc;
      if (x > 392 && x < 512) key = kF10;
    }
    for (size_t i = 0; i < std::size(kItems); ++i) {
      const int16_t top = ItemTop(i);
      // The bounds leave one row between items: A takes y 112 to 128 and B 130 to 146, so a click
      // hits one item at most.
      if ((buttons & 1) != 0 && x > 345 && x < 512 && y >= top + 1 && y <= top + 17) key = kItems[i].letter;
    }
    if (key == key_code::kEsc || key == kF10) return key;
    // The letter of an unavailable item, typed or clicked, falls through here and the loop goes
    // on.
    for (const MenuItem& item : kItems) {
      if (key == item.letter && Available(b, item)) return key;
    }
  }
}

void DrawChosen(BatchEditor& b, int16_t choice) {
  Program& prog = b.prog;
  HideMouseCursor(prog);
  int16_t x = 0;
  if (choice == key_code::kEsc) {
    DrawPanel(prog, 345, 85, 391, 110, 8, 12, 4, 4, -1);
    x = 354;
    DrawLabel(prog, "Esc", x, 93, 1, 12, 9, 0, 1);
    return;
  }
  if (choice == kF10) {
    DrawPanel(prog, 392, 85, 512, 110, 8, 15, 7, 7, -1);
    x = 399;
    DrawLabel(prog, "F10=Run Batch", x, 93, 1, 15, 8, 0, 1);
    return;
  }
  const size_t i = static_cast<size_t>(choice - 'A');
  std::string text = std::string(1, kItems[i].letter) + ">-" + kItems[i].pressed;
  if (choice == 'A') text += std::to_string(b.state.TabSize) + ")";
  if (choice == 'B') text += MarginText(b) + ")";
  const int16_t top = ItemTop(i);
  DrawBevelBar(prog, 345, static_cast<int16_t>(top - 1), 512, static_cast<int16_t>(top + 18), 0, 8, 15, 7);
  x = 350;
  DrawLabel(prog, text, x, static_cast<int16_t>(top + 4), 1, 15, 9, 0, 1);
}

// The number dialog of the tab width (two characters) and the margin (three, under a note on batch
// files): value is edited until Enter.
void AskNumber(BatchEditor& b, std::string& value, bool margin) {
  // value is changed in place and the caller checks it. Esc does not cancel: only Enter or a click
  // on the Enter button ends the loop.
  Program& prog = b.prog;
  HideMouseCursor(prog);
  int16_t x = 0, y = 0;
  if (margin) {
    DrawPanel(prog, 140, 75, 418, 225, 15, 8, 7, 0, -1);
    prog.pc.graphics().Line(146, 182, 410, 182, 0);
    DrawStripedStrip(prog, 148, 83, 409, 180);
    x = 158;
    y = 86;
    DrawShadowText(prog, "NOTE !", x, y, 11, 0, 2);
    const char* note[] = {"When working with batch  (.BAT)", "or system (.SYS) files,  margin",
                          "must be set at 0 or 255."};
    for (int i = 0; i < 3; ++i) {
      x = 156;
      y = static_cast<int16_t>(115 + 20 * i);
      DrawShadowText(prog, note[i], x, y, 8, 0, 1);
    }
  } else {
    DrawPanel(prog, 140, 176, 418, 225, 15, 8, 7, 0, -1);
  }
  DrawPanel(prog, 353, 182, 411, 218, 10, 8, 2, 2, -1);
  x = 362;
  DrawLabel(prog, "Enter", x, 196, 1, 10, 8, 0, 0);
  x = margin ? 160 : 182;
  DrawLabel(prog, margin ? "Enter New Margin:" : "Enter New Tab:", x, 196, 1, 15, 8, 0, 0);
  DrawSunkenBox(prog, 301, 190, margin ? 330 : 322, 210);
  const int16_t width = margin ? 3 : 2;
  int16_t key = 0;
  while (key != key_code::kEnter) {
    int16_t offset = 1, column = 39, foreground = 1, background = 7;
    EditField(prog, value, offset, width, width, field_filter::kDigits, key, 13, column, foreground,
              background, 0, 7);
    // ParseNumber rejects blanks, so they go before the caller sees the value.
    value = TrimBothEnds(value);
    if (key == key_code::kClickOutside) {
      int16_t mx = 0, my = 0, buttons = 0;
      ReadMouseState(prog, mx, my, buttons);
      // Of the clicks outside the field, one on the button, x 354 to 410 and y 183 to 217, counts
      // as Enter; after others the field is edited again.
      if (mx > 353 && mx <= 410 && my > 182 && my < 218) key = key_code::kEnter;
    }
  }
  DrawPanel(prog, 353, 182, 411, 218, 8, 10, 2, 2, -1);
  x = 362;
  DrawLabel(prog, "Enter", x, 196, 1, 10, 8, 0, 1);
  ShowMouseCursor(prog);
}

// Writes value to the home directory's file name; a failure is shown for the message time.
void StoreSetting(BatchEditor& b, const std::string& name, int value) {
  TextWriter writer;
  QuotedLine(writer, {static_cast<int32_t>(value)});
  if (SaveTextFile(b.prog, b.prog.HomeDirectory + name, writer) != 0) return;
  std::string text = "Cannot write " + name + " !!";
  GetErrorText(b.prog, text);
  ShowBatchEditorMessage(b, text);
  WaitTicks(b.prog, kMessageTicks);
}

void ChangeTab(BatchEditor& b) {
  std::string value = std::to_string(b.state.TabSize);
  AskNumber(b, value, false);
  int tab = 0;
  // Accepts 1 to 39; an empty field or another number leaves the tab as it was. The new width is
  // set before it is stored, so it holds for this run even when TAB.DAT cannot be written.
  if (!ParseNumber(value, tab) || tab <= 0 || tab >= 40) return;
  b.state.TabSize = static_cast<int16_t>(tab);
  StoreSetting(b, "TAB.DAT", tab);
}

void ChangeMargin(BatchEditor& b) {
  std::string value = MarginText(b);
  AskNumber(b, value, true);
  int margin = 0;
  if (!ParseNumber(value, margin) || margin < 0 || margin > 255) return;
  // 255 and 0 mean the same margin and are kept as 0: an entered 255 goes to state and MARGIN.DAT
  // as 0, and MarginText shows 255 again.
  if (margin == 255) margin = 0;
  b.state.Margin = static_cast<int16_t>(margin);
  StoreSetting(b, "MARGIN.DAT", margin);
}

void ShowPrinterNotReady(BatchEditor& b) {
  ShowBatchEditorMessage(b, "Printer is not ready. Please correct !");
  WaitTicks(b.prog, 60);
}

// Lines 1 .. LineCount on LPT1, each with CR LF; Esc stops, and so does the first character the printer
// does not take.
void PrintFile(BatchEditor& b) {
  Program& prog = b.prog;
  if (CheckPrinterReady(prog, 1) == 0) {
    ShowPrinterNotReady(b);
    return;
  }
  ShowBatchEditorMessage(b, "Printing " + TrimBothEnds(b.fileName) + ".  Please Wait !!");
  // Element 0 is not used, and kMaxLines bounds the loop if LineCount is larger. Esc is looked for
  // once per line, so it takes effect between lines.
  for (int16_t i = 1; i <= b.state.LineCount && i <= kMaxLines; ++i) {
    if (ReadKeyNoWait(prog) == key_code::kEsc) return;
    int16_t result = 0;
    PrintTextToPort(prog, 1, b.lines[static_cast<size_t>(i)] + "\r\n", result);
    if (result != -1) {
      ShowPrinterNotReady(b);
      return;
    }
  }
}

// Empties the editor, after offering to save a changed text; a save that fails keeps the text.
void ClearEditor(BatchEditor& b) {
  if (b.state.Modified != 0) {
    std::string answer;
    AskSaveChanges(b.prog, kJoinedButtonsBox, "Save Changes ?", 11, answer);
    if (answer == "Y") {
      // The dialog edits b.fileName itself, so the new name stays even when the save fails. An
      // empty name counts as a failed save; any answer but "Y" clears without saving.
      AskSaveAsName(b, b.fileName);
      if (b.fileName.empty() || !SaveTextFile(b, b.fileName)) return;
    }
  }
  ClearLines(b);
  b.state.Modified = 0;
}

void HandKey(BatchEditor& b, const std::string& key) {
  // Keys still waiting would reach the editor before this one, so they are dropped. The editor
  // reads the key after the menu has closed.
  ClearKeyboardBuffer(b.prog);
  StuffKeyboardBuffer(b.prog, key);
}

// The text as BATCHDOS.BAT in the home directory, run on the text screen, then deleted. A batch file
// that cannot be written runs nothing.
void RunBatchFile(BatchEditor& b) {
  Program& prog = b.prog;
  const std::string path = prog.HomeDirectory + "BATCHDOS.BAT";
  TextWriter writer;
  for (int16_t i = 1; i <= b.state.LineCount && i <= kMaxLines; ++i) {
    std::string line = b.lines[static_cast<size_t>(i)];
    if (!line.empty() && line.back() == kParagraphMark) line.pop_back();
    PlainLine(writer, line);
  }
  if (SaveTextFile(prog, path, writer) == 0) {
    std::string text = "Cannot write BATCHDOS.BAT !!";
    GetErrorText(prog, text);
    ShowBatchEditorMessage(b, text);
    WaitTicks(prog, kMessageTicks);
    return;
  }
  prog.pc.video().SetMode(machine::video_mode::kText);
  prog.pc.loader().Exec(path);
  DeleteDosFile(prog, path);
  // The batch file may have changed the drive or directory, so the editor takes over the place
  // where it ended.
  TakeCurrentPlace(b);
  prog.pc.video().SetMode(machine::video_mode::kGraphics);
  int16_t present = 0;
  ResetMouse(prog, present);
  SetMouseTextCursor(prog, -2, -2);
}

// An item works in one of three ways: at once (A to D, F10), through a key put into the keyboard
// buffer (E, F, G, J), or through a request of -1 in state for the editor (H, I). Esc ends in the
// default case and changes nothing.
void Act(BatchEditor& b, int16_t choice) {
  switch (choice) {
    case 'A':
      return ChangeTab(b);
    case 'B':
      return ChangeMargin(b);
    case 'C':
      return PrintFile(b);
    case 'D':
      return ClearEditor(b);
    case 'E':
      return HandKey(b, std::string(1, '\x19'));
    case 'F':
      return HandKey(b, std::string(1, '\x0E'));
    case 'G':
      // Built from a list of characters because a string literal that starts with a zero byte
      // would come out empty.
      return HandKey(b, std::string{'\0', 61});
    case 'H':
      b.state.DeleteBlockRequest = -1;
      return;
    case 'I':
      b.state.PasteRequest = -1;
      return;
    case 'J':
      return HandKey(b, std::string{'\0', 62});
    case kF10:
      RunBatchFile(b);
      b.batchRun = true;
      return;
    default:
      return;
  }
}

void RunCommandMenu(BatchEditor& b) {
  Program& prog = b.prog;
  LoadFont(prog, prog.settings.FontNumber);
  // Cleared for each opening, or a batch run from an earlier menu would make OpenCommandMenu leave
  // early.
  b.batchRun = false;
  HideMouseCursor(prog);
  DrawMenu(b);
  ShowMouseCursor(prog);
  const int16_t choice = AwaitChoice(b);
  DrawChosen(b, choice);
  Act(b, choice);
  LoadFont(prog, prog.settings.FontNumber);
}

}  // namespace

// Draws the F1 button pressed while the menu works and released afterwards. After F10 it returns
// early with mode unchanged, and batchRun tells the caller to redraw.
void OpenCommandMenu(BatchEditor& b, int16_t& mode) {
  Program& prog = b.prog;
  HideMouseCursor(prog);
  LoadFont(prog, prog.settings.FontNumber);
  DrawF1Button(prog, true);
  ShowMouseCursor(prog);
  RunCommandMenu(b);
  LoadFont(prog, prog.settings.FontNumber);
  if (b.batchRun) return;
  HideMouseCursor(prog);
  DrawPlaceAndName(b);
  // Waits so that the click which chose an item is not taken for a new one by the edit loop.
  WaitMouseRelease(prog);
  mode = 2;
  DrawF1Button(prog, false);
  int16_t present = 0;
  ResetMouse(prog, present);
  SetMouseTextCursor(prog, -2, -2);
  ShowMouseCursor(prog);
}
