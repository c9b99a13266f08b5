#pragma once

#include <QChar>

#include <string>
#include <vector>

namespace report {
class Face;
}

namespace report::pdf {

class PdfFile;

// One typeface of the document as a PDF composite font: page text refers to it by glyph number, and
// at the end it is written with the outlines, widths and Unicode values of exactly the glyphs used,
// so the PDF shows the same shapes at the same advances as the screen and its text can be searched.
class PdfFont {
 public:
  PdfFont(const Face& face, int number, std::string resourceName);

  const Face& face() const { return face_; }
  const std::string& resourceName() const { return name_; }
  int objectNumber() const { return number_; }
  // The glyph for `c`, recorded as used.
  quint32 use(QChar c);
  void write(PdfFile& file) const;

 private:
  std::string postScriptName(bool subset) const;
  std::string widths() const;
  std::string toUnicode() const;

  const Face& face_;
  int number_;
  std::string name_;
  std::vector<char32_t> used_;  // by glyph: 1 + the first character shown with it, 0 unused
  template <typename Visit>
  void forEachUsed(Visit visit) const;
};

}  // namespace report::pdf
