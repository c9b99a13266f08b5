/*
 * Turns a page's draw operations into PDF operators in one pass over them. Shapes and images go
 * straight to the output, while texts gather in a separate buffer that is appended at the end,
 * because path operators may not stand inside a text object. Texts therefore lie on top of all
 * shapes, whatever their order on the page. Fonts and glyphs are registered with the resources as
 * they are met.
 */
#include "report/pdf/PageContent.h"

#include "report/Document.h"
#include "report/Face.h"
#include "report/pdf/Numbers.h"
#include "report/pdf/Resources.h"

#include <QSizeF>

namespace report::pdf {

namespace {

constexpr double kPointsPerMm = 72 / 25.4;
constexpr char kHex[] = "0123456789ABCDEF";

// Writes page coordinates given in mm from the top-left corner.
class Canvas {
 public:
  Canvas(std::string& out, double pageHeightMm) : out_(out), height_(pageHeightMm) {}

  void x(double mm) { number(mm * kPointsPerMm); }
  // Flips the axis: on a 297 mm page, 10 mm from the top becomes 287 mm from the bottom, then
  // points.
  void y(double mm) { number((height_ - mm) * kPointsPerMm); }
  void length(double mm) { number(mm * kPointsPerMm); }
  void number(double v) {
    appendNumber(out_, v);
    out_ += ' ';
  }
  void op(const char* text) { out_ += text; }
  void penWidth(uint32_t milliPoints) {
    // The width stays in force in the stream, so it is written only on a change; the starting
    // value makes the first shape write it.
    if (milliPoints == pen_) return;
    pen_ = milliPoints;
    number(milliPoints / 1000.0);
    op("w\n");
  }
  void moveTo(double xMm, double yMm) {
    x(xMm), y(yMm);
    op("m ");
  }
  void lineTo(double xMm, double yMm) {
    x(xMm), y(yMm);
    op("l ");
  }
  void rectangle(double xMm, double yMm, double wMm, double hMm) {
    // PDF gives a rectangle by its lower-left corner, hence the bottom edge y + h.
    x(xMm), y(yMm + hMm), length(wMm), length(hMm);
    op("re S\n");
  }

 private:
  std::string& out_;
  double height_;
  uint32_t pen_ = UINT32_MAX;
};

void drawCheckMark(Canvas& canvas, const DrawOp& op) {
  canvas.rectangle(op.x, op.y, op.w, op.h);
  if (!(op.flags & 1)) return;
  canvas.moveTo(op.x + op.w * 0.2, op.y + op.h * 0.55);
  canvas.lineTo(op.x + op.w * 0.42, op.y + op.h * 0.8);
  canvas.lineTo(op.x + op.w * 0.82, op.y + op.h * 0.22);
  canvas.op("S\n");
}

// The image scaled to fit its box, keeping its proportions, centred (as the painter draws it).
void drawImage(Canvas& canvas, const DrawOp& op, const Document& document, Resources& resources) {
  // A 20 by 10 image in a 40 by 40 box becomes 40 by 20, and its bottom edge lies (40 + 20) / 2 =
  // 30 mm below the top of the box.
  const QSizeF size = QSizeF(document.image(op.ref).size()).scaled(QSizeF(op.w, op.h), Qt::KeepAspectRatio);
  canvas.op("q ");
  canvas.length(size.width());
  canvas.op("0 0 ");
  canvas.length(size.height());
  canvas.x(op.x + (op.w - size.width()) / 2);
  canvas.y(op.y + (op.h + size.height()) / 2);
  canvas.op("cm /");
  canvas.op(resources.image(op.ref).c_str());
  canvas.op(" Do Q\n");
}

}  // namespace

void appendPageContent(std::string& out, const Document& document, int page, Resources& resources) {
  std::string text = "BT\n";
  Canvas shapes(out, document.pageHeight), words(text, document.pageHeight);
  shapes.op("2 J 0 G\n");  // square line ends and black, as the screen painter's pen
  const PdfFont* font = nullptr;
  float fontSize = -1;
  for (const DrawOp& op : document.page(page).ops) {
    switch (op.kind) {
      case OpKind::Text: {
        const QString value = document.text(op);
        if (value.isEmpty()) break;
        PdfFont& f = resources.font(op.style);
        const float size = static_cast<float>(document.font(op.style).size);
        if (&f != font || size != fontSize) {
          font = &f, fontSize = size;
          words.op("/");
          words.op(f.resourceName().c_str());
          words.op(" ");
          words.number(size);
          words.op("Tf\n");
        }
        // The matrix is absolute, so each text is placed independently of the one before.
        words.op("1 0 0 1 ");
        words.x(op.x);
        words.y(op.y);
        words.op("Tm<");
        for (QChar c : value) {
          // Each UTF-16 unit becomes one glyph number of four hex digits, 0x1A3 giving 01A3.
          const quint32 glyph = f.use(c);
          const char hex[4] = {kHex[glyph >> 12 & 15], kHex[glyph >> 8 & 15], kHex[glyph >> 4 & 15], kHex[glyph & 15]};
          text.append(hex, 4);
        }
        words.op(">Tj\n");
        break;
      }
      case OpKind::Line:
        shapes.penWidth(op.ref);
        shapes.moveTo(op.x, op.y);
        // For a line, w and h hold the end point, not a size.
        shapes.lineTo(op.w, op.h);
        shapes.op("S\n");
        break;
      case OpKind::Rectangle:
        shapes.penWidth(op.ref);
        shapes.rectangle(op.x, op.y, op.w, op.h);
        break;
      case OpKind::CheckMark:
        shapes.penWidth(op.ref);
        drawCheckMark(shapes, op);
        break;
      case OpKind::Image:
        drawImage(shapes, op, document, resources);
        break;
    }
  }
  out += text;
  out += "ET\n";
}

}  // namespace report::pdf
