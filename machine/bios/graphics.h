// The drawing services the programs use besides the blitter: pixels, lines, boxes, clearing, scrolling,
// saving and restoring a rectangle. They act on the adapter's planes directly and leave its registers as
// they were. Also the log of texts drawn, which scripts and traces read back.
#pragma once

#include <string>
#include <vector>

namespace machine {

class Trace;
class Vga;

struct DrawnText {
  int x = 0;
  int y = 0;
  int colour = 0;
  std::string text;
};

// A rectangle of pixels saved by SaveRect, to be put back by RestoreRect.
struct SavedRect {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::vector<uint8_t> pixels;  // colour numbers, row by row
};

class Graphics {
 public:
  explicit Graphics(Vga& vga) : vga_(vga) {}

  void PutPixel(int x, int y, int colour);
  void Line(int x1, int y1, int x2, int y2, int colour);
  void Box(int x1, int y1, int x2, int y2, int colour);
  void FilledBox(int x1, int y1, int x2, int y2, int colour);
  // Fills the screen and forgets the texts drawn.
  void Clear(int colour = 0);
  // Moves the whole image up by `lines` scan lines and fills the rows freed at the bottom with `colour`.
  void ScrollUp(int lines, int colour);
  SavedRect SaveRect(int x1, int y1, int x2, int y2) const;
  void RestoreRect(const SavedRect& rect);

  // The texts the toolkit has drawn since the screen was last cleared, while they are kept; each also goes
  // to the trace either way.
  void NoteText(int x, int y, int colour, const std::string& text);
  const std::vector<DrawnText>& DrawnTexts() const { return texts_; }
  // Whether NoteText keeps the texts (the default). Runs that never read them back turn it off, so a
  // program drawing for hours without clearing does not grow the log.
  void KeepDrawnTexts(bool keep);
  // The log the drawn texts go to (not owned; nullptr for none).
  void SetTrace(Trace* trace) { trace_ = trace; }

 private:
  void FillSpan(int x1, int x2, int y, int colour);
  // Pixels y1..y2 of column x, clipped to the screen.
  void UprightLine(int x, int y1, int y2, int colour);

  Vga& vga_;
  std::vector<DrawnText> texts_;
  bool keepTexts_ = true;
  Trace* trace_ = nullptr;
};

}  // namespace machine
