/*
 * Collects the glyphs that page text uses and writes them out as one PDF composite font. use()
 * records each glyph in used_ while pages are laid out, and forEachUsed() later walks that record
 * in rising glyph order for the widths, the Unicode map and the outline subset. write() must
 * therefore come after the last use(), or a late glyph lacks all three. The Type0 object written
 * there points to a CID font and the map, and the CID font to a descriptor that may hold the
 * embedded program.
 */
#include "report/pdf/PdfFont.h"

#include "report/Face.h"
#include "report/pdf/Numbers.h"
#include "report/pdf/PdfFile.h"
#include "report/pdf/TrueTypeSubset.h"

#include <QFont>
#include <QRawFont>

#include <cstdio>
#include <vector>

namespace report::pdf {

namespace {

// Big-endian read that gives 0 outside the data, so a face without a 'head' table yields zeros
// instead of a bad access.
int16_t s16(const QByteArray& data, qsizetype at) {
  if (at < 0 || at + 2 > data.size()) return 0;
  return static_cast<int16_t>(static_cast<uint8_t>(data[at]) << 8 | static_cast<uint8_t>(data[at + 1]));
}

// Four digits and the brackets take six characters and the terminator a seventh: 0x41 gives
// <0041>.
std::string hex4(unsigned v) {
  char text[8];
  std::snprintf(text, sizeof text, "<%04X>", v & 0xFFFF);
  return text;
}

}  // namespace

PdfFont::PdfFont(const Face& face, int number, std::string resourceName)
    : face_(face), number_(number), name_(std::move(resourceName)) {}

// The first character to show a glyph stays its Unicode value, even if another maps to the same
// glyph. It is stored plus one, 'A' (65) as 66, so that 0 can mean unused.
quint32 PdfFont::use(QChar c) {
  const quint32 glyph = face_.glyph(c);
  if (glyph >= used_.size()) used_.resize(glyph + 1u, 0);
  if (used_[glyph] == 0) used_[glyph] = c.unicode() + 1u;
  return glyph;
}

template <typename Visit>
void PdfFont::forEachUsed(Visit visit) const {
  for (quint32 glyph = 0; glyph < used_.size(); ++glyph)
    if (used_[glyph] != 0) visit(glyph, QChar(static_cast<char16_t>(used_[glyph] - 1)));
}

std::string PdfFont::postScriptName(bool subset) const {
  const QRawFont& raw = face_.rawFont();
  std::string name;
  for (QChar c : raw.familyName())
    if (c.isLetterOrNumber() && c.unicode() < 128) name += static_cast<char>(c.unicode());
  const bool bold = raw.weight() >= QFont::Bold, italic = raw.style() != QFont::StyleNormal;
  if (bold || italic) name += std::string("-") + (bold ? "Bold" : "") + (italic ? "Italic" : "");
  if (!subset) return name;
  // An embedded subset's name starts with six capitals that tell subsets of one face apart.
  std::string tag(6, 'A');
  // The object number differs between fonts of one file and is spread over six base-26 digits,
  // lowest first: number 1 gives DDESKP.
  unsigned hash = static_cast<unsigned>(number_) * 2654435761u;
  for (char& c : tag) c = static_cast<char>('A' + (hash % 26)), hash /= 26;
  return tag + "+" + name;
}

// Advances in thousandths of the em, exactly those the text was laid out with.
std::string PdfFont::widths() const {
  std::string w = "[";
  // Glyph 36 with an advance of half an em becomes 36[500]. Glyphs left out fall back to the /DW 0
  // set in write().
  forEachUsed([&](quint32 glyph, QChar c) {
    w += std::to_string(glyph) + "[";
    appendNumber(w, face_.advance(c) * 1000);
    w += "]";
  });
  return w + "]";
}

std::string PdfFont::toUnicode() const {
  std::string map =
      "/CIDInit/ProcSet findresource begin 12 dict begin begincmap\n"
      "/CIDSystemInfo<</Registry(Adobe)/Ordering(UCS)/Supplement 0>>def\n"
      "/CMapName/Adobe-Identity-UCS def/CMapType 2 def\n"
      "1 begincodespacerange\n<0000><FFFF>\nendcodespacerange\n";
  // Gathered first because a section states its entry count before the entries: 250 entries make
  // sections of 100, 100 and 50.
  std::vector<std::string> entries;
  forEachUsed([&](quint32 glyph, QChar c) { entries.push_back(hex4(glyph) + hex4(c.unicode()) + "\n"); });
  for (size_t first = 0; first < entries.size(); first += 100) {  // at most 100 entries a section
    const size_t count = std::min<size_t>(100, entries.size() - first);
    map += std::to_string(count) + " beginbfchar\n";
    for (size_t i = first; i < first + count; ++i) map += entries[i];
    map += "endbfchar\n";
  }
  return map + "endcmap CMapName currentdict/CMap defineresource pop end end\n";
}

void PdfFont::write(PdfFile& file) const {
  const QRawFont& raw = face_.rawFont();
  std::vector<quint32> glyphs;
  forEachUsed([&](quint32 glyph, QChar) { glyphs.push_back(glyph); });
  // A face without TrueType outlines is named, not embedded: the viewer supplies a substitute.
  const QByteArray program = trueTypeSubset(raw, glyphs);
  // The descriptor, the CID font and the Type0 font must carry the same name, tagged only when a
  // program is embedded.
  const std::string name = std::string("/").append(postScriptName(!program.isEmpty()));

  // Font-wide metrics in thousandths of the em; the box from the 'head' table.
  const QByteArray head = raw.fontTable("head");
  // The cast undoes the sign s16 gives, and the minimum of 1 prevents a division by zero when
  // 'head' is missing.
  const double unitsPerEm = std::max(1, static_cast<int>(static_cast<uint16_t>(s16(head, 18))));
  auto units = [&](double v) { return v * 1000 / unitsPerEm; };
  std::string descriptor = "<</Type/FontDescriptor/FontName" + name + "/Flags 32/FontBBox[";
  for (int i = 0; i < 4; ++i) {
    appendNumber(descriptor, units(s16(head, 36 + 2 * i)));
    descriptor += i < 3 ? " " : "]";
  }
  descriptor += "/ItalicAngle 0/Ascent ";
  appendNumber(descriptor, face_.ascent() * 1000);
  descriptor += "/Descent ";
  appendNumber(descriptor, -face_.descent() * 1000);
  descriptor += "/CapHeight ";
  // Both values are in pixels, so the quotient does not depend on the size the raw font was made
  // at.
  appendNumber(descriptor, raw.capHeight() / raw.pixelSize() * 1000);
  descriptor += "/StemV 80";

  // Numbers are taken before the objects are written, so that they can refer to one another.
  const int descriptorNumber = file.reserve(), cidFont = file.reserve(), cmap = file.reserve();
  if (!program.isEmpty()) {
    const int fontFile = file.reserve();
    descriptor += "/FontFile2 " + ref(fontFile);
    file.stream(fontFile, "/Length1 " + std::to_string(program.size()),
                std::string_view(program.constData(), static_cast<size_t>(program.size())));
  }
  file.object(descriptorNumber, descriptor + ">>");
  // The identity map holds because the subset keeps the face's glyph numbers.
  file.object(cidFont, "<</Type/Font/Subtype/CIDFontType2/BaseFont" + name +
                           "/CIDSystemInfo<</Registry(Adobe)/Ordering(Identity)/Supplement 0>>/FontDescriptor " +
                           ref(descriptorNumber) + "/CIDToGIDMap/Identity/DW 0/W" + widths() + ">>");
  file.stream(cmap, "", toUnicode());
  file.object(number_, "<</Type/Font/Subtype/Type0/BaseFont" + name + "/Encoding/Identity-H/DescendantFonts[" +
                           ref(cidFont) + "]/ToUnicode " + ref(cmap) + ">>");
}

}  // namespace report::pdf
