// Builds the suite's twelve fonts and the adapter's 8 x 8, 8 x 14 and 8 x 16 character sets from the console
// fonts of Debian's console-setup (PSF1 or PSF2, gzipped, with Unicode tables), in code page 437 order, and
// writes them as a C++ source file.
//
// A code page 437 character is looked up through the font's Unicode table; a glyph the font lacks is taken
// from another font of the same face, then from any font of the same height, and is a box when no font has
// it. Fonts lower than 16 rows are centred in the 16-row cell, their box-drawing characters extended to the
// cell's edges.
//
// Usage: orba_fontbuild CONSOLE_FONT_FOLDER OUTPUT.cpp
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "machine/host/cp437.h"

namespace {

namespace fs = std::filesystem;

// Code points that show the same shape, tried when a font lacks the code page's own.
const std::map<char32_t, std::vector<char32_t>> kAlternatives = {
    {0x25BA, {0x25B6, 0x25B8}},  // black right-pointing pointer
    {0x25C4, {0x25C0, 0x25C2}},  // black left-pointing pointer
};

// FONT1.FNT .. FONT12.FNT; FONT4 is the default, a VGA face.
const std::array<const char*, 12> kSuiteFonts = {
    "Uni2-Fixed16",           "Uni2-Terminus16",     "Uni2-TerminusBold16", "Uni2-VGA16",
    "Uni2-TerminusBoldVGA16", "Ethiopian-Goha16",    "Uni2-VGA14",          "Uni2-Fixed14",
    "Uni2-Terminus14",        "Uni2-TerminusBold14", "Uni2-Fixed15",        "Ethiopian-Goha14"};
constexpr const char* kRom8x8 = "Uni2-VGA8";
constexpr const char* kRom8x14 = "Uni2-VGA14";
constexpr const char* kRom8x16 = "Uni2-VGA16";

struct Font {
  std::string name;  // "Uni2-VGA16"
  std::string face;  // "VGA16": the part after the character set
  int height = 0;
  std::vector<std::vector<uint8_t>> glyphs;
  std::map<char32_t, size_t> unicode;  // first glyph of each code point
};

std::vector<uint8_t> ReadGzip(const fs::path& path) {
  gzFile file = gzopen(path.c_str(), "rb");
  if (!file) throw std::runtime_error("cannot open " + path.string());
  std::vector<uint8_t> data;
  std::array<uint8_t, 65536> buffer;
  int got = 0;
  while ((got = gzread(file, buffer.data(), buffer.size())) > 0) {
    data.insert(data.end(), buffer.data(), buffer.data() + got);
  }
  gzclose(file);
  if (got < 0) throw std::runtime_error("cannot read " + path.string());
  return data;
}

uint32_t Le32(const std::vector<uint8_t>& d, size_t at) {
  return d.at(at) | d.at(at + 1) << 8 | d.at(at + 2) << 16 | uint32_t{d.at(at + 3)} << 24;
}

// Decodes one UTF-8 sequence at `at`, moving past it.
char32_t DecodeUtf8(const std::vector<uint8_t>& d, size_t& at) {
  uint8_t lead = d.at(at++);
  int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
  char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
  for (int i = 0; i < extra; ++i) code = code << 6 | (d.at(at++) & 0x3F);
  return code;
}

// Reads a PSF1 or PSF2 font of width 8; nothing for other widths.
std::optional<Font> LoadPsf(const fs::path& path) {
  std::vector<uint8_t> d = ReadGzip(path);
  Font font;
  font.name = path.filename().string();
  font.name.resize(font.name.size() - std::string(".psf.gz").size());
  font.face = font.name.substr(font.name.find('-') + 1);
  size_t count = 0, bytesPerGlyph = 0, offset = 0;
  bool hasTable = false, psf2 = false;
  if (d.size() >= 4 && d[0] == 0x36 && d[1] == 0x04) {
    count = (d[2] & 0x01) ? 512 : 256;
    hasTable = (d[2] & 0x02) != 0;
    bytesPerGlyph = d[3];
    font.height = d[3];
    offset = 4;
  } else if (d.size() >= 32 && Le32(d, 0) == 0x864AB572) {
    psf2 = true;
    offset = Le32(d, 8);
    hasTable = (Le32(d, 12) & 1) != 0;
    count = Le32(d, 16);
    bytesPerGlyph = Le32(d, 20);
    font.height = static_cast<int>(Le32(d, 24));
    if (Le32(d, 28) != 8) return std::nullopt;
  } else {
    throw std::runtime_error(path.string() + " is not a PSF font");
  }
  if (bytesPerGlyph != static_cast<size_t>(font.height)) return std::nullopt;
  for (size_t g = 0; g < count; ++g) {
    auto first = d.begin() + static_cast<std::ptrdiff_t>(offset + g * bytesPerGlyph);
    font.glyphs.emplace_back(first, first + static_cast<std::ptrdiff_t>(bytesPerGlyph));
  }
  if (!hasTable) return font;
  // The table lists, per glyph, its code points, then sequences (which are not single characters), then an
  // end mark: PSF1 in 16-bit words (FFFEh, FFFFh), PSF2 in UTF-8 (FEh, FFh).
  size_t at = offset + count * bytesPerGlyph;
  for (size_t g = 0; g < count && at < d.size(); ++g) {
    bool inSequences = false;
    for (;;) {
      char32_t code = 0;
      if (psf2) {
        if (d.at(at) == 0xFF) {
          ++at;
          break;
        }
        if (d.at(at) == 0xFE) {
          ++at;
          inSequences = true;
          continue;
        }
        code = DecodeUtf8(d, at);
      } else {
        code = d.at(at) | d.at(at + 1) << 8;
        at += 2;
        if (code == 0xFFFF) break;
        if (code == 0xFFFE) {
          inSequences = true;
          continue;
        }
      }
      if (!inSequences) font.unicode.emplace(code, g);
    }
  }
  return font;
}

const std::vector<uint8_t>* Lookup(const Font& font, char32_t code) {
  auto found = font.unicode.find(code);
  if (found != font.unicode.end()) return &font.glyphs[found->second];
  auto alternatives = kAlternatives.find(code);
  if (alternatives == kAlternatives.end()) return nullptr;
  for (char32_t other : alternatives->second) {
    found = font.unicode.find(other);
    if (found != font.unicode.end()) return &font.glyphs[found->second];
  }
  return nullptr;
}

// Box-drawing, shade and block characters touch the cell's edges so that they join.
constexpr int kFirstBoxCharacter = 0xB0;
constexpr int kLastBoxCharacter = 0xDF;

// Fills the rows above and below a centred glyph by continuing its edge rows with period two, which keeps
// lines straight and shade patterns regular.
void ExtendToCellEdges(uint8_t* cell, int top, int height, int cellHeight) {
  for (int row = top - 1; row >= 0; --row) cell[row] = cell[row + 2];
  for (int row = top + height; row < cellHeight; ++row) cell[row] = cell[row - 2];
}

class FontFolder {
 public:
  explicit FontFolder(const fs::path& folder) {
    if (!fs::is_directory(folder)) {
      throw std::runtime_error("the console fonts folder " + folder.string() +
                               " is missing; install Debian's console-setup-linux package");
    }
    std::vector<fs::path> paths;
    for (const auto& entry : fs::directory_iterator(folder)) {
      std::string file = entry.path().filename().string();
      if (file.size() > 7 && file.ends_with(".psf.gz")) paths.push_back(entry.path());
    }
    std::sort(paths.begin(), paths.end());
    for (const fs::path& path : paths) {
      if (auto font = LoadPsf(path)) fonts_.push_back(std::move(*font));
    }
  }

  // The 256 glyphs of `name` in code page 437 order, each `cellHeight` rows, the font centred in the cell.
  std::vector<uint8_t> CodePage437(const std::string& name, int cellHeight,
                                   std::vector<std::string>& boxed) const {
    const Font& font = Find(name);
    if (font.height > cellHeight) {
      throw std::runtime_error(name + " is higher than " + std::to_string(cellHeight));
    }
    std::vector<const Font*> sources = {&font};
    for (const Font& other : fonts_) {
      if (&other != &font && other.face == font.face) sources.push_back(&other);
    }
    for (const Font& other : fonts_) {
      if (other.face != font.face && other.height == font.height) sources.push_back(&other);
    }
    const int top = (cellHeight - font.height) / 2;
    std::vector<uint8_t> out(256 * static_cast<size_t>(cellHeight), 0);
    for (int c = 1; c < 256; ++c) {
      uint8_t* cell = &out[static_cast<size_t>(c * cellHeight)];
      const std::vector<uint8_t>* glyph = nullptr;
      for (const Font* source : sources) {
        if ((glyph = Lookup(*source, machine::kCp437[c])) != nullptr) break;
      }
      if (glyph) {
        std::copy(glyph->begin(), glyph->end(), cell + top);
        if (c >= kFirstBoxCharacter && c <= kLastBoxCharacter) {
          ExtendToCellEdges(cell, top, font.height, cellHeight);
        }
        continue;
      }
      boxed.push_back(name + " character " + std::to_string(c));
      for (int row = 2; row < cellHeight - 2; ++row) cell[row] = 0x42;
      cell[1] = cell[cellHeight - 2] = 0x7E;
    }
    return out;
  }

 private:
  const Font& Find(const std::string& name) const {
    for (const Font& font : fonts_) {
      if (font.name == name) return font;
    }
    throw std::runtime_error("the console font " + name +
                             ".psf.gz is missing; install Debian's console-setup-linux package");
  }
  std::vector<Font> fonts_;
};

void WriteArray(std::ostream& out, const std::vector<uint8_t>& bytes) {
  for (size_t i = 0; i < bytes.size(); ++i) {
    out << (i % 16 == 0 ? "\n    " : " ") << static_cast<int>(bytes[i]) << ',';
  }
  out << '\n';
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: orba_fontbuild CONSOLE_FONT_FOLDER OUTPUT.cpp\n");
    return 2;
  }
  try {
    FontFolder folder(argv[1]);
    std::vector<std::string> boxed;
    std::ostringstream out;
    out << "// Made by tools/fontbuild from " << argv[1] << "; do not edit.\n"
        << "#include \"machine/bios/font_data.h\"\n\nnamespace font_data {\n\n"
        << "const uint8_t kSuiteFont[kSuiteFonts][256 * 16] = {";
    for (const char* name : kSuiteFonts) {
      out << "\n  {";
      WriteArray(out, folder.CodePage437(name, 16, boxed));
      out << "  },";
    }
    out << "\n};\n\nconst char* const kSuiteFontSource[kSuiteFonts] = {";
    for (const char* name : kSuiteFonts) out << "\n    \"" << name << "\",";
    out << "\n};\n\nconst uint8_t kRom8x8[256 * 8] = {";
    WriteArray(out, folder.CodePage437(kRom8x8, 8, boxed));
    out << "};\n\nconst uint8_t kRom8x14[256 * 14] = {";
    WriteArray(out, folder.CodePage437(kRom8x14, 14, boxed));
    out << "};\n\nconst uint8_t kRom8x16[256 * 16] = {";
    WriteArray(out, folder.CodePage437(kRom8x16, 16, boxed));
    out << "};\n\n}  // namespace font_data\n";
    for (const std::string& missing : boxed) {
      std::fprintf(stderr, "orba_fontbuild: no glyph for %s, a box\n", missing.c_str());
    }

    std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
    file << out.str();
    if (!file) throw std::runtime_error(std::string("cannot write ") + argv[2]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "orba_fontbuild: %s\n", error.what());
    return 1;
  }
  return 0;
}
