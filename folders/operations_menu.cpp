/*
 * Drives the program: RunFolderEditor reads the request, loads the folder, then either opens the
 * entry form for one slot or runs the operations menu. Each turn of the menu loop draws the items
 * raised, waits for a key and calls one operation, which shows its own item pressed through
 * PressOperation. The FolderEditor passed along carries the request and the folder, so a change
 * made by one operation is seen by the next. The loop has no exit of its own; the program is ended
 * from inside the calls.
 */
#include "folders/operations_menu.h"

#include <array>
#include <string>

#include "common/colours.h"
#include "common/devices.h"
#include "common/drawboxf.h"
#include "common/drawvga.h"
#include "common/font.h"
#include "common/frame.h"
#include "common/key_input.h"
#include "common/menu_frame.h"
#include "common/scrollin.h"
#include "common/startup.h"
#include "folders/entry_form.h"
#include "folders/folder_operations.h"
#include "folders/folder_password.h"
#include "folders/orba01.h"
#include "machine/pc.h"

using namespace colour;

namespace {

// Sizes the table, the drawing loop and the click mapping; a further operation also needs its case
// in RunFolderEditor.
constexpr int16_t kOperationCount = 7;

struct Operation {
  const char* text;         // shown after its letter, 40 characters
  const char* pressedText;  // the letter and the text as one label, while the operation runs
};

// The order follows the letters, "A" first, because the index is worked out from the letter.
constexpr std::array<Operation, kOperationCount> kOperations = {{
    {">- Add/Edit Applications In This Folder ", "A>- Add/Edit Applications In This Folder"},
    {">- Delete An Application In This Folder ", "B>- Delete An Application In This Folder "},
    {">- Change/Edit The Title To This Folder ", "C>- Change/Edit The Title To This Folder"},
    {">- Print All Applications In This Folder", "D>- Print All Applications In This Folder"},
    {">- Delete This Folder Of Applications   ", "E>- Delete This Folder Of Applications"},
    {">- Update Directory Tree Image File     ", "F>- Update Directory Tree Image File"},
    {">- Password Protection For This Folder  ", "G>- Password Protection For This Folder"},
}};

// Items count from 1: item 1 lies at 164 and item 7 at 260.
int16_t ItemY(int item) {
  return static_cast<int16_t>(148 + 16 * item);
}

void DrawOperationItems(Program& prog) {
  for (int item = 1; item <= kOperationCount; ++item) {
    // Item n uses bar n + 10, here and in PressOperation; both must agree, or the pressed bar
    // would cover another item.
    DrawItemBar(prog, static_cast<int16_t>(item + 10), 0, kWhite, kDarkGrey, kLightGrey);
    int16_t x = 130;
    // The letter is drawn apart from the text to give it its own colour, which is why the texts in
    // the table start after it.
    DrawLabel(prog, std::string(1, static_cast<char>('A' + item - 1)), x, ItemY(item), 1, kLightBlue, 8, 0,
              0);
    x = 140;
    DrawLabel(prog, kOperations[item - 1].text, x, ItemY(item), 1, kWhite, 9, 0, 0);
  }
}

// Polls for a menu key: "A" to "K", Esc or Tab, typed or clicked.
int16_t AwaitMenuKey(Program& prog) {
  std::string lastTime = SystemTimeText(prog);
  while (true) {
    int16_t key = UpperCaseKey(ReadKeyNoWait(prog));
    MapMenuClickToKey(prog, key, kOperationCount);
    // "H" to "K" are returned too, though they have no operation; the loop then just draws the
    // items again.
    if (key == key_code::kEsc || key == key_code::kTab || (key >= 'A' && key <= 'K')) return key;
    KeepClock(prog, lastTime);
  }
}

// Reads the request of APP.DAT; false when it names no file of the suite's directory.
bool ReadRequest(FolderEditor& editor) {
  ReadFolderEditRequest(editor.prog, editor.request);
  return IsSuiteFileName(editor.request.FileName);
}

}  // namespace

// The letter must be "A" to "G", since it indexes the table unchecked. "C" gives item 3, bar 13
// and a label at 196. Waiting for the mouse release finishes the click that chose the item before
// the operation puts up its own buttons.
void PressOperation(Program& prog, char letter) {
  const int item = letter - 'A' + 1;
  DrawItemBar(prog, static_cast<int16_t>(item + 10), 0, kDarkGrey, kWhite, kLightGrey);
  int16_t x = 130;
  DrawLabel(prog, kOperations[item - 1].pressedText, x, ItemY(item), 1, kWhite, 9, 0, 1);
  WaitMouseRelease(prog);
}

void DrawOperationsScreen(FolderEditor& editor) {
  DrawBackground(editor.prog);
  // The title is taken from the folder at each redraw, so a title changed by operation C shows as
  // soon as the menu is back.
  DrawMenuFrame(editor.prog, "Folder Title:  " + editor.folder.FolderTitle);
}

void RunFolderEditor(FolderEditor& editor) {
  Program& prog = editor.prog;
  // The request is read while StartProgram runs, through this callback, and must be there before
  // LoadFolder, which needs its file name.
  StartProgram(prog, [&editor](Program&) { return ReadRequest(editor); });
  LoadFolder(prog, editor.request, editor.folder);

  // Holds for slots 1 to 20 and for kFunctionKeyMode, which LoadFolder may just have set; 0 goes
  // on to the menu.
  if (editor.request.EntryNumber > 0) {
    DrawTabButton(prog, 2);
    ShowMouseCursor(prog);
    EditApplicationEntry(editor);  // ends the program when the form is left
    prog.pc.loader().EndProgram(0);
  }

  DrawOperationsScreen(editor);
  while (true) {
    // Drawing all items on each turn also raises the one that the last operation left pressed.
    DrawOperationItems(prog);
    DrawTabButton(prog, 1);
    ShowMouseCursor(prog);
    const int16_t key = AwaitMenuKey(prog);
    // The cursor is shown for the wait alone and hidden before an operation starts to draw.
    HideMouseCursor(prog);
    switch (key) {
      case 'A':
        EditApplicationEntry(editor);
        DrawOperationsScreen(editor);
        break;
      case 'B':
        DeleteApplicationEntry(editor);
        DrawOperationsScreen(editor);
        break;
      case 'C':
        ChangeFolderTitle(editor);
        DrawOperationsScreen(editor);
        break;
      case 'D':
        PrintApplicationList(editor);
        DrawOperationsScreen(editor);
        break;
      case 'E':
        DeleteFolder(editor);
        DrawOperationsScreen(editor);
        break;
      case 'F':
        RunTreeImageUpdate(editor);
        LoadFont(prog, prog.settings.FontNumber);
        break;
      case 'G':
        SetFolderPassword(editor);
        break;
      case key_code::kEsc:
        DrawMenuEscPressed(prog);
        WaitMouseRelease(prog);
        // No break is needed, as EndProgram does not return.
        prog.pc.loader().EndProgram(0);
      case key_code::kTab:
        LogOff(prog);
      default:  // "H" to "K"
        break;
    }
  }
}
