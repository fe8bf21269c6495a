#include "common/font.h"

#include <algorithm>
#include <array>
#include <string>

#include "common/devices.h"
#include "common/dos_services.h"
#include "machine/pc.h"

namespace {

constexpr uint16_t kBufferParagraphs = 257;  // 2049 words
constexpr uint16_t kGlyphBytes = 256 * 16;
constexpr uint16_t kHeaderBytes = 7;

// How a program reports a missing font file before it ends.
struct MissingFontReport {
  std::string message;
  bool textScreen;  // switch to the 80 x 25 text screen first (else the graphics screen is cleared)
  int16_t waitTicks;
};

MissingFontReport MissingFont(const Program& prog, const std::string& name) {
  switch (prog.profile.font) {
    case FontRules::kCalendar:
      return {"Missing: " + name + "  font file !!", false, 50};
    case FontRules::kHomeDirectory:
      return {"Cannot Find: " + prog.HomeDirectory + name + " font file !!", false, 40};
    default:
      return {"Cannot find " + name + " font file.   Program Abort !", true, 0};
  }
}

[[noreturn]] void EndForMissingFont(Program& prog, const std::string& name) {
  const MissingFontReport report = MissingFont(prog, name);
  auto& video = prog.pc.video();
  prog.pc.graphics().Clear(0);
  if (report.textScreen) video.SetMode(machine::video_mode::kText);
  video.SetCursor(0, 0);
  video.WriteString(report.message, 15);
  // The BIOS prints it; the log of drawn texts gets it too, so that a graphics screen still tells why.
  if (!report.textScreen) prog.pc.graphics().NoteText(0, 0, 15, report.message);
  WaitTicks(prog, report.waitTicks);
  prog.pc.loader().EndProgram(0);
}

// Reads the glyphs of a font file into a new font buffer, at most the 4096 bytes the glyphs take
// whatever length the header claims; glyphs the file does not hold stay blank. The earlier buffer is
// released only once the new one is loaded. False when the file cannot be opened or no memory is left.
bool ReadFontFile(Program& prog, const std::string& path) {
  auto& dos = prog.pc.dos();
  uint16_t handle = 0;
  if (dos.Open(path, machine::open_mode::kRead, handle) != 0) return false;
  uint16_t segment = 0, largest = 0;
  if (dos.AllocateMemory(kBufferParagraphs, segment, largest) != 0) {
    dos.Close(handle);
    return false;
  }
  uint8_t* buffer = prog.pc.memory().Data(uint32_t{segment} << 4);
  std::fill(buffer, buffer + kBufferParagraphs * 16, 0);

  std::array<uint8_t, kHeaderBytes> header{};
  uint16_t done = 0;
  dos.Read(handle, header.data(), kHeaderBytes, done);
  const uint16_t length = done == kHeaderBytes ? static_cast<uint16_t>(header[5] | header[6] << 8) : 0;
  dos.Read(handle, buffer, std::min(length, kGlyphBytes), done);
  dos.Close(handle);

  if (prog.settings.FontBufferSegment != 0) dos.FreeMemory(prog.settings.FontBufferSegment);
  prog.settings.FontBufferSegment = segment;
  prog.settings.FontBufferOffset = 0;
  return true;
}

}  // namespace

void LoadFont(Program& prog, int16_t fontNumber) {
  const std::string name = "FONT" + std::to_string(fontNumber) + ".FNT";
  const std::string path =
      (prog.profile.font == FontRules::kHomeDirectory ? prog.HomeDirectory : std::string()) + name;
  if (CheckFileExists(prog, path) == 0 || !ReadFontFile(prog, path)) EndForMissingFont(prog, name);
  uint16_t rom14Segment = 0, rom14Offset = 0, graphicsSegment = 0, graphicsOffset = 0;
  LoadRomFontPointers(prog, rom14Segment, rom14Offset, graphicsSegment, graphicsOffset);
}

void LoadRomFontPointers(Program& prog, uint16_t& rom14Segment, uint16_t& rom14Offset,
                         uint16_t& graphicsSegment, uint16_t& graphicsOffset) {
  prog.rom8x14 = prog.pc.video().GetFontInfo(2).table;
  prog.graphicsCharset = prog.pc.video().GetFontInfo(1).table;
  rom14Segment = prog.rom8x14.segment;
  rom14Offset = prog.rom8x14.offset;
  graphicsSegment = prog.graphicsCharset.segment;
  graphicsOffset = prog.graphicsCharset.offset;
}
