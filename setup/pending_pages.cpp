/*
 * Gives twelve of the menu's page functions empty bodies, so a call returns at once without
 * drawing, reading a key or touching a file.
 */
#include "setup/pages.h"

void EditAutoRunEntry(Program&) {}
void EditTimedEvents(Program&) {}
void EditModulePasswords(Program&) {}
void EditTreeUpdateOption(Program&) {}
void EditScreenBlanking(Program&) {}
void EditOpeningScreenMode(Program&) {}
void EditLogoFile(Program&) {}
void EditLogoAtBlanking(Program&) {}
void EditSortOption(Program&) {}
void SelectSystemFont(Program&) {}
void SelectFontColor(Program&) {}
void SelectBackgroundColor(Program&) {}
