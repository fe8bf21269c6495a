/*
 * Checks how a numbered font file gets into the machine's memory and what happens when it is
 * absent. The tests write small FONTn.FNT files into the host folder, call LoadFont and read the
 * buffer back through the segment and offset it leaves in the settings. Without the file LoadFont
 * throws ProgramEnded, after a message on the text screen or in graphics mode, depending on the
 * program profile.
 */
#include "common/font.h"

#include <gtest/gtest.h>

#include "common/devices.h"
#include "common/tests/machine_fixture.h"

namespace {

// A font file: the header FDh, segment, offset, the claimed length, then the glyph bytes given.
std::string FontFile(uint16_t claimedLength, const std::string& glyphs) {
  std::string file = {'\xFD', '\x00', '\xA0', '\x00', '\x00'};
  // The length is stored low byte first, so 4096 becomes 00h 10h.
  file += static_cast<char>(claimedLength & 0xFF);
  file += static_cast<char>(claimedLength >> 8);
  return file + glyphs;
}

std::string Pattern(size_t length) {
  std::string bytes(length, '\0');
  // Steps of 7 run through all 256 byte values before they repeat, so glyphs that land a few bytes
  // off do not match.
  for (size_t i = 0; i < length; ++i) bytes[i] = static_cast<char>(i * 7 + 3);
  return bytes;
}

class LoadFontTest : public MachineFixture {
 protected:
  uint8_t FontByte(int index) {
    const SharedSettings& s = prog.settings;
    // A real-mode address is segment * 16 + offset. Both are read from the settings on each call,
    // because a reload may move the buffer.
    return pc.memory().Read8((uint32_t{s.FontBufferSegment} << 4) + s.FontBufferOffset + index);
  }
  std::string TextRow(int row) {
    std::string text;
    for (int column = 0; column < 80; ++column) text += static_cast<char>(pc.video().TextChar(row, column));
    // On a blank row the search returns npos, and adding 1 wraps it to 0, which gives an empty
    // string.
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
};

TEST_F(LoadFontTest, LoadsTheGlyphsIntoTheFontBufferAndSetsItsAddress) {
  const std::string glyphs = Pattern(4096);
  WriteHostFile("FONT4.FNT", FontFile(4096, glyphs));
  LoadFont(prog, 4);
  EXPECT_NE(prog.settings.FontBufferSegment, 0);
  for (int i = 0; i < 4096; ++i)
    ASSERT_EQ(FontByte(i), static_cast<uint8_t>(glyphs[i])) << "glyph byte " << i;
  EXPECT_EQ(prog.graphicsCharset, pc.video().GetFontInfo(1).table);
  EXPECT_EQ(prog.rom8x14, pc.video().GetFontInfo(2).table);
}

TEST_F(LoadFontTest, TakesAtMostTheGlyphBytesWhateverTheHeaderClaims) {
  // The file really holds the 8000 bytes it claims, so only a limit inside LoadFont can stop the
  // copy after 4096.
  WriteHostFile("FONT4.FNT", FontFile(8000, std::string(8000, '\xAA')));
  LoadFont(prog, 4);
  EXPECT_EQ(FontByte(4095), 0xAA);
  for (int i = 4096; i < 8000; ++i) ASSERT_NE(FontByte(i), 0xAA) << "written past the glyphs at " << i;
}

TEST_F(LoadFontTest, AShortFileLeavesTheRestOfTheGlyphsBlankEvenInReusedMemory) {
  WriteHostFile("FONT1.FNT", FontFile(4096, std::string(4096, '\xFF')));
  WriteHostFile("FONT2.FNT", FontFile(4096, std::string(100, '\x11')));
  // The fonts alternate so that the short one can land in memory that FONT1 filled with FFh. Bytes
  // left over from it would show up in the loop below, which also looks two bytes past the glyphs.
  LoadFont(prog, 1);
  LoadFont(prog, 2);
  LoadFont(prog, 1);
  LoadFont(prog, 2);  // may land where a full font lay before
  EXPECT_EQ(FontByte(99), 0x11);
  for (int i = 100; i < 4098; ++i) ASSERT_EQ(FontByte(i), 0) << "glyph byte " << i;
}

TEST_F(LoadFontTest, ReloadingReleasesTheEarlierBuffer) {
  WriteHostFile("FONT3.FNT", FontFile(4096, Pattern(4096)));
  for (int i = 0; i < 400; ++i) ASSERT_NO_THROW(LoadFont(prog, 3)) << "load " << i;  // 400 x 4 KiB > 640 KiB
}

TEST_F(LoadFontTest, Orba07LooksInItsHomeDirectory) {
  prog.profile = test_profile::BatchEditor();
  prog.HomeDirectory = "C:\\ORBA\\";
  const std::string glyphs = Pattern(4096);
  WriteHostFile("ORBA/FONT4.FNT", FontFile(4096, glyphs));
  LoadFont(prog, 4);
  EXPECT_EQ(FontByte(4095), static_cast<uint8_t>(glyphs[4095]));
}

TEST_F(LoadFontTest, MissingFontEndsOnTheTextScreenWithTheMessage) {
  for (ProgramProfile profile :
       {test_profile::FileManager(), test_profile::DiskUtilities(), test_profile::SetUp(),
        test_profile::FolderEditor(), test_profile::PhoneBook()}) {
    prog.profile = profile;
    // Set anew on each pass, because the failure before it left the screen in mode 3.
    pc.video().SetMode(0x12);
    EXPECT_THROW(LoadFont(prog, 7), machine::ProgramEnded);
    EXPECT_EQ(pc.video().Mode(), 0x03);
    EXPECT_EQ(TextRow(0), "Cannot find FONT7.FNT font file.   Program Abort !");
  }
}

struct GraphicsMessageCase {
  ProgramProfile program;
  const char* message;
  // Length of the pause in timer ticks, about 18.2 to the second, so 40 ticks are roughly 2.2
  // seconds.
  int32_t ticks;
};

class MissingFontInGraphicsTest : public LoadFontTest,
                                  public testing::WithParamInterface<GraphicsMessageCase> {};

TEST_P(MissingFontInGraphicsTest, StaysInGraphicsShowsTheMessageAndWaits) {
  const GraphicsMessageCase& c = GetParam();
  prog.profile = c.program;
  prog.HomeDirectory = "C:\\ORBA\\";
  pc.video().SetMode(0x12);
  const int32_t before = ReadTickCount(prog);
  EXPECT_THROW(LoadFont(prog, 12), machine::ProgramEnded);
  const int32_t waited = ReadTickCount(prog) - before;
  EXPECT_EQ(pc.video().Mode(), 0x12);
  ASSERT_EQ(pc.graphics().DrawnTexts().size(), 1u);
  EXPECT_EQ(pc.graphics().DrawnTexts()[0].text, c.message);
  // The wait can begin anywhere within a tick, so the count may be one off either way.
  EXPECT_GE(waited, c.ticks - 1);
  EXPECT_LE(waited, c.ticks + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, MissingFontInGraphicsTest,
    testing::Values(GraphicsMessageCase{test_profile::Calendar(), "Missing: FONT12.FNT  font file !!", 50},
                    GraphicsMessageCase{test_profile::BatchEditor(),
                                        "Cannot Find: C:\\ORBA\\FONT12.FNT font file !!", 40}));

}  // namespace
