/*
 * Breaks text into lines greedily: each word joins the current line if it still fits, otherwise
 * the line is flushed and the word starts the next.
 */
#include "report/TextLines.h"

#include "report/Face.h"

namespace report {

namespace {

struct LineBuilder {
  QStringList& out;
  QString line;
  double width = 0;

  void flush() {
    out << line;
    line.clear();
    width = 0;
  }
};

}  // namespace

QStringList textLines(const QString& text, const Face& face, double emMm, double widthMm, bool wrap) {
  QStringList out;
  const QStringList paragraphs = text.split(QLatin1Char('\n'));
  if (!wrap) return paragraphs;
  const double space = face.advance(QLatin1Char(' ')) * emMm;
  for (const QString& paragraph : paragraphs) {
    LineBuilder b{out, {}, 0};
    for (QStringView word : QStringView(paragraph).split(QLatin1Char(' '))) {
      const double wordWidth = face.width(word) * emMm;
      // With a 50 mm box, a 30 mm line, a 2 mm space and a 20 mm word make 52, so the line ends
      // here.
      if (!b.line.isEmpty() && b.width + space + wordWidth > widthMm) b.flush();
      if (b.line.isEmpty() && wordWidth > widthMm) {
        for (QChar c : word) {
          const double advance = face.advance(c) * emMm;
          if (!b.line.isEmpty() && b.width + advance > widthMm) b.flush();
          b.line += c;
          b.width += advance;
        }
        // The word's last piece stays in the builder, so the next word may follow on the same
        // line.
        continue;
      }
      if (!b.line.isEmpty()) {
        b.line += QLatin1Char(' ');
        b.width += space;
      }
      b.line += word;
      b.width += wordWidth;
    }
    // Runs even for an empty paragraph, which keeps blank lines.
    b.flush();
  }
  return out;
}

}  // namespace report
