/*
 * Builds a .bmp file as a byte vector, appending 54 header bytes through put16 and put32 and then
 * the pixel rows, strictly in file order because nothing is patched afterwards.
 */
#include "demo/Bitmap.h"

namespace erp::demo {
namespace {

void put16(std::vector<std::uint8_t>& out, unsigned value) {
  // Low byte first, as BMP fields are little-endian: 0x1234 goes out as 34 12.
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void put32(std::vector<std::uint8_t>& out, unsigned value) {
  put16(out, value & 0xFFFF);
  put16(out, value >> 16);
}

}  // namespace

std::vector<std::uint8_t> logoBitmap(int width, int height, std::uint8_t red, std::uint8_t green,
                                     std::uint8_t blue) {
  // Width 5 needs 15 bytes; (15 + 3) & ~3 gives 16, so one pad byte ends each row.
  const unsigned rowBytes = (static_cast<unsigned>(width) * 3 + 3) & ~3u;  // rows padded to 4 bytes
  const unsigned pixelBytes = rowBytes * static_cast<unsigned>(height);
  std::vector<std::uint8_t> out;
  out.reserve(54 + pixelBytes);
  // BITMAPFILEHEADER
  out.push_back('B');
  out.push_back('M');
  put32(out, 54 + pixelBytes);
  put32(out, 0);
  put32(out, 54);
  // BITMAPINFOHEADER: bottom-up rows, no compression, 72 dpi
  put32(out, 40);
  put32(out, static_cast<unsigned>(width));
  put32(out, static_cast<unsigned>(height));
  put16(out, 1);
  put16(out, 24);
  put32(out, 0);
  put32(out, pixelBytes);
  put32(out, 2835);
  put32(out, 2835);
  put32(out, 0);
  put32(out, 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool band = y >= height / 4 && y < height * 3 / 4;
      const bool stripe = (x + y) % 16 < 3;
      // The stripe inverts what it crosses: white inside the band, coloured outside. At height 64
      // the band is rows 16 to 47.
      const bool coloured = band != stripe;
      // BMP stores a pixel as blue, green, red.
      out.push_back(coloured ? blue : 0xFF);
      out.push_back(coloured ? green : 0xFF);
      out.push_back(coloured ? red : 0xFF);
    }
    for (unsigned pad = static_cast<unsigned>(width) * 3; pad < rowBytes; ++pad) out.push_back(0);
  }
  return out;
}

}  // namespace erp::demo
