/*
 * Runs the set-up menu as an endless loop: draw the frame and the fifteen rows, wait for a letter,
 * show its row pressed, call its page, then draw everything again. The table kMenu ties each row's
 * text to its page function, and the letter is the position in that table. The loop has no exit of
 * its own, so the program ends inside it, on Esc or by a log-off.
 */
#include "setup/orba02.h"

#include <array>

#include "common/devices.h"
#include "common/drawvga.h"
#include "common/font.h"
#include "common/frame.h"
#include "common/menu_frame.h"
#include "common/scrollin.h"
#include "common/startup.h"
#include "setup/lettered_rows.h"
#include "setup/pages.h"
#include "setup/profile.h"

namespace {

struct MenuItem {
  const char* text;  // 44 characters, trailing blanks drawn
  void (*page)(Program&);
};

// The position gives the letter, so moving an entry changes its key. A change in the number of
// entries also touches the last letter 'O' below and the row count used for clicks in
// lettered_rows.cpp.
constexpr std::array<MenuItem, 15> kMenu = {{
    {">- Auto Execution At Startup   (AUTORUN.DAT)", EditAutoRunEntry},
    {">- Add/Edit/Delete Timed Event Execution    ", EditTimedEvents},
    {">- Add/Edit/Delete System Module Passwords  ", EditModulePasswords},
    {">- Update Directory Tree At Startup (Yes/No)", EditTreeUpdateOption},
    {">- Toggle Screen Blanking Option    (On/Off)", EditScreenBlanking},
    {">- Setup Opening Screen Mode  (Title/Folder)", EditOpeningScreenMode},
    {">- Edit User Logo File            (LOGO.DAT)", EditLogoFile},
    {">- Display Logo At Screen Blanking  (On/Off)", EditLogoAtBlanking},
    {">- Folder/Applications Sort Option  (On/Off)", EditSortOption},
    {">- Select System Fonts                      ", SelectSystemFont},
    {">- Select Font Color                        ", SelectFontColor},
    {">- Select Background Color                  ", SelectBackgroundColor},
    {">- Default Path...........(Phonebook/Dialer)", SetPhonebookPath},
    {">- Default Path............(Calendar/Notpad)", SetCalendarPath},
    {">- Setup Modem & Printer Parameters         ", EditModemPrinterSetup},
}};

}  // namespace

void StartSetup(Program& prog) {
  StartProgram(prog);
  DrawBackground(prog);
  while (true) {
    LoadFont(prog, prog.settings.FontNumber);
    DrawMenuFrame(prog, "Setup/Configuration Utility");
    DrawTabButton(prog, 1);
    for (size_t k = 1; k <= kMenu.size(); ++k)
      DrawLetteredRow(prog, static_cast<int>(k), kMenu[k - 1].text, MenuRowState(kMenu[k - 1].text));
    const int16_t key = AwaitLetteredChoice(prog, 'O');
    // EndProgram must not return, since the next lines take the key for a letter.
    if (key == key_code::kEsc) prog.pc.loader().EndProgram(0);
    const int k = key - 'A' + 1;
    PressLetteredRow(prog, k, kMenu[k - 1].text);
    // For "C", k is 3 and this calls kMenu[2], EditModulePasswords.
    kMenu[k - 1].page(prog);
  }
}

// Needs no return value, as StartSetup never comes back.
int Orba02Main(machine::Pc& pc, const std::string& /*tail*/) {
  Program prog(pc, SetUpProfile());
  StartSetup(prog);
}

void RegisterOrba02(machine::Loader& loader) {
  loader.Register("ORBA02.EXE", Orba02Main);
}
