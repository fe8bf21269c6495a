// The two ways the editors print the clipboard (an EditorProfile's printClipboard): row after row on
// the first parallel printer through the BIOS, or in pages on the printer that CONFIG.DAT names.
#pragma once

#include "common/program.h"
#include "editor/qedit.h"

// Tests LPT1 first: when it is ready, "Printing ClipBoard.  Please Wait !!" and each row followed by CR
// and LF; otherwise "Printer is not ready.  Please correct !!" for 60 ticks.
void PrintClipboardToPort(Program& prog, const ClipboardBlock& clipboard);
// "Printing Note.           Please Wait !!", then the rows in pages (no ready test).
void PrintClipboardPages(Program& prog, const ClipboardBlock& clipboard);
