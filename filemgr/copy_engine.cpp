#include "filemgr/copy_engine.h"

#include "common/blitter.h"
#include "common/devices.h"
#include "common/dos_services.h"
#include "common/drawvga.h"
#include "common/frame.h"
#include "common/key_input.h"
#include "common/scrollin.h"
#include "filemgr/frame_pacer.h"
#include "filemgr/input_panel.h"
#include "filemgr/screen_keys.h"
#include "machine/pc.h"

namespace {

constexpr size_t kCopyBuffer = 15360;

const CommandButton kEnterButton{460, 166, 570, 196, 10, 2, 2, "Enter", 469, 178, 10, 9, 0};
const CommandButton kBlankEnterButton{460, 166, 570, 196, 10, 2, 2, "", 469, 178, 10, 9, 0};
const CommandButton kEscButton{460, 197, 570, 330, 12, 4, 4, "Esc", 471, 211, 12, 10, 0, 2};
const AnswerArea kEnterAnswer{461 - 1, 167 - 1, 569 + 1, 195 + 1, key_code::kEnter};
const AnswerArea kEscAnswer{461 - 1, 198 - 1, 569 + 1, 329 + 1, key_code::kEsc};

struct Progress {
  Program& prog;
  const FileList& list;
  std::string source, destination;
  std::string modeWord;
  bool move = false;
  int32_t filesDone = 0;
  int64_t bytesDone = 0;
  int64_t destinationSize = 0, destinationFree = 0;
  std::string errorText;
  std::string lastDone;  // the name of the last file done, shown in green
  // The progress is drawn, and the window served, once a frame at most.
  FramePacer pacer;
  std::string lastTime;
};

void Label(Program& prog, const std::string& text, int16_t x, int16_t y) {
  DrawLabel(prog, text, x, y, 1, 12, 8, 0, 0);
}

void Value(Program& prog, const std::string& text, int16_t x, int16_t y, int16_t colour) {
  DrawFontText(prog, prog.settings.FontBufferSegment, prog.settings.FontBufferOffset, text, x, y, 8, 0,
               colour);
}

std::string Plain(int64_t value) {
  return std::to_string(value);
}

void DrawLabels(Progress& p) {
  Program& prog = p.prog;
  auto& graphics = prog.pc.graphics();
  graphics.FilledBox(488, 91, 578, 112, 0);
  Value(prog, ReadVolumeLabel(prog, p.source.substr(0, 1)), 490, 96, 15);
  graphics.FilledBox(488, 115, 578, 130, 0);
  Value(prog, ReadVolumeLabel(prog, p.destination.substr(0, 1)), 490, 116, 15);
}

void DrawProgressScreen(Progress& p) {
  Program& prog = p.prog;
  auto& graphics = prog.pc.graphics();
  DrawBackground(prog);
  DrawPanel(prog, 40, 80, 590, 145, 12, 8, 4, 0, -1);
  Label(prog, "From:", 55, 99);
  Label(prog, "  To:", 55, 119);
  graphics.FilledBox(95, 91, 580, 133, 0);
  Value(prog, p.source, 98, 96, 15);
  Value(prog, p.destination, 98, 116, 15);
  DrawLabels(p);
  DrawPanel(prog, 40, 146, 590, 370, 12, 8, 4, 0, -1);
  graphics.Line(48, 343, 582, 343, 0);
  graphics.FilledBox(50, 346, 580, 360, 0);
  graphics.FilledBox(52, 349, 575, 357, 8);
  const struct {
    std::string text;
    int16_t y;
  } labels[] = {
      {"Total Files Marked:", 165},       {"Total Bytes Marked:", 185},
      {"  Destination Size:", 205},       {"Total Files " + p.modeWord, 225},
      {"Total Bytes " + p.modeWord, 245}, {"  Destination Free:", 265},
      {" File Being " + p.modeWord, 285}, {std::string(8, ' ') + p.modeWord + " OK ", 305},
  };
  for (const auto& label : labels) Label(prog, label.text, 55, label.y);
  graphics.FilledBox(206, 158, 440, 318, 0);
  Value(prog, Plain(p.list.taggedCount), 209, 162, 11);
  Value(prog, Plain(p.list.taggedBytes), 209, 182, 13);
  Value(prog, Plain(p.destinationSize), 209, 202, 14);
  DrawPanel(prog, 453, 159, 577, 337, 15, 8, 7, 0, -1);
  DrawCommandButton(prog, kEscButton, false);
}

// The bar and the counters; bytes of the file being copied count in the bytes done.
void DrawCounters(Progress& p, int64_t copiedOfFile) {
  Program& prog = p.prog;
  const int32_t step = p.list.taggedCount > 0 ? 522 / p.list.taggedCount : 0;
  prog.pc.graphics().FilledBox(53, 350, static_cast<int16_t>(step * p.filesDone + 52), 356, 13);
  prog.pc.graphics().FilledBox(206, 219, 440, 278, 0);
  Value(prog, Plain(p.filesDone), 209, 222, 11);
  Value(prog, Plain(p.bytesDone + copiedOfFile), 209, 242, 13);
  Value(prog, Plain(p.destinationFree), 209, 262, 14);
}

// The name of the file being handled.
void DrawCurrentName(Progress& p, const std::string& name) {
  p.prog.pc.graphics().FilledBox(206, 279, 440, 299, 0);
  Value(p.prog, name, 209, 282, 15);
}

// The name of the last file done, in green.
void DrawDoneName(Progress& p, const std::string& name) {
  p.prog.pc.graphics().FilledBox(206, 299, 440, 318, 0);
  Value(p.prog, name, 209, 302, 10);
}

// Between two pieces of a large file, once a frame: how far the copy is, the clock, and one poll of the
// machine so the window takes its events and shows the frame. Keys wait for the test between files.
void KeepAlive(Progress& p, const std::string& name, int64_t copiedOfFile) {
  if (!p.pacer.Due()) return;
  DrawCurrentName(p, name);
  DrawCounters(p, copiedOfFile);
  KeepClock(p.prog, p.lastTime);
  p.prog.pc.Poll(machine::PollKind::kTimer);
}

// Esc typed or clicked on the Esc button: the button drawn pressed.
bool EscRequested(Program& prog) {
  if (!EscWaiting(prog, kEscAnswer.area.x1, kEscAnswer.area.y1, kEscAnswer.area.x2, kEscAnswer.area.y2))
    return false;
  DrawCommandButton(prog, kEscButton, true);
  WaitMouseRelease(prog);
  return true;
}

// The failure of the copy on the red bar; true when the user asks for a retry.
bool AskRetry(Progress& p, const std::string& name) {
  Program& prog = p.prog;
  auto& graphics = prog.pc.graphics();
  p.errorText = LastErrorText(prog);
  // The progress is drawn once a frame: bring it up to the failure.
  p.destinationFree = ReadFullDiskFree(prog, p.destination.substr(0, 1));
  DrawCurrentName(p, name);
  if (!p.lastDone.empty()) DrawDoneName(p, p.lastDone);
  DrawCounters(p, 0);
  graphics.FilledBox(98, 321, 440, 340, 4);
  Value(prog, p.errorText, 100, 323, 14);
  DrawCommandButton(prog, kEnterButton, false);
  ShowMouseCursor(prog);
  const AnswerArea answers[] = {kEnterAnswer, kEscAnswer};
  bool clicked = false;
  const int16_t answer = AwaitAnswer(prog, answers, clicked);
  graphics.FilledBox(98, 321, 440, 340, 4);
  if (answer == key_code::kEsc) {
    DrawCommandButton(prog, kEscButton, true);
    ReleaseAnswerClick(prog, clicked);
    return false;
  }
  DrawCommandButton(prog, kEnterButton, true);
  ReleaseAnswerClick(prog, clicked);
  DrawLabels(p);
  DrawCommandButton(prog, kBlankEnterButton, false);
  return true;
}

// Copies (or moves) one file until it is done or the user abandons the operation; false for Esc.
bool HandleFile(Progress& p, const std::string& name, std::string& buffer) {
  Program& prog = p.prog;
  const CopyProgress keepAlive = [&p, &name](int64_t copied) { KeepAlive(p, name, copied); };
  while (true) {
    int16_t status = 0;
    CopyFileKeepStamp(prog, p.source + name, p.destination + name, buffer, status, keepAlive);
    if (DosErrorOccurred(prog) == 0) {
      if (p.move) DeleteDosFile(prog, p.source + name);
      if (DosErrorOccurred(prog) == 0) return true;
    }
    if (!AskRetry(p, name)) return false;
  }
}

// After a file, or at the end: the names, the free space and the counters.
void DrawFileDone(Progress& p, const std::string& name, const std::string& drive) {
  p.destinationFree = ReadFullDiskFree(p.prog, drive);
  DrawCurrentName(p, name);
  DrawDoneName(p, name);
  DrawCounters(p, 0);
}

}  // namespace

bool IsSameDirectory(Program& prog, const std::string& source, const std::string& destination) {
  // The roots keep their backslash ("C:\"); other directories are named without it.
  const auto directory = [](const std::string& path) {
    return path.size() > 3 && path.ends_with('\\') ? path.substr(0, path.size() - 1) : path;
  };
  return SameHostEntry(prog, directory(source), directory(destination)) != 0;
}

void CopyTaggedFiles(Program& prog, FileList& list, const std::string& source, const std::string& destination,
                     char key) {
  Progress p{prog, list, source, destination};
  p.move = UpperCaseKey(key) != 'C';
  p.modeWord = p.move ? " Moved:" : "Copied:";
  const std::string drive = destination.substr(0, 1);
  p.destinationFree = ReadFullDiskFree(prog, drive);
  p.destinationSize = ReadFullDiskSize(prog, drive);
  DrawProgressScreen(p);
  DrawCommandButton(prog, kBlankEnterButton, false);
  ShowMouseCursor(prog);
  p.lastTime = SystemTimeText(prog);
  std::string buffer(kCopyBuffer, ' ');
  std::string name;
  for (int32_t i = 1; i <= list.count; ++i) {
    if (list.tags[i] != "*") continue;
    name = list.lines[i].substr(0, 12);
    SqueezeFileName(name);
    if (!HandleFile(p, name, buffer)) return;
    p.lastDone = name;
    p.bytesDone += list.sizes[i];
    ++p.filesDone;
    // Esc is looked for between files, once a frame (and after the first file).
    if (!p.pacer.Due()) continue;
    DrawFileDone(p, name, drive);
    KeepClock(prog, p.lastTime);
    if (EscRequested(prog)) return;
  }
  if (p.filesDone > 0) DrawFileDone(p, name, drive);
  // An Esc typed during the last file is taken here, as the test after every file would take it.
  if (EscRequested(prog)) return;
  prog.pc.graphics().FilledBox(53, 350, 575, 356, 13);
}
