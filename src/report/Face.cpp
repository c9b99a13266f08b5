/*
 * Measures text and finds glyphs in a typeface read at one large size without hinting. of() hands
 * out a shared face, and the inline lookup() calls read() the first time it meets a character.
 * Dividing by kUnits gives em fractions, which callers multiply by their own size.
 */
#include "report/Face.h"

#include <QFont>

#include <map>
#include <memory>
#include <tuple>

namespace report {

namespace {
constexpr double kUnits = 1000;  // pixel size the raw font is read at

QString installedFamily(const QString& family) {
  if (family.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0)
    return QStringLiteral("Liberation Sans");
  if (family.compare(QLatin1String("Arial Narrow"), Qt::CaseInsensitive) == 0)
    return QStringLiteral("Liberation Sans Narrow");
  if (family.compare(QLatin1String("Verdana"), Qt::CaseInsensitive) == 0)
    return QStringLiteral("DejaVu Sans");
  return family;
}
}  // namespace

Face::Face(const Font& font) {
  QFont qfont(installedFamily(font.family));
  qfont.setPixelSize(static_cast<int>(kUnits));
  qfont.setBold(font.bold);
  qfont.setItalic(font.italic);
  qfont.setHintingPreference(QFont::PreferNoHinting);
  raw_ = QRawFont::fromFont(qfont);
  raw_.setPixelSize(kUnits);
  ascent_ = raw_.ascent() / kUnits;
  descent_ = raw_.descent() / kUnits;
  leading_ = raw_.leading() / kUnits;
}

const Face& Face::of(const Font& font) {
  static std::map<std::tuple<QString, bool, bool>, std::unique_ptr<Face>> faces;
  // The size is not in the key, so 8 and 12 points share a face. The map owns it through a pointer
  // and keeps it, so returned references stay valid.
  auto& face = faces[{font.family, font.bold, font.italic}];
  if (!face) face = std::make_unique<Face>(font);
  return *face;
}

Face::Glyph& Face::read(QChar c, Glyph& g) const {
  quint32 index = 0;
  int count = 1;
  raw_.glyphIndexesForChars(&c, 1, &index, &count);
  const QList<QPointF> advances = raw_.advancesForGlyphIndexes({index}, QRawFont::UseDesignMetrics);
  g.index = index;
  // A missing advance is stored as 0, which lookup() takes as already read.
  g.advance = static_cast<float>(advances.value(0).x() / kUnits);
  return g;
}

double Face::width(QStringView text) const {
  double w = 0;
  for (QChar c : text) w += lookup(c).advance;
  return w;
}

}  // namespace report
