/*
 * Runs a full-screen text viewer as a loop of browsing and printing: each pass redraws the header,
 * calls BrowseTextFile and acts on the reason it returns. A print request tests LPT1, then sends
 * the file or reports that the printer is not ready, and browsing starts again. Other reasons end
 * the loop, the open failures after a message and a key. Printing opens a handle of its own.
 */
#include "viewer/orba09.h"

#include "common/colours.h"
#include "common/devices.h"
#include "common/disk_routines.h"
#include "common/dos_services.h"
#include "common/scrollin.h"
#include "common/startup.h"
#include "common/strings.h"
#include "editor/port_print.h"
#include "machine/pc.h"
#include "viewer/file_handles.h"
#include "viewer/profile.h"
#include "viewer/text_screen.h"
#include "viewer/viewfile.h"

using namespace colour;

namespace {

constexpr int16_t kLpt1 = 1;
constexpr uint8_t kPlain = ComposeTextAttribute(kLightGrey, kBlack);
constexpr uint8_t kBoxAttribute = ComposeTextAttribute(kCyan, kBlack);
constexpr uint8_t kMessageAttribute = ComposeTextAttribute(kBlack, kCyan);
// With its border the box covers rows 17 to 20 and columns 25 to 56, so messages start just inside
// the left edge.
constexpr int kBoxRow = 17, kBoxColumn = 25, kMessageColumn = 26;
const std::string kKeyLine =
    "ESC  Ctrl-Left  Left  Right  Up  Dn  PgUp  PgDn  Home  End              (P)rint ";

// Writes text at row and column (from 1) straight into video memory.
void WriteAt(Program& prog, TextVideo& video, int row, int column, const std::string& text,
             uint8_t attribute) {
  prog.pc.video().SetCursor(static_cast<uint8_t>(row - 1), static_cast<uint8_t>(column - 1));
  WriteTextAtCursor(prog, video, text, attribute);
}

void ClearScreen(Program& prog, TextVideo& video, uint8_t attribute) {
  for (int row = 1; row <= 25; ++row) WriteAt(prog, video, row, 1, std::string(80, ' '), attribute);
  prog.pc.video().SetCursor(0, 0);
}

void DrawHeader(Program& prog, TextVideo& video, const std::string& fileName) {
  WriteAt(prog, video, 1, 1, std::string(80, ' '), ComposeTextAttribute(kLightGrey, kBlue));
  WriteAt(prog, video, 1, 2, "Viewing: ", ComposeTextAttribute(kRed, kBlue));
  WriteAt(prog, video, 1, 11, fileName, ComposeTextAttribute(kLightRed, kBlue));
  const struct {
    std::string text;
    int16_t colour;
  } brand[] = {{"tolvaren", kLightCyan},
               {" ORBA", kWhite},
               {" (tm) ", kLightGrey},
               {prog.settings.VersionText, kLightGreen}};
  // Each part starts where the last one ended: widths of 8, 5 and 6 put them at columns 55, 63 and
  // 68 and the version at 74, with 7 columns left in the row.
  int column = 55;
  for (const auto& part : brand) {
    WriteAt(prog, video, 1, column, part.text, ComposeTextAttribute(part.colour, kBlue));
    column += static_cast<int>(part.text.size());
  }
  WriteAt(prog, video, 25, 1, kKeyLine, ComposeTextAttribute(kLightRed, kBlue));
}

void DrawPrintBox(Program& prog, TextVideo& video, uint8_t attribute) {
  const std::string line(30, '\xCD');
  const std::string rows[] = {"\xC9" + line + "\xBB", "\xBA" + std::string(30, ' ') + "\xBA",
                              "\xBA" + std::string(30, ' ') + "\xBA", "\xC8" + line + "\xBC"};
  for (int i = 0; i < 4; ++i) WriteAt(prog, video, kBoxRow + i, kBoxColumn, rows[i], attribute);
}

void ShowTwoLines(Program& prog, TextVideo& video, const std::string& first, const std::string& second) {
  WriteAt(prog, video, kBoxRow + 1, kMessageColumn, first, kPlain);
  WriteAt(prog, video, kBoxRow + 2, kMessageColumn, second, kPlain);
}

int16_t WaitForKey(Program& prog) {
  // Polls in a loop, since ReadKeyNoWait gives kNone while no key is there.
  while (true) {
    const int16_t key = ReadKeyNoWait(prog);
    if (key != key_code::kNone) return key;
  }
}

// Sends the file's lines, each followed by CR LF, to LPT1 until its end, a shortfall or Esc.
void PrintFile(Program& prog, const std::string& fileName) {
  int16_t handle = -1;
  OpenHandle(prog, fileName, handle);
  if (handle < 0) return;
  // The buffer limits a piece, not a line: a line of 10000 bytes comes as pieces of 4096, 4096 and
  // 1808, with CR LF sent after the third. A line of exactly 4096 bytes gets its CR LF from the
  // empty piece read next.
  std::string buffer(4096, '\0');
  bool stop = false;
  while (!stop) {
    const std::string piece = ReadTextLine(prog, handle, buffer);
    // Kept in a variable at once, because the next handle routine clears the code.
    const int16_t code = ReadDosErrorCode(prog);
    if (code == view_error::kEndOfFile || (code != 0 && code != view_error::kLineGoesOn)) break;
    int16_t printed = 0;
    PrintTextToPort(prog, kLpt1, piece, printed);
    if (printed == -1 && code != view_error::kLineGoesOn) PrintTextToPort(prog, kLpt1, "\r\n", printed);
    // A result other than -1 counts as the shortfall. Esc is looked for at line ends, so a line
    // longer than the buffer is finished first.
    stop = printed != -1 || (code != view_error::kLineGoesOn && ReadKeyNoWait(prog) == key_code::kEsc);
  }
  CloseHandle(prog, handle);
}

// The open failures get their message in the window, and the program ends after a key.
void ShowCannotView(Program& prog, TextVideo& video, const std::string& text) {
  WriteAt(prog, video, 12, 3, text, kMessageAttribute);
  WriteAt(prog, video, 13, 3, "Press <ANY-KEY> to Return.", kMessageAttribute);
  WaitForKey(prog);
}

}  // namespace

int Orba09Main(machine::Pc& pc, const std::string& tail) {
  Program prog(pc, ViewerProfile());
  StartProgram(prog);
  std::string fileName = TrimBothEnds(tail);
  UppercaseInPlace(fileName);
  TextVideo video;
  pc.video().SetMode(machine::video_mode::kText);
  const uint16_t cursorShape = ReadTextCursorShape(prog);  // shown again when the program ends
  int16_t present = 0;
  ResetMouse(prog, present);
  // Without a mouse both calls are skipped; DetectVideoAdapter runs either way, before the first
  // write through `video`.
  if (present != 0) {
    SetMouseTextCursor(prog, -2, -2);
    InitTextScreen(prog, video, 1, 1, 25, 80);
  }
  DetectVideoAdapter(prog, video);
  ClearScreen(prog, video, kPlain);
  while (true) {
    DrawHeader(prog, video, fileName);
    prog.pc.video().SetCursor(0, 0);
    // The 23 text rows are what the header in row 1 and the key line in row 25 leave free.
    const BrowseEnd end = BrowseTextFile(prog, video, fileName, 80, 23, present);
    if (end == BrowseEnd::kCannotOpen) ShowCannotView(prog, video, "Cannot open " + fileName + ".");
    if (end == BrowseEnd::kTooLarge)
      ShowCannotView(prog, video, "Cannot view " + fileName + ": larger than 4 GB.");
    // Both open failures leave here too, once their message has been shown.
    if (end != BrowseEnd::kPrint) break;
    DrawPrintBox(prog, video, kBoxAttribute);
    if (CheckPrinterReady(prog, kLpt1) == 0) {
      ShowTwoLines(prog, video, "    Printer is not ready.    ", "  Press <ANY-KEY> to Return. ");
      WaitForKey(prog);
    } else {
      ShowTwoLines(prog, video, "  Printing.   Please Wait !!  ", "     Press (Esc) to Stop.    ");
      PrintFile(prog, fileName);
    }
  }
  ClearScreen(prog, video, kPlain);
  SetTextCursorShape(prog, cursorShape);
  pc.loader().EndProgram(0);
}

void RegisterOrba09(machine::Loader& loader) {
  loader.Register("ORBA09.EXE", Orba09Main);
}
