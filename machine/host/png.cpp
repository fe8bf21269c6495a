/*
 * Packs an image of colour numbers into a 4-bit palette PNG with libpng. A libpng error jumps back
 * to the setjmp below, where the PNG structs are freed and false is returned; an opened FILE is
 * closed by its unique_ptr on every way out.
 */
#include "machine/host/png.h"

#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace machine {

namespace {

constexpr int kBitsPerPixel = 4;  // 16 colours, two pixels a byte

}  // namespace

bool WritePng(const std::filesystem::path& file, const IndexedImage& image, std::string& error) {
  std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(file.c_str(), "wb"), &std::fclose);
  if (!out) {
    error = "cannot write " + file.string();
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  // info stays null when the first call failed too, so one test covers both.
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    error = "cannot make a PNG writer";
    return false;
  }
  // Two pixels a byte, rounded up: 640 pixels take 320 bytes, 5 take 3. Made before setjmp,
  // because a jump back over the vector's construction would skip its destructor.
  std::vector<png_byte> row((static_cast<size_t>(image.width) + 1) / 2);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    error = "cannot write " + file.string();
    return false;
  }
  png_init_io(png, out.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height),
               kBitsPerPixel, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_color palette[screen::kPalette.size()];
  for (size_t n = 0; n < screen::kPalette.size(); ++n) {
    palette[n] = {static_cast<png_byte>(screen::kPalette[n] >> 16),
                  static_cast<png_byte>(screen::kPalette[n] >> 8),
                  static_cast<png_byte>(screen::kPalette[n])};
  }
  png_set_PLTE(png, info, palette, static_cast<int>(screen::kPalette.size()));
  // Screens are large runs of few colours: unfiltered rows and the fastest compression keep a shot quick
  // and still small.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, Z_BEST_SPEED);
  png_write_info(png, info);
  const uint8_t* pixels = image.pixels.data();
  for (int y = 0; y < image.height; ++y, pixels += image.width) {
    for (int x = 0; x < image.width; x += 2) {
      // The left pixel goes into the high half: colours 5 and 12 give 0x5C. With an odd width the
      // last low half is 0, so nothing is read past the row.
      const int right = x + 1 < image.width ? pixels[x + 1] & 0x0F : 0;
      row[x / 2] = static_cast<png_byte>((pixels[x] & 0x0F) << 4 | right);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace machine
