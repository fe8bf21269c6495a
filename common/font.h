// The suite's 8 x 16 font: FONTn.FNT, a memory image of 256 glyphs of 16 bytes after a 7-byte header
// (FDh, the saved segment and offset, the data length), loaded into a font buffer of 2049 words.
#pragma once

#include <cstdint>

#include "common/program.h"

// Loads font file number fontNumber into a new font buffer (the old one is released) and sets
// FontBufferSegment and FontBufferOffset. ORBA07 looks in its HomeDirectory, every other program in the
// current directory. A missing file ends the program with the program's own message.
void LoadFont(Program& prog, int16_t fontNumber);

// Fetches the addresses of the BIOS 8 x 14 character set and of the graphics character set (interrupt
// 43h) through video function 1130h, keeps them in prog and gives them back.
void LoadRomFontPointers(Program& prog, uint16_t& rom14Segment, uint16_t& rom14Offset,
                         uint16_t& graphicsSegment, uint16_t& graphicsOffset);
