// The pages of the set-up menu, one per lettered item; each returns to the menu when it is done.
#pragma once

#include "common/program.h"

void EditAutoRunEntry(Program& prog);       // A
void EditTimedEvents(Program& prog);        // B
void EditModulePasswords(Program& prog);    // C
void EditTreeUpdateOption(Program& prog);   // D
void EditScreenBlanking(Program& prog);     // E
void EditOpeningScreenMode(Program& prog);  // F
void EditLogoFile(Program& prog);           // G
void EditLogoAtBlanking(Program& prog);     // H
void EditSortOption(Program& prog);         // I
void SelectSystemFont(Program& prog);       // J
void SelectFontColor(Program& prog);        // K
void SelectBackgroundColor(Program& prog);  // L
void SetPhonebookPath(Program& prog);       // M
void SetCalendarPath(Program& prog);        // N
void EditModemPrinterSetup(Program& prog);  // O
