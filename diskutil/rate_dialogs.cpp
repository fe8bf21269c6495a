// Items F and E: the keyboard repeat rate and delay, and the mouse sensitivity, each a marker on a track
// of text characters, applied and kept in KEYBOARD.DAT or MOUSE.DAT on Save, removed on Default.
#include <algorithm>
#include <string>

#include "common/blitter.h"
#include "common/colours.h"
#include "common/devices.h"
#include "common/disk_routines.h"
#include "common/dos_services.h"
#include "common/drawvga.h"
#include "common/font.h"
#include "common/frame.h"
#include "common/key_input.h"
#include "common/line_forms.h"
#include "common/rectangle.h"
#include "common/scrollin.h"
#include "diskutil/diskutil.h"
#include "machine/pc.h"

using namespace colour;

namespace {

// A slider on one text row: first and last are the end columns, column is the marker between them,
// and click is the mouse area in pixels. Both dialogs read the chosen setting from column.
struct Track {
  int16_t row, first, last;
  Rectangle click;
  int16_t column;

  // Prints the whole track and then the marker over it, which also wipes the marker's former
  // place. Columns 31 to 61 need 61 - 31 + 1 = 31 characters.
  void Draw(Program& prog) const {
    PrintBiosFontText(prog, std::string(static_cast<size_t>(last - first + 1), '\xB0'), row, first,
                      kLightGrey, kBlack);
    PrintBiosFontText(prog, "\xDB", row, column, kLightRed, kBlack);
  }
  // The clamp lets callers pass any column, such as one step past an end. The mouse cursor is
  // hidden while the track is printed and shown again afterwards, so Move expects it to be visible
  // on entry.
  void Move(Program& prog, int16_t to) {
    column = std::clamp(to, first, last);
    HideMouseCursor(prog);
    Draw(prog);
    ShowMouseCursor(prog);
  }
};

// The box is both drawn and tested for clicks, and key is what a click on it stands for. The label
// height is fixed at 161, which fits because the boxes of both dialogs run from 146 to 184.
struct DialogButton {
  Rectangle box;
  int16_t light, fill, labelX, dx, hotKey;
  const char* label;
  int16_t key;

  void Draw(Program& prog, bool pressed) const {
    DrawBevelBox(prog, box.x1, box.y1, box.x2, box.y2, pressed ? kDarkGrey : light,
                 pressed ? light : kDarkGrey, fill, fill, -1);
    int16_t x = labelX;
    DrawLabel(prog, label, x, 161, 1, light, dx, hotKey, pressed ? 1 : 0);
  }
};

void Label(Program& prog, const std::string& text, int16_t x, int16_t y) {
  DrawLabel(prog, text, x, y, 1, kWhite, 8, 0, 0);
}

void TitleStrip(Program& prog, int16_t x1, int16_t x2, const std::string& title, int16_t textX) {
  DrawStripedStrip(prog, x1, 148, x2, 182);
  int16_t y = 151;
  DrawShadowText(prog, title, textX, y, 11, 0, 2);
}

// Polls until Save, Default or Esc; the arrows and clicks on the tracks move the markers.
int16_t AwaitDialogKey(Program& prog, const DialogButton (&buttons)[3], Track* horizontal, Track* vertical) {
  // horizontal must be given; vertical may be null, as in the mouse dialog, and Up and Down then
  // do nothing.
  while (true) {
    int16_t x = 0, y = 0, state = 0;
    ReadMouseState(prog, x, y, state);
    int16_t key = UpperCaseKey(ReadKeyNoWait(prog));
    if (key == key_code::kRight) horizontal->Move(prog, horizontal->column + 1);
    if (key == key_code::kLeft) horizontal->Move(prog, horizontal->column - 1);
    if (vertical && key == key_code::kUp) vertical->Move(prog, vertical->column + 1);
    if (vertical && key == key_code::kDown) vertical->Move(prog, vertical->column - 1);
    // The state is read afresh on each turn, so a marker follows the mouse while the button is
    // held down over its track.
    if (state == 1) {
      for (const DialogButton& b : buttons) {
        // A click on a button replaces a key read in the same turn.
        if (b.box.StrictlyContains(x, y)) key = b.key;
      }
      for (Track* track : {horizontal, vertical}) {
        // Turns a pixel into a text column counted from 1, eight pixels to a column: x = 304 gives
        // 39, and x = 300 gives 38.5, rounded to 38. Move holds the result on the track.
        if (track && track->click.StrictlyContains(x, y)) track->Move(prog, RoundToEven(x / 8.0 + 1));
      }
    }
    if (key == 'S' || key == 'D' || key == key_code::kEsc) return key;
  }
}

// AwaitDialogKey returns no key but those of the three buttons, so the last line, which gives Esc,
// is there for completeness.
const DialogButton& ButtonFor(const DialogButton (&buttons)[3], int16_t key) {
  for (const DialogButton& b : buttons) {
    if (b.key == key) return b;
  }
  return buttons[0];
}

}  // namespace

// The markers start from KEYBOARD.DAT, not from the keyboard itself. Esc leaves both the file and
// the rate as they were.
void SetKeyboardRate(Program& prog) {
  DrawTabButton(prog, 0);
  LoadFont(prog, prog.settings.FontNumber);
  auto& g = prog.pc.graphics();
  DrawBevelBox(prog, 132, 140, 494, 279, kWhite, kDarkGrey, kLightGrey, kBlack, -1);
  g.Line(158, 184, 465, 184, kBlack);
  const DialogButton buttons[3] = {
      {{138, 146, 180, 184}, kLightRed, kRed, 146, 9, 0, "Esc", key_code::kEsc},
      {{360, 146, 414, 184}, kLightGreen, kGreen, 370, 9, 1, "Save", 'S'},
      {{414, 146, 488, 184}, kLightMagenta, kMagenta, 423, 8, 1, "Default", 'D'}};
  for (const DialogButton& b : buttons) b.Draw(prog, false);
  TitleStrip(prog, 182, 358, "Keyboard Rate", 200);
  for (int16_t y : {206, 225, 254}) g.Line(139, y, 488, y, kBlack);
  Label(prog, "Slow", 255, 190);
  Label(prog, "Fast", 440, 190);
  // 31 marks from 243 to 483, one above each column of the repeat track from 31 to 61. Ticks and
  // track have to be moved together.
  for (int16_t x = 243; x <= 483; x += 8) g.Line(x, 202, x, 205, kBlue);
  g.Line(243, 195, 243, 205, kBlue);
  g.Line(243, 194, 252, 194, kBlue);
  g.Line(483, 195, 483, 205, kBlue);
  g.Line(474, 194, 483, 194, kBlue);
  for (int16_t x = 243; x <= 267; x += 8) g.Line(x, 244, x, 253, kBlue);
  g.Line(235, 244, 243, 244, kBlue);
  g.Line(268, 244, 275, 244, kBlue);
  Label(prog, "Long", 200, 239);
  Label(prog, "Short", 277, 239);
  Label(prog, "Repeat Rate:", 140, 213);
  Label(prog, " Delay Rate:", 140, 261);

  // Without a file the markers stand at columns 50 and 33, which make a rate of 11 and a delay of
  // 1.
  Track repeat{14, 31, 61, {239, 207, 481, 225}, 50};
  Track delay{17, 31, 34, {240, 256, 268, 272}, 33};
  if (CheckFileExists(prog, "KEYBOARD.DAT")) {
    TextReader reader(prog);
    if (OpenTextFile(reader, "KEYBOARD.DAT")) {
      // Each pair in the file is a column and the value made from it. Value is read just to get
      // past it; Save works it out again from the column.
      int16_t column = 0, value = 0;
      InputField(reader, column);
      InputField(reader, value);
      repeat.column =
          std::clamp(column, repeat.first, repeat.last);  // values out of range to the nearest end
      InputField(reader, column);
      InputField(reader, value);
      delay.column = std::clamp(column, delay.first, delay.last);
    }
  }
  repeat.Draw(prog);
  delay.Draw(prog);
  ShowMouseCursor(prog);
  const int16_t key = AwaitDialogKey(prog, buttons, &repeat, &delay);
  HideMouseCursor(prog);
  ButtonFor(buttons, key).Draw(prog, true);
  // Both scales run backwards, smaller numbers being faster or shorter: column 61 gives rate 0 and
  // column 31 gives 30, while delay columns 31 to 34 give 3 to 0.
  if (key == 'S') {
    const int16_t rate = static_cast<int16_t>(61 - repeat.column),
                  wait = static_cast<int16_t>(34 - delay.column);
    SetTypematicRate(prog, wait, rate);
    TextWriter writer;
    // Repeat first, then delay, column before value: the order in which the fields are read back
    // above.
    QuotedLine(writer, {int32_t{repeat.column}, int32_t{rate}});
    QuotedLine(writer, {int32_t{delay.column}, int32_t{wait}});
    SaveTextFile(prog, "KEYBOARD.DAT", writer);
  } else if (key == 'D' && CheckFileExists(prog, "KEYBOARD.DAT")) {
    DeleteDosFile(prog, "KEYBOARD.DAT");
  }
  WaitMouseRelease(prog);
}

void SetMouseSensitivity(Program& prog) {
  DrawTabButton(prog, 0);
  LoadFont(prog, prog.settings.FontNumber);
  auto& g = prog.pc.graphics();
  DrawBevelBox(prog, 152, 140, 471, 231, kWhite, kDarkGrey, kLightGrey, kBlack, -1);
  g.Line(158, 184, 465, 184, kBlack);
  const DialogButton buttons[3] = {
      {{158, 146, 200, 184}, kLightRed, kRed, 166, 9, 0, "Esc", key_code::kEsc},
      {{340, 146, 394, 184}, kLightGreen, kGreen, 350, 9, 1, "Save", 'S'},
      {{394, 146, 465, 184}, kLightMagenta, kMagenta, 403, 8, 1, "Default", 'D'}};
  for (const DialogButton& b : buttons) b.Draw(prog, false);
  TitleStrip(prog, 202, 338, "Mouse Rate", 217);
  g.Line(158, 206, 465, 206, kBlack);
  Label(prog, "Slow", 160, 190);
  Label(prog, "Fast", 430, 190);
  for (int16_t x = 163; x <= 459; x += 8) g.Line(x, 200, x, 205, kBlue);
  Track track{14, 21, 58, {159, 207, 457, 225}, 21};
  // Function 27 asks the mouse driver for its sensitivity, function 26 further down sets it. v
  // starts at 0, so a driver that leaves it alone fails the range test too.
  int16_t function = 27, h = 0, v = 0, threshold = 0;
  CallMouseDriver(prog, function, h, v, threshold);
  if (v < 2 || v > 100) {
    DrawBevelBox(prog, 152, 140, 471, 231, kLightRed, kDarkGrey, kRed, kBlack, -1);
    int16_t x = 188;
    DrawLabel(prog, "Non Compatible Mouse", x, 159, 2, kLightRed, 12, 0, 0);
    x = 188;
    DrawLabel(prog, " Driver Detected !!", x, 194, 2, kLightRed, 12, 0, 0);
    WaitTicks(prog, 50);
    // Leaves before the track is drawn, so with such a driver nothing can be set or saved.
    return;
  }
  // Spreads the sensitivity over columns 21 to 58: v = 50 gives 39.2, so 39, v = 2 gives 21 and v
  // = 100 gives 58.
  track.column = std::min<int16_t>(RoundToEven(static_cast<float>(v) / 2.6f + 20), 58);
  track.Draw(prog);
  ShowMouseCursor(prog);
  const int16_t key = AwaitDialogKey(prog, buttons, &track, nullptr);
  HideMouseCursor(prog);
  ButtonFor(buttons, key).Draw(prog, true);
  if (key == 'S') {
    // The reverse of the sum above: column 39 gives 49.4, so 49. The ends give 3 and 99, both
    // inside the range accepted at the next start of this dialog. Rounding means that saving an
    // unmoved marker can shift the value slightly, here from 50 to 49.
    int16_t value = RoundToEven(static_cast<float>(track.column - 20) * 2.6f);
    int16_t set = 26, a = value, b = value, c = value;
    CallMouseDriver(prog, set, a, b, c);
    TextWriter writer;
    NumberLine(writer, value);
    SaveTextFile(prog, "MOUSE.DAT", writer);
  } else if (key == 'D' && CheckFileExists(prog, "MOUSE.DAT")) {
    // All three driver values go back to 50, but just when a MOUSE.DAT was there to remove;
    // otherwise Default changes nothing.
    int16_t set = 26, a = 50, b = 50, c = 50;
    CallMouseDriver(prog, set, a, b, c);
    DeleteDosFile(prog, "MOUSE.DAT");
  }
  WaitMouseRelease(prog);
}
