#pragma once

#include "report/Element.h"

#include <QRawFont>
#include <QStringView>

#include <array>
#include <unordered_map>

namespace report {

// A typeface (family, bold, italic) with its glyphs and design advances, shared by the generator
// (measuring, wrapping, aligning) and the painter (glyph runs), so both place text identically on
// every device. Sizes here are fractions of the em; Arial is served by Liberation Sans, which has
// the same metrics.
class Face {
 public:
  static const Face& of(const Font& font);
  static double emMm(double points) { return points * 25.4 / 72.0; }

  double ascent() const { return ascent_; }
  double descent() const { return descent_; }
  double lineSpacing() const { return ascent_ + descent_ + leading_; }
  double advance(QChar c) const { return lookup(c).advance; }
  quint32 glyph(QChar c) const { return lookup(c).index; }
  double width(QStringView text) const;
  const QRawFont& rawFont() const { return raw_; }

  explicit Face(const Font& font);

 private:
  struct Glyph {
    quint32 index = 0;
    float advance = -1;  // -1: not looked up yet
  };
  // Asked for every character measured or written: the font is read only the first time.
  Glyph& lookup(QChar c) const {
    Glyph& g = c.unicode() < 256 ? latin_[c.unicode()] : others_[c.unicode()];
    return g.advance < 0 ? read(c, g) : g;
  }
  Glyph& read(QChar c, Glyph& g) const;

  QRawFont raw_;
  double ascent_ = 0, descent_ = 0, leading_ = 0;
  mutable std::array<Glyph, 256> latin_{};
  mutable std::unordered_map<char16_t, Glyph> others_;
};

}  // namespace report
