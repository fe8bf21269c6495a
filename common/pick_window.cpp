#include "common/pick_window.h"

#include <algorithm>
#include <vector>

#include "common/colours.h"
#include "common/devices.h"
#include "common/drawvga.h"
#include "common/font.h"
#include "common/frame.h"
#include "common/scrollin.h"

namespace {

using namespace colour;

constexpr int16_t kEnterColour = 10;

Rectangle Box(int x1, int y1, int x2, int y2) {
  return {static_cast<int16_t>(x1), static_cast<int16_t>(y1), static_cast<int16_t>(x2),
          static_cast<int16_t>(y2)};
}

struct Button {
  Rectangle panel;  // clicks count strictly inside
  int16_t light;    // the raised bevel's light colour; its dark one is 8 (swapped when pressed)
  int16_t fill;
  const char* label;  // nullptr: the Enter symbol
  int16_t labelX, labelY, dx;
  int16_t key;
  bool drawn;  // false: the paging buttons of a list that just fits, which take clicks unseen
};

// A button placed from an origin: the list's top left pixel for the column of buttons left of the list,
// the list's right edge at the same height for the sideways pair.
struct ButtonPlace {
  int x1, y1, x2, y2;
  int16_t light, fill;
  const char* label;
  int labelX, labelY;
  int16_t dx, key;
};

constexpr ButtonPlace kColumnButtons[] = {
    {-55, -43, -15, -18, kLightRed, kRed, "Esc", -48, -34, 9, key_code::kEsc},
    {-55, -17, -15, 10, kLightGreen, kGreen, nullptr, -45, -7, 0, key_code::kEnter},
    {-55, 11, -35, 39, kLightCyan, kCyan, "\x18", -49, 23, 8, key_code::kUp},
    {-34, 11, -15, 39, kLightCyan, kCyan, "\x19", -28, 23, 8, key_code::kDown},
};
constexpr ButtonPlace kPagingButtons[] = {
    {-55, 40, -15, 68, kLightCyan, kCyan, "PgUp", -51, 50, 8, key_code::kPgUp},
    {-55, 69, -15, 97, kLightCyan, kCyan, "PgDn", -51, 79, 8, key_code::kPgDn},
    {-55, 98, -15, 126, kLightCyan, kCyan, "Home", -51, 108, 8, key_code::kHome},
    {-55, 127, -15, 155, kLightCyan, kCyan, "End", -48, 137, 8, key_code::kEnd},
};
constexpr ButtonPlace kSidewaysButtons[] = {
    {-61, -43, -31, -17, kLightMagenta, kMagenta, "\x11", -52, -33, 7, key_code::kLeft},
    {-30, -43, 1, -17, kLightMagenta, kMagenta, "\x10", -18, -33, 7, key_code::kRight},
};

// The view onto the list: the entry in the first row, the cursor row, the first character shown.
struct View {
  int first = 1;
  int cur = 1;
  int hOff = 1;
  friend bool operator==(const View&, const View&) = default;
};

struct Window {
  Program& prog;
  std::span<const std::string> entries;
  PickWindowLook look;
  int top = 0, left = 0;      // the text row of the first entry and the column left of the entries
  int x = 0, y = 0;           // the pixel of that column and row: left x 8, top x 16
  int rows = 0;               // the rows shown
  int lastRow = 0;            // the window's last text row: top + rows
  int width = 0, length = 0;  // the row's width and the entries' length, in characters
  int buttonBottom = 0;       // the bottom of the button panel
  bool longList = false;      // more entries than the window holds: the paging buttons are drawn
  bool pagingKeys = false;    // at least as many entries as the window holds: paging keys and clicks act
  bool sideways = false;      // the entries are wider than a row: they scroll sideways
  std::vector<Button> buttons;
  View view;
  bool repeating = false;  // the current key or button press has made its first step

  int count() const { return static_cast<int>(entries.size()); }
  int right() const { return x + width * 8; }
};

void AddButtons(std::vector<Button>& buttons, std::span<const ButtonPlace> places, int x, int y,
                bool drawn = true) {
  for (const ButtonPlace& p : places) {
    buttons.push_back({Box(x + p.x1, y + p.y1, x + p.x2, y + p.y2), p.light, p.fill, p.label,
                       static_cast<int16_t>(x + p.labelX), static_cast<int16_t>(y + p.labelY), p.dx, p.key,
                       drawn});
  }
}

std::vector<Button> ButtonsOf(const Window& w) {
  std::vector<Button> buttons;
  AddButtons(buttons, kColumnButtons, w.x, w.y);
  if (w.pagingKeys) AddButtons(buttons, kPagingButtons, w.x, w.y, w.longList);
  if (w.sideways) AddButtons(buttons, kSidewaysButtons, w.right(), w.y);
  return buttons;
}

const Button* ButtonFor(const Window& w, int16_t key) {
  for (const Button& b : w.buttons) {
    if (b.key == key) return &b;
  }
  return nullptr;
}

void DrawButton(Window& w, const Button& b, bool pressed) {
  const Rectangle& a = b.panel;
  DrawPanel(w.prog, a.x1, a.y1, a.x2, a.y2, pressed ? kDarkGrey : b.light, pressed ? b.light : kDarkGrey,
            b.fill, b.fill, -1);
  int16_t x = b.labelX;
  if (!b.label) {
    int16_t colour = pressed ? kBlack : kEnterColour;
    DrawEnterSymbol(w.prog, x, b.labelY, colour);
  } else {
    DrawLabel(w.prog, b.label, x, b.labelY, 1, b.light, b.dx, 0, pressed ? 1 : 0);
  }
}

void DrawButtons(Window& w) {
  for (const Button& b : w.buttons) {
    if (b.drawn) DrawButton(w, b, false);
  }
}

void ShowPressed(Window& w, int16_t key) {
  const Button* b = ButtonFor(w, key);
  if (!b || !b->drawn) return;  // a paging key of a list that just fits has no button to show
  HideMouseCursor(w.prog);
  DrawButton(w, *b, true);
  ShowMouseCursor(w.prog);
}

// Cut or padded with blanks to n characters.
std::string Fitted(std::string text, int n) {
  text.resize(static_cast<size_t>(std::max(n, 0)), ' ');
  return text;
}

int16_t ExtensionColour(const std::string& entry) {
  int16_t colour = kBlack;
  if (entry.find(".BAT") != std::string::npos) colour = 5;
  if (entry.find(".COM") != std::string::npos) colour = 4;
  if (entry.find(".EXE") != std::string::npos) colour = 1;
  return colour;
}

void DrawRow(Window& w, int row, bool cursor) {
  const int index = w.view.first + row - 1;
  const std::string& entry = w.entries[static_cast<size_t>(index - 1)];
  const int16_t background = cursor ? kRed : kLightGrey;
  int16_t text = cursor ? kLightGrey : kBlack;
  if (!cursor && w.look.colourByExtension) text = ExtensionColour(entry);

  const int boxTop = (w.top + row) * 16 - 32;
  w.prog.pc.graphics().FilledBox(w.x, boxTop, w.right(), boxTop + 15, background);
  const auto cellRow = static_cast<int16_t>(w.top + row - 1);
  const auto column = static_cast<int16_t>(w.left + 1);
  if (w.look.slotRows) {
    const std::string letter(1, index <= 26 ? static_cast<char>('A' + index - 1) : ' ');
    const std::string tail = entry.size() > 30 ? entry.substr(entry.size() - 30) : entry;
    PrintCellText(w.prog, letter + "  ", cellRow, column, text, background);
    PrintCellText(w.prog, Fitted(tail, w.width - 3), cellRow, static_cast<int16_t>(column + 3), text,
                  background);
  } else {
    const std::string shown =
        entry.size() >= static_cast<size_t>(w.view.hOff) ? entry.substr(w.view.hOff - 1) : "";
    PrintCellText(w.prog, Fitted(shown, w.width), cellRow, column, text, background);
  }
}

// The rows and the raised buttons; then the pointer is shown and typed-ahead keys are thrown away.
void Redraw(Window& w, bool rowsToo) {
  HideMouseCursor(w.prog);
  if (rowsToo) {
    for (int row = 1; row <= w.rows; ++row) DrawRow(w, row, false);
    DrawRow(w, w.view.cur, true);
  }
  DrawButtons(w);
  ShowMouseCursor(w.prog);
  ClearKeyboardBuffer(w.prog);
}

void DrawFrame(Window& w, const std::string& title) {
  Program& prog = w.prog;
  auto& graphics = prog.pc.graphics();
  const int X = w.x, Y = w.y, R = w.right();
  DrawPanel(prog, X - 7, Y - 50, R + 8, w.lastRow * 16 - 9, kWhite, kDarkGrey, kLightGrey, kBlack, -1);
  graphics.FilledBox(X + 1, Y - 42, R - 1, Y - 19, kBlack);
  for (int line = Y - 42; line <= Y - 20; line += 2)
    graphics.Line(X + 1, line, R - 1, line, prog.settings.BackgroundColour);
  graphics.Line(X, Y - 17, R, Y - 17, kBlack);
  if (w.sideways) graphics.FilledBox(R - 63, Y - 43, R, Y - 18, kLightGrey);
  DrawPanel(prog, X - 62, Y - 50, X - 8, w.buttonBottom, kWhite, kDarkGrey, kLightGrey, kBlack, -1);
  int16_t titleX = static_cast<int16_t>(X + 4), titleY = static_cast<int16_t>(Y - 37);
  DrawShadowText(prog, title, titleX, titleY, w.look.titleDx, 0, 1);
}

// A move of the view by one key; the view stays on the list.
void Move(Window& w, int16_t key) {
  View& v = w.view;
  const int n = w.count(), rows = w.rows;
  switch (key) {
    case key_code::kUp:
      if (--v.cur < 1) {
        v.cur = 1;
        v.first = std::max(v.first - 1, 1);
      }
      break;
    case key_code::kDown:
      if (++v.cur > rows) {
        v.cur = rows;
        if (v.first + rows - 1 < n) ++v.first;
      }
      break;
    case key_code::kPgUp:
      v.first -= rows;
      if (v.first < 1) v = {1, 1, v.hOff};
      break;
    case key_code::kPgDn:
      v.first += rows;
      if (v.first + rows - 1 >= n) v = {n - rows + 1, rows, v.hOff};
      break;
    case key_code::kHome:
      v = {1, 1, v.hOff};
      break;
    case key_code::kEnd:
      v = {n - rows + 1, rows, v.hOff};
      break;
    case key_code::kLeft:
      v.hOff = std::max(v.hOff - 1, 1);
      break;
    case key_code::kRight:
      v.hOff = std::min(v.hOff + 1, w.length - w.width + 1);
      break;
    default:
      break;
  }
}

bool Takes(const Window& w, int16_t key) {
  switch (key) {
    case key_code::kEnter:
    case key_code::kEsc:
    case key_code::kUp:
    case key_code::kDown:
      return true;
    case key_code::kTab:
      return static_cast<bool>(w.prog.LogOff);
    case key_code::kLeft:
    case key_code::kRight:
      return w.sideways;
    case key_code::kPgUp:
    case key_code::kPgDn:
    case key_code::kHome:
    case key_code::kEnd:
      return w.pagingKeys;
    default:
      return false;
  }
}

// What a press of the left button at (mx, my) means: a key, or the number of the row it is on (row > 0,
// key Enter). The sideways and paging buttons come before the rows, the Tab button before the others.
struct Hit {
  int16_t key = key_code::kNone;
  int row = 0;
};

Hit HitTest(const Window& w, int mx, int my) {
  const auto early = [](int16_t key) {
    return key != key_code::kEsc && key != key_code::kEnter && key != key_code::kUp && key != key_code::kDown;
  };
  for (const Button& b : w.buttons) {
    if (early(b.key) && b.panel.StrictlyContains(mx, my)) return {b.key};
  }
  const Rectangle rowArea = Box(w.x - 5, w.y - 17, w.right() + 5, w.lastRow * 16 - 16);
  if (rowArea.StrictlyContains(mx, my)) return {key_code::kEnter, std::clamp(my / 16 - w.top + 2, 1, w.rows)};
  if (kTabButton.StrictlyContains(mx, my)) return {key_code::kTab};
  for (const Button& b : w.buttons) {
    if (!early(b.key) && b.panel.StrictlyContains(mx, my)) return {b.key};
  }
  return {};
}

// A window over panels whose outline reaches one pixel further right and down saves one pixel more in
// both directions, so that the outline is put back too.
int PanelReach(const Program& prog) {
  return prog.profile.pickWindowSave == PickWindowSave::kOnePixelLarger ? 1 : 0;
}

}  // namespace

int RunPickWindow(Program& prog, std::span<const std::string> entries, const std::string& title,
                  const PickWindowPlace& place, const PickWindowLook& look) {
  const int n = static_cast<int>(entries.size());
  if (n < 1) return 0;
  const int span = place.bottom - place.top;
  Window w{prog, entries, look};
  w.top = place.top;
  w.left = place.left;
  w.x = place.left * 8;
  w.y = place.top * 16;
  w.longList = n > span;
  w.pagingKeys = n >= span;
  w.rows = w.longList ? std::max(span, 1) : n;
  w.lastRow = w.top + w.rows;
  w.width = std::max<int>(place.width, 0);
  w.length = std::max<int>(place.entryLength, 0);
  w.sideways = w.width < w.length;
  w.buttonBottom = w.y + (w.longList ? 162 : 46);
  w.buttons = ButtonsOf(w);

  HideMouseCursor(prog);
  const int reach = PanelReach(prog);
  const machine::SavedRect saved = prog.pc.graphics().SaveRect(
      w.x - 63, w.y - 51, w.right() + 8 + reach, std::max(w.lastRow * 16 - 9, w.buttonBottom) + reach);
  LoadFont(prog, prog.settings.FontNumber);
  DrawFrame(w, title);
  ShowMouseCursor(prog);
  Redraw(w, true);

  const auto close = [&](int chosen) {
    HideMouseCursor(prog);
    prog.pc.graphics().RestoreRect(saved);
    ShowMouseCursor(prog);
    return chosen;
  };

  for (;;) {
    int16_t key = ReadKeyNoWait(prog);
    int16_t mx = 0, my = 0, mouseButtons = 0;
    ReadMouseState(prog, mx, my, mouseButtons);
    bool byMouse = false;
    if (mouseButtons == 0) w.repeating = false;
    if (mouseButtons == 1) {
      const Hit hit = HitTest(w, mx, my);
      if (hit.row > 0) {
        w.view.cur = hit.row;
        Redraw(w, true);
        WaitMouseRelease(prog);
      }
      if (hit.key != key_code::kNone) {
        key = hit.key;
        byMouse = hit.row == 0;
      }
    }
    if (!Takes(w, key)) continue;

    if (key == key_code::kEsc || key == key_code::kEnter) {
      ShowPressed(w, key);
      WaitMouseRelease(prog);
      return close(key == key_code::kEnter ? w.view.first + w.view.cur - 1 : 0);
    }
    if (key == key_code::kTab) {
      HideMouseCursor(prog);
      prog.LogOff(prog);
      ShowMouseCursor(prog);
      return close(0);
    }

    ShowPressed(w, key);
    if (!byMouse) w.repeating = true;
    const View before = w.view;
    Move(w, key);
    if (byMouse) {
      // The first step of a held button waits, the following ones repeat at once.
      if (!w.repeating) WaitTicks(prog, 5);
      w.repeating = true;
    }
    Redraw(w, !(w.view == before));
  }
}
