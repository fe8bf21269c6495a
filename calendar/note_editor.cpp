// The note editor: one note in the text editor's window under a bar of eight function-key buttons.
#include <string>

#include "calendar/calendar.h"
#include "calendar/dates.h"
#include "calendar/notes.h"
#include "common/colours.h"
#include "common/config_file.h"
#include "common/devices.h"
#include "common/disk_routines.h"
#include "common/dos_services.h"
#include "common/drawboxf.h"
#include "common/drawvga.h"
#include "common/font.h"
#include "common/frame.h"
#include "common/line_forms.h"
#include "common/scrollin.h"
#include "editor/clipboard_print.h"
#include "editor/edit_devices.h"
#include "editor/page_print.h"
#include "editor/yes_no_box.h"
#include "machine/pc.h"

using namespace colour;

namespace {

// Dial strips this byte from the end of the text the editor kept for dialling.
constexpr char kParagraphMark = '\xFF';
// A function key is two characters, a zero byte and its scan code; Esc is a single character.
// EditText reports keys in this form and StuffKeyboardBuffer is given the same strings.
const std::string kF1{'\0', 59}, kF2{'\0', 60}, kF3{'\0', 61}, kF4{'\0', 62}, kF5{'\0', 63}, kF6{'\0', 64},
    kF7{'\0', 65}, kF8{'\0', 66}, kF9{'\0', 67}, kF10{'\0', 68}, kEsc{"\x1B"};

struct BarButton {
  Rectangle panel;
  int16_t light, fill, labelX, dx;
  const char* label;
  const std::string& key;
};
// One table drives the drawing, the lookup by key and the editor's hot zones, so moving a button
// here moves its click area too. Act still draws the pressed Esc button with its own coordinates,
// which must be changed along with the first row.
const BarButton kBar[] = {
    {{1, 1, 44, 30}, kLightRed, kRed, 10, 9, "Esc", kEsc},
    {{46, 1, 112, 30}, kWhite, kLightGrey, 51, 8, "F1=Save", kF1},
    {{113, 1, 188, 30}, kWhite, kLightGrey, 118, 8, "F2=Clear", kF2},
    {{189, 1, 271, 30}, kWhite, kLightGrey, 194, 8, "F3=Delete", kF3},
    {{272, 1, 339, 30}, kLightCyan, kCyan, 277, 8, "F4=Copy", kF4},
    {{340, 1, 414, 30}, kLightCyan, kCyan, 345, 8, "F5=Paste", kF5},
    {{415, 1, 489, 30}, kLightCyan, kCyan, 420, 8, "F6=Print", kF6},
    {{490, 1, 555, 30}, kLightMagenta, kMagenta, 495, 8, "F7=Dial", kF7},
};

// A key without a button, such as F8, gets the Esc button.
const BarButton& Button(const std::string& key) {
  for (const BarButton& button : kBar) {
    if (button.key == key) return button;
  }
  return kBar[0];
}

void DrawButton(Program& prog, const BarButton& b, bool pressed) {
  DrawPanel(prog, b.panel.x1, b.panel.y1, b.panel.x2, b.panel.y2, pressed ? kDarkGrey : b.light,
            pressed ? b.light : kDarkGrey, b.fill, b.fill, -1);
  int16_t x = b.labelX;
  DrawLabel(prog, b.label, x, 13, 1, b.light, b.dx, 0, pressed ? 1 : 0);
}

// Leaves the button drawn pressed; the caller draws it raised again when its work is done.
void Press(Program& prog, const BarButton& b) {
  DrawButton(prog, b, true);
  WaitMouseRelease(prog);
}

void DrawNoteScreen(Program& prog, const std::string& kindLabel) {
  prog.pc.graphics().FilledBox(1, 1, 639, 479, kBlue);
  for (const BarButton& button : kBar) DrawButton(prog, button, false);
  DrawBevelBar(prog, 557, 1, 639, 31, 0, kWhite, kDarkGrey, kLightGrey);
  prog.pc.graphics().Line(557, 31, 639, 31, kBlack);
  // The nine letters of "This Date", 8 pixels apart, run from 560 to 632; from 570 they would pass
  // the box's right edge at 639.
  int16_t x = kindLabel == "This Date" ? 560 : 570;
  DrawLabel(prog, kindLabel, x, 13, 1, kWhite, 8, 0, 0);
}

// Anything but "Y" counts as no, so a question that is abandoned changes nothing by itself.
bool Ask(Program& prog, const std::string& question, int16_t step) {
  std::string answer;
  AskSaveChanges(prog, kSeparateButtonsBox, question, step, answer);
  return answer == "Y";
}

// A failure of a note file: its error text for 40 ticks; the calendar goes on.
void ShowFileFailure(Program& prog, const std::string& fallback) {
  std::string text = fallback;
  GetErrorText(prog, text);
  ShowMessagePanel(prog, text);
  WaitTicks(prog, 40);
}

// One editing of one note: EditNote feeds it keys until leave is set. The name and label are
// references and must outlive the session. The text belongs to the session, while the edit state
// belongs to the calendar and carries over to the next note.
struct NoteSession {
  Calendar& calendar;
  const std::string& name;
  const std::string& kindLabel;
  NoteText note;
  bool leave = false;

  Program& prog() { return calendar.prog; }
  EditState& state() { return calendar.editState; }

  // Writes as many lines as the editor's state counts, then the kept ones. Modified is cleared
  // only after a successful write, and the result lets Esc hold the note open after a failure.
  bool Save() {
    if (SaveNoteFile(prog(), name, note, state().LineCount)) {
      state().Modified = 0;
      return true;
    }
    ShowFileFailure(prog(), "Cannot save " + name + " !!");
    return false;
  }

  // Waits for a key or a click on one of three entries, then prints the note directly or leaves
  // the clipboard to the editor.
  void PrintMenu() {
    Program& p = prog();
    Press(p, Button(kF6));
    DrawPanel(p, 353, 63, 514, 168, kWhite, kDarkGrey, kLightGrey, kBlack, -1);
    struct Item {
      Rectangle panel;
      int16_t light, fill, y;
      const char* letter;
      const char* text;
    };
    const Item items[] = {{{360, 70, 506, 99}, kLightCyan, kCyan, 81, "A", ">- Print All"},
                          {{360, 100, 506, 129}, kLightCyan, kCyan, 111, "B", ">- Print Buffer"},
                          {{360, 130, 506, 160}, kLightRed, kRed, 141, "Esc", ""}};
    for (const Item& item : items) {
      DrawPanel(p, item.panel.x1, item.panel.y1, item.panel.x2, item.panel.y2, item.light, kDarkGrey,
                item.fill, item.fill, -1);
      int16_t x = 369;
      DrawLabel(p, item.letter, x, item.y, 1, item.fill == kCyan ? kLightBlue : kLightRed, 8, 0, 0);
      if (*item.text) {
        x = 377;
        DrawLabel(p, item.text, x, item.y, 1, kLightCyan, 8, 0, 0);
      }
    }
    ShowMouseCursor(p);
    int16_t choice = 0;
    while (choice == 0) {
      int16_t key = ReadKeyNoWait(p);
      // Lower case a and b become A and B by subtracting 32; other keys are left as they are and
      // ignored below.
      if (key == 'a' || key == 'b') key = static_cast<int16_t>(key - 32);
      int16_t x = 0, y = 0, buttons = 0;
      ReadMouseState(p, x, y, buttons);
      if (buttons == 1) {
        for (size_t i = 0; i < 3; ++i) {
          // A click is turned into the matching key, so both ways of choosing share the test
          // below. It replaces a key read in the same pass.
          if (items[i].panel.StrictlyContains(x, y)) key = i == 0 ? 'A' : i == 1 ? 'B' : key_code::kEsc;
        }
      }
      if (key == 'A' || key == 'B' || key == key_code::kEsc) choice = key;
    }
    HideMouseCursor(p);
    // Printer 1 and 66 lines are the starting values handed to ReadPrinterSettings.
    int16_t printer = 1, pageLength = 66;
    ReadPrinterSettings(p, printer, pageLength);
    const Item& chosen = items[choice == 'A' ? 0 : choice == 'B' ? 1 : 2];
    DrawPanel(p, chosen.panel.x1, chosen.panel.y1, chosen.panel.x2, chosen.panel.y2, kDarkGrey, chosen.light,
              chosen.fill, chosen.fill, -1);
    int16_t x = 369;
    DrawLabel(p, std::string(chosen.letter) + chosen.text, x, chosen.y, 1, chosen.light, 8, 0, 1);
    WaitMouseRelease(p);
    if (choice != key_code::kEsc) {
      if (CheckPrinterReady(p, printer) == 0) {
        ShowMessagePanel(p, "Printer is not ready. Please correct !!");
        WaitTicks(p, 60);
      } else if (choice == 'A') {
        ShowMessagePanel(p, "Printing Note.           Please Wait !!");
        PrintPages(
            p, printer, pageLength, "   Note Posted: " + name, state().LineCount,
            [this](int i) { return note.lines[static_cast<size_t>(i)]; }, true);
      } else {
        // The clipboard belongs to the editor, so nothing is printed here. F10 is the profile's
        // print key; queued now, it is waiting when EditText runs again. The buffer is emptied
        // first so that no earlier key gets in before it.
        ClearKeyboardBuffer(p);
        StuffKeyboardBuffer(p, kF10);
      }
    }
    DrawButton(p, Button(kF6), false);
  }

  // Hands a number to the dialler program through LASTDIAL.DAT. The number comes from the text the
  // editor kept, or from the dialog when that is blank.
  void Dial() {
    Program& p = prog();
    Press(p, Button(kF7));
    std::string number = p.settings.DialText;
    while (!number.empty() && number.back() == kParagraphMark) number.pop_back();
    // Only blank text brings up the dialog, and Esc there ends the command before any file is
    // written.
    if (TrimBothEnds(number).empty() && !AskNumber(number)) {
      DrawButton(p, Button(kF7), false);
      return;
    }
    TextWriter writer;
    PlainLine(writer, number);
    // The program is started only once the file is written; otherwise it could pick up an earlier
    // number.
    if (!SaveTextFile(p, "LASTDIAL.DAT", writer)) {
      ShowFileFailure(p, "Cannot write LASTDIAL.DAT !!");
    } else {
      p.pc.loader().Exec("ORBA10.EXE");
    }
    LoadFont(p, p.settings.FontNumber);
    DrawButton(p, Button(kF7), false);
  }

  // The number dialog: true with number typed (trimmed) on Enter, false on Esc.
  bool AskNumber(std::string& number) {
    Program& p = prog();
    DrawPanel(p, 80, 229, 542, 320, kWhite, kDarkGrey, kLightGrey, kBlack, -1);
    p.pc.graphics().Line(86, 269, 532, 269, kBlack);
    DrawStripedStrip(p, 88, 271, 397, 311);
    int16_t x = 110, y = 277;
    DrawShadowText(p, "Type in a number to dial !!", x, y, 10, 0, 2);
    const Rectangle enter{400, 270, 469, 312}, esc{470, 270, 534, 312};
    DrawPanel(p, enter.x1, enter.y1, enter.x2, enter.y2, kWhite, kDarkGrey, kLightGrey, kLightGrey, -1);
    x = 410;
    DrawLabel(p, "Enter", x, 287, 1, kWhite, 10, 0, 0);
    DrawPanel(p, esc.x1, esc.y1, esc.x2, esc.y2, kLightRed, kDarkGrey, kRed, kRed, -1);
    x = 487;
    DrawLabel(p, "Esc", x, 287, 1, kLightRed, 10, 0, 0);
    x = 95;
    DrawLabel(p, "Number:", x, 245, 1, kWhite, 9, 0, 0);
    DrawSunkenBox(p, 158, 238, 531, 258);
    std::string typed;
    while (true) {
      // These are set afresh on each pass, while typed lives outside the loop, so a click that
      // hits neither button returns to the field with its text intact.
      int16_t offset = 1, key = 0, column = 21, fg = kBlue, bg = kLightGrey;
      EditField(p, typed, offset, 46, 80, field_filter::kAny, key, 16, column, fg, bg, kBlack, kLightGrey);
      // The field reports just that a click fell outside it; the mouse is read again to learn
      // whether Enter or Esc was meant.
      if (key == key_code::kClickOutside) {
        int16_t mx = 0, my = 0, buttons = 0;
        ReadMouseState(p, mx, my, buttons);
        if (enter.StrictlyContains(mx, my)) key = key_code::kEnter;
        if (esc.StrictlyContains(mx, my)) key = key_code::kEsc;
      }
      if (key == key_code::kEnter) {
        DrawPanel(p, enter.x1, enter.y1, enter.x2, enter.y2, kDarkGrey, kWhite, kLightGrey, kLightGrey, -1);
        x = 410;
        DrawLabel(p, "Enter", x, 287, 1, kWhite, 10, 0, 1);
        number = TrimBothEnds(typed);
        return true;
      }
      if (key == key_code::kEsc) {
        DrawPanel(p, esc.x1, esc.y1, esc.x2, esc.y2, kDarkGrey, kLightRed, kRed, kRed, -1);
        x = 487;
        DrawLabel(p, "Esc", x, 287, 1, kLightRed, 10, 0, 1);
        return false;
      }
    }
  }

  // Carries out one key from EditNote's loop. Some commands finish here; others queue a key or set
  // a request that the editor handles when EditText next runs.
  void Act(const std::string& key) {
    Program& p = prog();
    if (key == kF1) {
      Press(p, Button(kF1));
      Save();
      DrawButton(p, Button(kF1), false);
    } else if (key == kF2) {
      Press(p, Button(kF2));
      if (Ask(p, "Clear This Note ?", 8)) {
        // This empties the note in memory, including the lines kept beyond the 159th. The file
        // stays as it was until a save, and marking the note modified makes Esc ask about it.
        note = NoteText{};
        state().Modified = -1;
      }
      LoadFont(p, p.settings.FontNumber);
      DrawButton(p, Button(kF2), false);
    } else if (key == kF3) {
      Press(p, Button(kF3));
      if (Ask(p, "Delete This Note ?", 8)) {
        // A note that was never saved has no file, so the deletion is skipped and the note still
        // closes. The error test below covers both the check and the deletion.
        if (CheckFileExists(p, name)) DeleteDosFile(p, name);
        if (DosErrorOccurred(p)) {
          ShowFileFailure(p, "Cannot delete " + name + " !!");
        } else {
          note = NoteText{};
          // Nothing is left to save, so the flag is cleared before leaving.
          state().Modified = 0;
          leave = true;
        }
      }
      LoadFont(p, p.settings.FontNumber);
      DrawButton(p, Button(kF3), false);
    } else if (key == kF4) {
      Press(p, Button(kF4));
      ClearKeyboardBuffer(p);
      // F9 is not a note key, so it stays with the editor instead of coming back to Act.
      StuffKeyboardBuffer(p, kF9);
      DrawButton(p, Button(kF4), false);
    } else if (key == kF5) {
      Press(p, Button(kF5));
      state().PasteRequest = -1;
      DrawButton(p, Button(kF5), false);
    } else if (key == kF6) {
      PrintMenu();
    } else if (key == kF7) {
      Press(p, Button(kF7));
      // F7 does not dial itself: it queues F8, which passes through EditText and returns here as
      // the key that calls Dial. Dial then draws the F7 button raised again.
      ClearKeyboardBuffer(p);
      StuffKeyboardBuffer(p, kF8);
    } else if (key == kF8) {
      Dial();
    } else if (key == kEsc) {
      // The test below stops at the first part that holds: an unmodified note leaves without a
      // question, a no leaves without saving, and a yes leaves only if Save succeeds.
      DrawPanel(p, 1, 1, 44, 30, kDarkGrey, kLightRed, kRed, kRed, -1);
      WaitMouseRelease(p);
      // A note that could not be saved stays open and marked modified.
      if (state().Modified == 0 || !Ask(p, "Save Changes ?", 11) || Save()) {
        // After a no the flag is still set, and the state is shared by later notes, so it must be
        // cleared here.
        state().Modified = 0;
        leave = true;
      }
    }
  }
};

// Scan codes 59 to 66 are F1 to F8. F9 and F10 are left out because the editor acts on them
// itself.
bool IsNoteKey(const std::string& key) {
  if (key == kEsc) return true;
  return key.size() == 2 && key[0] == '\0' && key[1] >= 59 && key[1] <= 66;
}

}  // namespace

EditorProfile NoteEditorProfile() {
  EditorProfile profile;
  profile.hotZones.clear();
  // Each button's area is tied to its key, so a click reaches Act just as the keystroke would.
  for (const BarButton& button : kBar) {
    profile.hotZones.push_back(
        {button.panel.x1, button.panel.y1, button.panel.x2, button.panel.y2, button.key});
  }
  profile.printKey = kF10;
  profile.printClipboard = [](Program& p, const ClipboardBlock& clipboard) {
    PrintClipboardPages(p, clipboard);
  };
  profile.keepsDialText = true;
  // A note is shown as it was saved: its paragraph marks come back, and nothing is rewrapped unasked.
  profile.rewrapsOnDraw = false;
  return profile;
}

void EditNote(Calendar& calendar, const std::string& name, const std::string& kindLabel) {
  NoteSession session{calendar, name, kindLabel, {}};
  Program& prog = calendar.prog;
  DrawNoteScreen(prog, kindLabel);
  // A missing file reads as an empty note and goes on; a real read error ends here, before the
  // editor opens.
  if (!ReadNoteFile(prog, name, session.note)) {
    ShowCannotRead(prog, name);  // a note that cannot be read is not edited, so it is never written over
    return;
  }
  if (!session.note.keptLines.empty()) {
    ShowMessagePanel(prog, "Note is longer than 159 lines; the rest is kept !!");
    WaitTicks(prog, 40);
    // The message panel was drawn over the screen, so the whole screen is drawn again.
    DrawNoteScreen(prog, kindLabel);
  }
  EditState& state = calendar.editState;
  state.Rows = 25;
  state.Cols = 78;
  state.Margin = 77;
  state.TabSize = 4;
  state.Reserved4 = 7;
  state.Framed = 1;
  while (!session.leave) {
    int16_t mode = 1;
    int16_t present = 0;
    ResetMouse(prog, present);
    SetMouseTextCursor(prog, -2, -2);
    ShowMouseCursor(prog);
    std::string key;
    // Keys that are not the bar's send control straight back into the editor with the same text
    // and state.
    do {
      EditText(prog, calendar.editor, session.note.lines, key, mode, state);
    } while (!IsNoteKey(key));
    HideMouseCursor(prog);
    // The buttons and boxes that Act draws use the configured font, and the mouse cursor is hidden
    // before they are drawn.
    LoadFont(prog, prog.settings.FontNumber);
    session.Act(key);
  }
}
