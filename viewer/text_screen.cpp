/*
 * Writes characters straight into text video memory and turns mouse units into text cells, both of
 * which depend on the display adapter. Drawing and measuring go through DetectVideoAdapter first,
 * which fills the caller's TextVideo once; its segment and retrace port then steer each cell
 * write. The cursor position and column count are read afresh from the BIOS, so a caller places
 * the cursor before it draws, and drawing does not move it. The attribute and string helpers at
 * the end need no machine at all.
 */
#include "viewer/text_screen.h"

#include "common/devices.h"
#include "machine/pc.h"

namespace {

constexpr uint16_t kBiosDataSegment = 0x0040;
constexpr uint16_t kVideoPortWord = 0x0063;
constexpr uint16_t kColumnsWord = 0x004A;
constexpr uint16_t kRowCountByte = 0x0084;
constexpr uint16_t kMonochromePort = 0x3B4;
constexpr uint16_t kHerculesStatusPort = 0x3BA;
constexpr uint16_t kCgaStatusPort = 0x3DA;
constexpr uint8_t kVideoVector = 0x10;
constexpr uint8_t kSetCursorShape = 0x01, kReadCursor = 0x03;
constexpr int kHerculesSamples = 32768;

// The BIOS keeps the base port of the active display controller in this word; 3B4h is the
// monochrome one.
bool Monochrome(Program& prog) {
  return prog.pc.PeekWord(kBiosDataSegment, kVideoPortWord) == kMonochromePort;
}

// Bit 7 of the status port changes with the vertical sync on a Hercules card and stands still on a
// plain monochrome adapter. The first change ends the loop; a card without it costs all the
// samples.
bool HerculesAnswers(Program& prog) {
  const uint8_t first = prog.pc.In(kHerculesStatusPort) & 0x80;
  for (int i = 0; i < kHerculesSamples; ++i) {
    if ((prog.pc.In(kHerculesStatusPort) & 0x80) != first) return true;
  }
  return false;
}

// The order matters: the Hercules test comes first because the BIOS queries cannot tell that card
// from plain mono, and the newer display codes come before the EGA query, which a VGA answers too.
// The retrace port must already be 0, as only the CGA branch sets it.
int16_t ClassifyAdapter(Program& prog, TextVideo& video) {
  const bool mono = Monochrome(prog);
  if (mono && HerculesAnswers(prog)) return 2;
  const uint8_t display = prog.pc.video().DisplayCombination();
  if (display == 7) return mono ? 6 : 11;
  if (display == 8) return mono ? 6 : 7;
  const machine::VideoBios::EgaInfo ega = prog.pc.video().EgaInformation();
  // An EGA BIOS reports its memory size as 0 to 3 in BL; a larger value means that none answered.
  if (ega.bl <= 3) {
    const bool colourDisplay = ega.bh == 0;
    if (colourDisplay && (ega.cl & 0x06) == 0x06) return 10;
    return colourDisplay ? 5 : 4;
  }
  if (mono) return 1;
  if (display == 0 || display == 0xFF) {
    video.RetracePort = kCgaStatusPort;
    return 3;
  }
  return display == 0x0B ? 8 : 9;
}

// The cell height of the pointer grid: 7 on a tall EGA or VGA text screen of a late DOS, else 8.
uint8_t CellHeight(Program& prog, int16_t adapter) {
  // The BIOS byte holds the rows less one, so a 50-row screen stores 49 and passes, while 43 rows
  // store 42 and do not. The low byte of the DOS version is its major number.
  const bool tall = !Monochrome(prog) && adapter >= 4 &&
                    prog.pc.PeekByte(kBiosDataSegment, kRowCountByte) > 42 &&
                    (prog.pc.dos().Version() & 0xFF) >= 10;
  return tall ? 7 : 8;
}

// The pointer grid is 640 units wide in either mode, so a 40-column screen has cells of 16.
uint8_t CellWidth(Program& prog) {
  return prog.pc.PeekWord(kBiosDataSegment, kColumnsWord) == 80 ? 8 : 16;
}

// One cell into video memory, after the wait for a horizontal retrace when the adapter needs it.
void PutVideoCell(Program& prog, const TextVideo& video, uint16_t offset, uint8_t character,
                  uint8_t attribute) {
  // A retrace already under way may be too short for the write, so its end is awaited first and
  // then the start of the next. Interrupts stay off from there, or a handler could use up the
  // retrace and the write would show as snow.
  if (video.RetracePort != 0) {
    while (prog.pc.In(video.RetracePort) & 1) {
    }
    prog.pc.DisableInterrupts();
    while (!(prog.pc.In(video.RetracePort) & 1)) {
    }
  }
  prog.pc.PokeByte(video.TextVideoSegment, offset, character);
  if (attribute != kKeepAttribute) prog.pc.PokeByte(video.TextVideoSegment, offset + 1, attribute);
  if (video.RetracePort != 0) prog.pc.EnableInterrupts();
}

// A cell takes two bytes, character then attribute. With the cursor at row 1, column 5 (from 0)
// and rowDown 2 on 80 columns: (3 * 80 + 5) * 2 = 490.
uint16_t CursorOffset(Program& prog, int rowDown) {
  uint8_t row = 0, column = 0;
  prog.pc.video().GetCursor(row, column);
  const int columns = prog.pc.PeekWord(kBiosDataSegment, kColumnsWord);
  return static_cast<uint16_t>(((row + rowDown) * columns + column) * 2);
}

}  // namespace

int16_t DetectVideoAdapter(Program& prog, TextVideo& video) {
  if (video.VideoAdapterType != 0) return video.VideoAdapterType;
  video.TextVideoSegment = Monochrome(prog) ? 0xB000 : 0xB800;
  video.RetracePort = 0;
  video.VideoAdapterType = ClassifyAdapter(prog, video);
  return video.VideoAdapterType;
}

// The adapter type is stored, but the cell size is measured on each call, since a mode change can
// alter rows and columns.
void MeasureMouseCell(Program& prog, TextVideo& video) {
  const int16_t adapter = DetectVideoAdapter(prog, video);
  video.MouseCellWidth = CellWidth(prog);
  video.MouseCellHeight = CellHeight(prog, adapter);
}

void InitTextScreen(Program& prog, TextVideo& video, int16_t top, int16_t left, int16_t bottom,
                    int16_t right) {
  if (prog.MousePresent == 0) return;
  MeasureMouseCell(prog, video);
  const int width = video.MouseCellWidth, height = video.MouseCellHeight;
  // The limits are the left edges of the first and last cells: column 80 at width 8 gives 632.
  prog.pc.mouse().SetHorizontalRange(static_cast<uint16_t>((left - 1) * width),
                                     static_cast<uint16_t>((right - 1) * width));
  prog.pc.mouse().SetVerticalRange(static_cast<uint16_t>((top - 1) * height),
                                   static_cast<uint16_t>((bottom - 1) * height));
}

void ReadMouseCell(Program& prog, TextVideo& video, int16_t& column, int16_t& row, int16_t& buttons) {
  // Real cells count from 1, so a column or row of 0 tells the caller that there is no mouse.
  column = row = buttons = 0;
  if (prog.MousePresent == 0) return;
  MeasureMouseCell(prog, video);
  int16_t x = 0, y = 0, pressed = 0;
  ReadMouseState(prog, x, y, pressed);
  // x 344 at width 8 gives 43 + 1 = column 44.
  column = static_cast<int16_t>(x / video.MouseCellWidth + 1);
  row = static_cast<int16_t>(y / video.MouseCellHeight + 1);
  buttons = static_cast<int16_t>(pressed & 7);
}

void WriteArrayRows(Program& prog, TextVideo& video, const std::vector<std::string>& rows, int first,
                    int count, int startColumn, int width, uint8_t attribute) {
  DetectVideoAdapter(prog, video);
  const int columns = prog.pc.PeekWord(kBiosDataSegment, kColumnsWord);
  for (int i = 0; i < count; ++i) {
    // The caller must see to it that rows holds first + count strings; the index is not checked.
    const std::string& text = rows[static_cast<size_t>(first + i)];
    const uint16_t rowStart = CursorOffset(prog, i);
    for (int c = 0; c < width && c < columns; ++c) {
      const size_t at = static_cast<size_t>(startColumn - 1 + c);
      // Blanks past the end of the string wipe what an earlier, longer line left on screen.
      const uint8_t character = at < text.size() ? static_cast<uint8_t>(text[at]) : ' ';
      PutVideoCell(prog, video, static_cast<uint16_t>(rowStart + c * 2), character, attribute);
    }
  }
}

uint16_t ReadTextCursorShape(Program& prog) {
  machine::Regs regs;
  regs.set_ah(kReadCursor);
  prog.pc.Intr(kVideoVector, regs);
  return regs.cx;
}

void SetTextCursorShape(Program& prog, uint16_t shape) {
  machine::Regs regs;
  regs.set_ah(kSetCursorShape);
  regs.cx = shape;
  prog.pc.Intr(kVideoVector, regs);
}

void WriteTextAtCursor(Program& prog, TextVideo& video, const std::string& text, uint8_t attribute) {
  DetectVideoAdapter(prog, video);
  // A software pointer keeps a copy of the cell beneath it and puts that back when it moves, which
  // would undo text written under it.
  HideMouseCursor(prog);
  const uint16_t start = CursorOffset(prog, 0);
  for (size_t i = 0; i < text.size(); ++i) {
    // Nothing is cut at the right edge: text longer than the rest of the row runs on into the next
    // one.
    PutVideoCell(prog, video, static_cast<uint16_t>(start + i * 2), static_cast<uint8_t>(text[i]), attribute);
  }
  ShowMouseCursor(prog);
}

// 94h splits into 4 + 16 = 20 for the blinking foreground and 1 for the background.
void SplitTextAttribute(uint8_t attribute, int16_t& foreground, int16_t& background) {
  foreground = static_cast<int16_t>((attribute & 15) + ((attribute & 0x80) ? 16 : 0));
  background = static_cast<int16_t>((attribute >> 4) & 7);
}

int16_t CountPatternMatches(const std::string& text, const std::string& pattern) {
  if (text.empty() || pattern.empty()) return 0;
  int16_t count = 0;
  size_t at = 0;
  // Adding on the left avoids a subtraction that would wrap around when the pattern is longer than
  // the text.
  while (at + pattern.size() <= text.size()) {
    bool match = true;
    for (size_t i = 0; i < pattern.size() && match; ++i)
      match = pattern[i] == '?' || pattern[i] == text[at + i];
    if (match) {
      ++count;
      at += pattern.size();
    } else {
      ++at;
    }
  }
  return count;
}

// The length stays the same; 80h becomes a zero byte inside the string.
void StripHighBits(std::string& text) {
  for (char& c : text) c = static_cast<char>(static_cast<uint8_t>(c) & 0x7F);
}

void ReplaceControlChars(std::string& text, const std::string& replacement) {
  const char with = replacement.empty() ? ' ' : replacement[0];
  for (char& c : text) {
    // Without the cast, characters from 80h up would be negative where char is signed and be
    // replaced as well.
    if (static_cast<uint8_t>(c) < 32) c = with;
  }
}
