/*
 * Runs the phone book's list screen from start-up to the end of the program. Orba05Main prepares
 * the files and the screen, then RunPhoneBookLoop turns one key or click at a time into a command.
 * AwaitListKey gives mouse presses the same codes as typed keys, so a single switch serves both.
 * The PhoneBook made in Orba05Main is passed by reference throughout, and its window holds the
 * cursor that the record commands act on. Sort, Query and Files need the database closed, so they
 * go through RunClosedCommand, which afterwards reopens it at the end of the list.
 */
#include "phonebook/orba05.h"

#include "common/devices.h"
#include "common/drawvga.h"
#include "common/font.h"
#include "common/frame.h"
#include "common/key_input.h"
#include "common/scrollin.h"
#include "common/startup.h"
#include "phonebook/dialing_macros.h"
#include "phonebook/list_screen.h"
#include "phonebook/phone_commands.h"
#include "phonebook/phone_file.h"
#include "phonebook/phone_screen.h"

namespace {

// The left-button areas of the list screen besides the list itself: the Tab button and the commands.
int16_t ButtonKeyAt(int16_t x, int16_t y) {
  using namespace list_button;
  if (kTabButton.StrictlyContains(x, y)) return key_code::kTab;
  const std::pair<const PanelButton*, int16_t> buttons[] = {{&kEsc, key_code::kEsc},
                                                            {&kUp, key_code::kUp},
                                                            {&kDown, key_code::kDown},
                                                            {&kPgUp, key_code::kPgUp},
                                                            {&kPgDn, key_code::kPgDn},
                                                            {&kInsert, 'I'},
                                                            {&kChange, 'C'},
                                                            {&kErase, 'E'},
                                                            {&kSort, 'S'},
                                                            {&kQuery, 'Q'},
                                                            {&kView, 'V'},
                                                            {&kRe, 'R'},
                                                            {&kDial, 'D'},
                                                            {&kFiles, 'F'}};
  for (const auto& [button, key] : buttons) {
    if (button->box.StrictlyContains(x, y)) return key;
  }
  // Zero stands for "no button here"; AwaitListKey goes on polling when it gets it.
  return 0;
}

// A press in the list moves the cursor to the row under the pointer (at most the bottom-of-file row).
void SelectRowAt(PhoneBook& book, int16_t y) {
  Program& prog = book.prog;
  ListWindow& window = book.window;
  HideMouseCursor(prog);
  ShowListRow(book, window.cursor, false);
  // Text rows are 16 pixels high and row 1 is centred on y = 104: 104 / 16 - 5.5 = 1. On a
  // boundary the half goes to the even row, so y = 112 (1.5) and y = 128 (2.5) both give row 2,
  // and y = 352 (16.5) gives 16.
  const int32_t row = RoundHalfEven(y / 16.0 - 5.5);
  // With 5 rows loaded, a click level with row 12 lands on 6, the bottom-of-file row. The upper
  // bound is at least 1 even for an empty window, as std::clamp requires.
  window.cursor = static_cast<int16_t>(std::clamp<int32_t>(row, 1, window.loaded + 1));
  ShowListRow(book, window.cursor, true);
  ShowMouseCursor(prog);
  // Waiting here makes one press count once; otherwise the next poll would find the button still
  // down and select again.
  WaitMouseRelease(prog);
}

// Polls keyboard and mouse until one yields a command code, keeping the clock going meanwhile.
// repeat belongs to the caller and tells Scroll whether the mouse button has been held since the
// last step: a typed key or a poll with no button down sets it back to 0.
int16_t AwaitListKey(PhoneBook& book, int16_t& repeat) {
  Program& prog = book.prog;
  while (true) {
    KeepClock(prog, book.lastTimeText);
    int16_t key = UpperCaseKey(ReadKeyNoWait(prog));
    if (key != 0) {  // a typed key is taken before the mouse is looked at, and never repeats
      repeat = 0;
      return key;
    }
    int16_t x = 0, y = 0, buttons = 0;
    ReadMouseState(prog, x, y, buttons);
    const bool inList = Rectangle{116, 98, 597, 353}.StrictlyContains(x, y);
    if (buttons == 0) repeat = 0;
    // The right button in the list is a shortcut: it selects the row and dials it at once. The
    // left button only selects, and polling goes on unless the pointer is on a command button.
    if (buttons == 2 && inList) {
      SelectRowAt(book, y);
      key = 'D';
    } else if (buttons == 1) {
      if (inList) SelectRowAt(book, y);
      key = ButtonKeyAt(x, y);
    }
    if (key != 0) return key;
  }
}

// Full rebuild after a command that ran with the file closed: the window is read afresh and the
// cursor goes to the bottom-of-file row. Redraw, by contrast, keeps the window and cursor as they
// are.
void Reload(PhoneBook& book) {
  Program& prog = book.prog;
  LoadFont(prog, prog.settings.FontNumber);
  DrawListFrame(book);
  DrawCommandButtons(prog);
  OpenAtEnd(book);
  ShowListRows(book);
}

void Redraw(PhoneBook& book, bool withFont) {
  if (withFont) LoadFont(book.prog, book.prog.settings.FontNumber);
  DrawListFrame(book);
  DrawCommandButtons(book.prog);
  ShowListRows(book);
}

// Greys the Tab button, presses the command's button and waits for the mouse buttons.
void BeginCommand(Program& prog, const PanelButton& button) {
  DrawTabButton(prog, 2);
  DrawPanelButton(prog, button, ButtonLook::kPressed);
  WaitMouseRelease(prog);
}

// A command that rewrites the database or changes it: the button pressed, the Tab button grey, the file
// closed around the command, then the list reloaded at the end of the (possibly new) database.
template <typename Command>
void RunClosedCommand(PhoneBook& book, const PanelButton& button, Command command) {
  // The command runs between closing and reopening, so it may replace the file or change
  // DatabaseName; Reload then opens whatever name is current.
  DrawPanelButton(book.prog, button, ButtonLook::kPressed);
  WaitMouseRelease(book.prog);
  DrawTabButton(book.prog, 2);
  ClosePhoneFile(book);
  command(book);
  Reload(book);
}

// One scroll step with the button shown pressed around it. The first step waits 4 ticks and sets
// repeat to 2; while the mouse button stays down, later steps skip the wait and run at full speed.
// Typed keys arrive with repeat at 0, so each of them gets the wait.
template <typename Move>
void Scroll(PhoneBook& book, const PanelButton& button, int16_t& repeat, Move move) {
  DrawPanelButton(book.prog, button, ButtonLook::kPressed);
  move(book);
  if (repeat < 2) {
    WaitTicks(book.prog, 4);
    repeat = 2;
  }
  DrawPanelButton(book.prog, button, ButtonLook::kRaised);
}

// The key and mouse loop; returns when the user leaves with Esc.
void RunPhoneBookLoop(PhoneBook& book) {
  using namespace list_button;
  Program& prog = book.prog;
  int16_t repeat = 0;
  for (bool quit = false; !quit;) {
    DrawTabButton(prog, 1);
    ShowMouseCursor(prog);
    // Keys typed while the previous command was running are dropped, so a held arrow key cannot
    // queue up steps that go on after it is let go.
    ClearKeyboardBuffer(prog);
    const int16_t key = AwaitListKey(book, repeat);
    HideMouseCursor(prog);
    ListWindow& window = book.window;
    // False on the bottom-of-file row (cursor = loaded + 1), where there is no record to change,
    // erase or view. Insert and Dial do accept that row.
    const bool onRecord = window.cursor <= window.loaded;
    switch (key) {
      case key_code::kTab:
        prog.LogOff(prog);
        break;
      case 'Q':
        RunClosedCommand(book, kQuery, [](PhoneBook& b) { RunQuery(b, b.DatabaseName); });
        break;
      case 'C':
        if (!onRecord) break;
        BeginCommand(prog, kChange);
        ChangeCommand(book);
        break;
      case 'I':
        BeginCommand(prog, kInsert);
        InsertCommand(book);
        break;
      case 'E':
        if (!onRecord) break;
        BeginCommand(prog, kErase);
        EraseCommand(book);
        break;
      case 'S':
        RunClosedCommand(book, kSort, SortPhoneFile);
        break;
      case key_code::kEsc:
        DrawPanelButton(prog, kEsc, ButtonLook::kPressed);
        WaitMouseRelease(prog);
        quit = true;
        break;
      case key_code::kUp:
        Scroll(book, kUp, repeat, MoveUp);
        break;
      case key_code::kDown:
        Scroll(book, kDown, repeat, MoveDown);
        break;
      case key_code::kPgUp:
        Scroll(book, kPgUp, repeat, PageUp);
        break;
      case key_code::kPgDn:
        Scroll(book, kPgDn, repeat, PageDown);
        break;
      case 'V':
        if (!onRecord) break;
        DrawPanelButton(prog, kView, ButtonLook::kPressed);
        WaitMouseRelease(prog);
        ViewPhoneRecord(book);
        // The background is painted first because Redraw puts back only the list frame, the
        // buttons and the rows.
        DrawBackground(prog);
        Redraw(book, false);
        break;
      case 'R':
        RedialCommand(book);
        Redraw(book, true);
        break;
      case 'D':
        DialCommand(book);
        Redraw(book, true);
        break;
      case 'F':
        RunClosedCommand(book, kFiles, [](PhoneBook& b) { RunFilesMenu(b, b.DatabaseName); });
        break;
      default:
        break;
    }
  }
}

}  // namespace

// OpenPhoneFile picks the top record and LoadListWindow fills the rows from it; the cursor is set
// last because it depends on loaded. With 100 records, top is 86, 15 rows are loaded and the
// cursor stands on row 16. With 5 records, top is 1 and the cursor is on row 6.
void OpenAtEnd(PhoneBook& book) {
  if (!OpenPhoneFile(book)) {
    ShowFileError(book, "Cannot open " + PhoneBookFile(book, book.DatabaseName) + " !!");
    book.prog.pc.loader().EndProgram(1);
  }
  LoadListWindow(book);
  book.window.cursor = static_cast<int16_t>(book.window.loaded + 1);
}

int Orba05Main(machine::Pc& pc, const std::string& /*tail*/) {
  PhoneBook book(pc);
  Program& prog = book.prog;
  // Logging off closes the database before control goes to the library's LogOff. The callback
  // holds book by reference, so it must not be called after this function's PhoneBook is gone.
  prog.LogOff = [&book](Program& p) {
    ClosePhoneFile(book);
    LogOff(p);
  };
  StartProgram(prog);
  CreateDefaultMacros(book);
  ConvertOldDialerFile(book);
  // DatabaseName must be known before CleanUpWorkFile, which looks for the database under that
  // name. The clean-up in turn must precede OpenAtEnd: opening creates a missing database, and a
  // TMP.TMP holding the only copy of the records would then look superfluous and be deleted.
  ReadDataFileName(book, book.DatabaseName);
  CleanUpWorkFile(book);
  DrawBackground(prog);
  DrawListFrame(book);
  DrawCommandButtons(prog);
  OpenAtEnd(book);
  ShowListRows(book);
  RunPhoneBookLoop(book);
  ClosePhoneFile(book);
  KeepClock(prog, book.lastTimeText);
  pc.loader().EndProgram(0);
}

void RegisterOrba05(machine::Loader& loader) {
  loader.Register("ORBA05.EXE", Orba05Main);
}
