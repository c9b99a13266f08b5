/*
 * Builds a smaller TrueType file from the tables of a face. It marks the wanted glyphs and the
 * components of composite ones, copies their outlines into a new 'glyf', and writes a new 'loca'
 * in which dropped glyphs are empty, so that glyph numbers stay valid. The tables are then laid
 * out behind a directory of offsets and checksums, and the checksum of the whole file is patched
 * into 'head' last, because it covers all other bytes.
 */
#include "report/pdf/TrueTypeSubset.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace report::pdf {

namespace {

uint16_t u16(const QByteArray& data, qsizetype at) {
  if (at < 0 || at + 2 > data.size()) return 0;
  return static_cast<uint16_t>(static_cast<uint8_t>(data[at]) << 8 | static_cast<uint8_t>(data[at + 1]));
}

uint32_t u32(const QByteArray& data, qsizetype at) {
  return static_cast<uint32_t>(u16(data, at)) << 16 | u16(data, at + 2);
}

void put16(QByteArray& out, uint32_t v) {
  out.append(static_cast<char>(v >> 8 & 0xFF));
  out.append(static_cast<char>(v & 0xFF));
}

void put32(QByteArray& out, uint32_t v) {
  put16(out, v >> 16);
  put16(out, v & 0xFFFF);
}

void set32(QByteArray& data, qsizetype at, uint32_t v) {
  for (int i = 0; i < 4; ++i) data[at + i] = static_cast<char>(v >> (24 - 8 * i) & 0xFF);
}

// Sum of big-endian 32-bit words, wrapping on overflow. A short last word is filled with zeros,
// which gives the same sum as the padded table in the file.
uint32_t checksum(const QByteArray& table) {
  uint32_t sum = 0;
  for (qsizetype i = 0; i < table.size(); i += 4) {
    uint32_t word = 0;
    for (qsizetype j = 0; j < 4; ++j)
      word = word << 8 | (i + j < table.size() ? static_cast<uint8_t>(table[i + j]) : 0u);
    sum += word;
  }
  return sum;
}

// Glyph locations of the face: numGlyphs + 1 offsets into 'glyf'.
std::vector<uint32_t> locations(const QByteArray& loca, bool longOffsets, uint16_t glyphCount) {
  // The extra entry marks the end of the last glyph. Short offsets are stored halved, so 50 means
  // byte 100.
  std::vector<uint32_t> offsets(glyphCount + 1u);
  for (uint32_t i = 0; i <= glyphCount; ++i)
    offsets[i] = longOffsets ? u32(loca, i * 4) : u16(loca, i * 2) * 2u;
  return offsets;
}

// Marks `glyph` and, for a composite glyph, every glyph it is assembled from.
void keep(uint32_t glyph, const QByteArray& glyf, const std::vector<uint32_t>& offsets, std::vector<bool>& kept) {
  // Stopping at a glyph already kept also ends the recursion when composites refer to each other
  // in a circle.
  if (glyph + 1 >= offsets.size() || kept[glyph]) return;
  kept[glyph] = true;
  const qsizetype start = offsets[glyph];
  // An empty glyph has no header to read, and a contour count of zero or more means a simple glyph
  // without components.
  if (offsets[glyph + 1] <= offsets[glyph] || static_cast<int16_t>(u16(glyf, start)) >= 0) return;
  enum : uint16_t { Words = 0x1, Scale = 0x8, More = 0x20, XyScale = 0x40, TwoByTwo = 0x80 };
  qsizetype at = start + 10;  // after the glyph header
  uint16_t flags = More;
  while (flags & More && at + 4 <= static_cast<qsizetype>(offsets[glyph + 1])) {
    flags = u16(glyf, at);
    keep(u16(glyf, at + 2), glyf, offsets, kept);
    // Flags and glyph number take 4 bytes, the two arguments 4 as words or 2 as bytes, and the
    // scale follows: a component with Words and Scale is 10 bytes long.
    at += 4 + ((flags & Words) ? 4 : 2);
    if (flags & Scale)
      at += 2;
    else if (flags & XyScale)
      at += 4;
    else if (flags & TwoByTwo)
      at += 8;
  }
}

}  // namespace

QByteArray trueTypeSubset(const QRawFont& face, const std::vector<quint32>& glyphs) {
  QByteArray head = face.fontTable("head");
  const QByteArray maxp = face.fontTable("maxp");
  const QByteArray loca = face.fontTable("loca");
  const QByteArray glyf = face.fontTable("glyf");
  // The sizes cover the fields read below: bytes 50 and 51 of 'head' and the glyph count at byte 4
  // of 'maxp'. An empty result makes PdfFont::write name the font without embedding it.
  if (head.size() < 54 || maxp.size() < 6 || loca.isEmpty() || glyf.isEmpty()) return {};

  const uint16_t glyphCount = u16(maxp, 4);
  const std::vector<uint32_t> offsets = locations(loca, u16(head, 50) == 1, glyphCount);
  std::vector<bool> kept(glyphCount, false);
  keep(0, glyf, offsets, kept);  // .notdef is always there
  for (quint32 g : glyphs) keep(g, glyf, offsets, kept);

  QByteArray newGlyf, newLoca;
  for (uint32_t g = 0; g < glyphCount; ++g) {
    // Written for dropped glyphs too: their offset equals the next one, which is how 'loca' marks
    // an empty glyph.
    put32(newLoca, static_cast<uint32_t>(newGlyf.size()));
    // Clamped so that a 'loca' pointing past the end of 'glyf' cannot make the copy read beyond
    // it.
    const uint32_t begin = offsets[g], end = std::min<uint32_t>(offsets[g + 1], glyf.size());
    if (kept[g] && end > begin) {
      newGlyf.append(glyf.constData() + begin, end - begin);
      while (newGlyf.size() % 4) newGlyf.append('\0');
    }
  }
  put32(newLoca, static_cast<uint32_t>(newGlyf.size()));
  // The checksum of 'head' in the directory is defined with this field as zero, so it is cleared
  // before the tables are summed.
  set32(head, 8, 0);                              // checkSumAdjustment, set below
  head[50] = 0, head[51] = 1;                     // long 'loca' offsets

  struct Table {
    std::array<char, 4> tag;
    QByteArray data;
  };
  std::vector<Table> tables{{{'c', 'v', 't', ' '}, face.fontTable("cvt ")},
                            {{'f', 'p', 'g', 'm'}, face.fontTable("fpgm")},
                            {{'g', 'l', 'y', 'f'}, newGlyf},
                            {{'h', 'e', 'a', 'd'}, head},
                            {{'h', 'h', 'e', 'a'}, face.fontTable("hhea")},
                            {{'h', 'm', 't', 'x'}, face.fontTable("hmtx")},
                            {{'l', 'o', 'c', 'a'}, newLoca},
                            {{'m', 'a', 'x', 'p'}, maxp},
                            {{'p', 'r', 'e', 'p'}, face.fontTable("prep")}};  // sorted by tag
  // Must precede the count, since the directory size and the offsets depend on the tables that
  // remain.
  std::erase_if(tables, [](const Table& t) { return t.data.isEmpty(); });

  const auto count = static_cast<uint16_t>(tables.size());
  // Search fields of the header: nine tables give power 8 and log2 3, hence 128, 3 and 16.
  uint16_t power = 1, log2 = 0;
  while (power * 2 <= count) power *= 2, ++log2;
  QByteArray font;
  put32(font, 0x00010000);
  put16(font, count);
  put16(font, power * 16u);
  put16(font, log2);
  put16(font, count * 16u - power * 16u);
  uint32_t offset = 12 + 16u * count;
  qsizetype headOffset = 0;
  for (const Table& t : tables) {
    font.append(t.tag.data(), 4);
    put32(font, checksum(t.data));
    put32(font, offset);
    put32(font, static_cast<uint32_t>(t.data.size()));
    if (t.tag == std::array<char, 4>{'h', 'e', 'a', 'd'}) headOffset = offset;
    // The directory keeps the true length while offsets move in steps of four: a 54-byte table
    // advances by 56, matching the padding added below.
    offset += (static_cast<uint32_t>(t.data.size()) + 3) & ~3u;
  }
  for (const Table& t : tables) {
    font.append(t.data);
    while (font.size() % 4) font.append('\0');
  }
  // With the field still zero, the sum is taken and its difference from the constant stored, so
  // that the finished file sums to 0xB1B0AFBA as TrueType requires.
  set32(font, headOffset + 8, 0xB1B0AFBAu - checksum(font));
  return font;
}

}  // namespace report::pdf
