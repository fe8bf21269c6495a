// The page "Setup Modem & Printer Parameters": the seven values of CONFIG.DAT in one form, saved with
// F1 (typed or clicked) and left unsaved with Esc.
#include <array>

#include "common/blitter.h"
#include "common/colours.h"
#include "common/config_file.h"
#include "common/devices.h"
#include "common/disk_routines.h"
#include "common/drawvga.h"
#include "common/frame.h"
#include "common/panel_button.h"
#include "common/scrollin.h"
#include "common/strings.h"
#include "setup/pages.h"
#include "setup/settings_files.h"

namespace {

using namespace colour;

// What is done to a value once its field ends. Anything but kNothing also redraws the box, since
// the stored text may then differ from what was typed.
enum class AfterField { kNothing, kUpperCase, kPageLength };

// One row of the form. The pointer to member lets a single loop edit seven different strings. Row
// and column count text cells from 1, while box is in pixels and has to enclose those cells: with
// cells of 8 by 16, column 33 starts at x 256, five pixels inside the left edge 251, and four
// characters end at 288, four short of 292. A change of width therefore needs a change of box.
struct ModemField {
  std::string ModemPrinterSettings::*value;
  int16_t width;  // the maximum length too
  int16_t row, column;
  Rectangle box;
  AfterField after;
};

constexpr int kFieldCount = 7;
// The order here is the order in which Enter and Down visit the fields, and it has to match the
// labels in DrawPage, which are paired with the fields by index alone.
const std::array<ModemField, kFieldCount> kFields = {{
    {&ModemPrinterSettings::CommPort, 1, 12, 33, {251, 173, 268, 194}, AfterField::kNothing},
    {&ModemPrinterSettings::BaudRate, 4, 14, 33, {251, 205, 292, 226}, AfterField::kNothing},
    {&ModemPrinterSettings::DialPrefix, 34, 16, 33, {251, 237, 532, 258}, AfterField::kUpperCase},
    {&ModemPrinterSettings::DialSuffix, 34, 18, 33, {251, 269, 532, 290}, AfterField::kUpperCase},
    {&ModemPrinterSettings::ResetCommand, 34, 20, 33, {251, 301, 532, 322}, AfterField::kUpperCase},
    {&ModemPrinterSettings::PrinterPort, 1, 22, 40, {307, 333, 324, 354}, AfterField::kNothing},
    {&ModemPrinterSettings::PageLength, 2, 24, 40, {307, 365, 332, 386}, AfterField::kPageLength},
}};

constexpr PanelButton kEscButton = {{94, 133, 138, 167},   kLightRed, kRed, "Esc", 103, 148, 9, 0,
                                    ButtonShape::kBevelBox};
constexpr PanelButton kSaveButton = {{138, 133, 215, 167},  kLightCyan, kCyan, "F1=Save", 145, 148, 9, 0,
                                     ButtonShape::kBevelBox};

void DrawValueBox(Program& prog, const ModemField& field, const ModemPrinterSettings& settings) {
  DrawSunkenBox(prog, field.box.x1, field.box.y1, field.box.x2, field.box.y2);
  PrintBiosFontText(prog, settings.*field.value, field.row, field.column, 0, 7);
}

void DrawPage(Program& prog, const ModemPrinterSettings& settings) {
  auto& graphics = prog.pc.graphics();
  DrawBevelBox(prog, 88, 127, 542, 397, 15, 8, 7, 0, -1);
  graphics.Line(95, 167, 536, 167, 0);
  graphics.Line(95, 328, 536, 328, 0);
  DrawPanelButton(prog, kEscButton, ButtonLook::kRaised);
  DrawPanelButton(prog, kSaveButton, ButtonLook::kRaised);
  DrawStripedStrip(prog, 217, 135, 534, 165);
  int16_t x = 229, y = 137;
  DrawShadowText(prog, "Setup Modem & Printer Parameters", x, y, 9, 0, 2);
  constexpr std::array<const char*, kFieldCount> labels = {" Comm port:   (1 to 4)",
                                                           " Baud rate:      (300/1200/2400/9600)",
                                                           "    Prefix:",
                                                           "    Suffix:",
                                                           "     Reset:",
                                                           "Printer port: LPT    (1 to 4)",
                                                           "    Paper length:     (lines)"};
  for (int f = 0; f < kFieldCount; ++f) {
    x = 152;
    // The labels run from y 180 to 372 in steps of 32, each seven pixels below the top of its
    // field's box.
    DrawLabel(prog, labels[f], x, static_cast<int16_t>(180 + 32 * f), 1, 15, 9, 0, 0);
  }
  for (const ModemField& field : kFields) DrawValueBox(prog, field, settings);
}

// The field a click outside the edited field lands in, or -1.
int FieldAt(int16_t x, int16_t y) {
  for (int f = 0; f < kFieldCount; ++f) {
    if (kFields[f].box.StrictlyContains(x, y)) return f;
  }
  return -1;
}

// A page length whose number is below 20 is stored as "0".
void ApplyPageLengthRule(std::string& value) {
  // "19" becomes "0", while "20" and above stay exactly as typed, blanks included.
  if (ParseLongNumber(TrimBothEnds(value)) < 20) value.assign(1, '0');
}

}  // namespace

void EditModemPrinterSetup(Program& prog) {
  DrawTabButton(prog, 2);
  ModemPrinterSettings settings;
  ReadModemPrinterSettings(prog, settings);
  DrawPage(prog, settings);

  // The fields end on F1 too, on this page alone.
  const int16_t endingKeys = prog.profile.fieldEndingFunctionKeys;
  // The profile belongs to the whole program, so the old value is put back after the loop, which
  // both Esc and F1 leave by the same way.
  prog.profile.fieldEndingFunctionKeys = 1;
  int f = 0;
  int16_t key = 0;
  while (true) {
    const ModemField& field = kFields[f];
    std::string text = settings.*field.value;
    int16_t offset = 1, column = field.column, foreground = 1, background = 7;
    EditField(prog, text, offset, field.width, field.width, field_filter::kAny, key, field.row, column,
              foreground, background, 0, 7);
    // The text is kept whichever key ended the field, so F1 also saves the field still being
    // edited. Until then the change is in memory only, and Esc drops it.
    settings.*field.value = text;
    // This comes before the test for F1, so a value finished with F1 is saved in its upper-case or
    // corrected form.
    if (field.after != AfterField::kNothing) {
      if (field.after == AfterField::kUpperCase) UppercaseInPlace(settings.*field.value);
      if (field.after == AfterField::kPageLength) ApplyPageLengthRule(settings.*field.value);
      DrawValueBox(prog, field, settings);
    }
    // The field reports only that the click was outside it, so the mouse is read again to find the
    // target. A click on neither a button nor a box leaves f as it was, and the same field is
    // edited again.
    if (key == key_code::kClickOutside) {
      int16_t x = 0, y = 0, buttons = 0;
      ReadMouseState(prog, x, y, buttons);
      if (kEscButton.box.StrictlyContains(x, y)) key = key_code::kEsc;
      if (kSaveButton.box.StrictlyContains(x, y)) key = key_code::kF1;
      if (const int clicked = FieldAt(x, y); clicked >= 0) f = clicked;
    }
    if (key == key_code::kEsc || key == key_code::kF1) break;
    if (key == key_code::kEnter || key == key_code::kDown) f = (f + 1) % kFieldCount;
    // Adding kFieldCount keeps the remainder from going negative: from field 0, Up gives (0 + 7 -
    // 1) % 7 = 6, the last field.
    if (key == key_code::kUp) f = (f + kFieldCount - 1) % kFieldCount;
  }
  prog.profile.fieldEndingFunctionKeys = endingKeys;

  HideMouseCursor(prog);
  DrawPanelButton(prog, key == key_code::kF1 ? kSaveButton : kEscButton, ButtonLook::kPressed);
  // The file is written while the argument is worked out. SaveSettingsFile gets just the result
  // and shows the message when it is 0.
  if (key == key_code::kF1) SaveSettingsFile(prog, "CONFIG.DAT", WriteModemPrinterSettings(prog, settings));
  ShowMouseCursor(prog);
  DrawBackground(prog);
}
