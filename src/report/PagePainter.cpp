/*
 * Replays the drawing steps of one generated page onto a painter, turning mm into device pixels.
 * Shapes, images and check marks are drawn as the loop meets them, while text is only collected,
 * glyph by glyph, under its style number and drawn once the loop ends. Text therefore lies over
 * the shapes, whatever the order of the steps. The painter's settings are saved first and restored
 * at the end.
 */
#include "report/PagePainter.h"

#include "report/Document.h"
#include "report/Face.h"

#include <QGlyphRun>
#include <QPainter>

#include <map>

namespace report {

namespace {

// A width of 500 is half a point, which emMm turns into mm before the scaling to pixels.
double penPx(uint32_t milliPoints, double pxPerMm) { return Face::emMm(milliPoints / 1000.0) * pxPerMm; }

// The image scaled to fit its box, keeping its proportions, centred.
QRectF fitted(const QImage& image, const QRectF& box) {
  // A 200 x 100 image in a 50 x 50 box becomes 50 x 25, leaving 12.5 free above and below.
  QSizeF size = QSizeF(image.size()).scaled(box.size(), Qt::KeepAspectRatio);
  return QRectF(box.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

}  // namespace

void paintPage(QPainter& painter, const Document& document, int page, QPointF origin, double pxPerMm) {
  const std::vector<DrawOp>& ops = document.page(page).ops;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(Qt::NoBrush);
  auto at = [&](float x, float y) { return origin + QPointF(x * pxPerMm, y * pxPerMm); };
  auto pen = [&](uint32_t milliPoints) { painter.setPen(QPen(Qt::black, penPx(milliPoints, pxPerMm))); };

  // Glyphs gathered per font, drawn in one run each after the shapes.
  struct Run {
    QVector<quint32> glyphs;
    QVector<QPointF> positions;
  };
  std::map<uint16_t, Run> runs;

  for (const DrawOp& op : ops) {
    switch (op.kind) {
      case OpKind::Text: {
        const Font& font = document.font(op.style);
        const Face& face = Face::of(font);
        const double em = Face::emMm(font.size) * pxPerMm;
        Run& run = runs[op.style];
        QPointF pen0 = at(op.x, op.y);
        for (QChar c : document.text(op)) {
          run.glyphs.push_back(face.glyph(c));
          run.positions.push_back(pen0);
          // The advance is a fraction of the em, so each glyph starts where the previous one
          // ended. op.w is not read: text is neither squeezed nor cut to it.
          pen0.rx() += face.advance(c) * em;
        }
        break;
      }
      case OpKind::Line:
        pen(op.ref);
        painter.drawLine(at(op.x, op.y), at(op.w, op.h));
        break;
      case OpKind::Rectangle:
        pen(op.ref);
        painter.drawRect(QRectF(at(op.x, op.y), at(op.x + op.w, op.y + op.h)));
        break;
      case OpKind::Image: {
        const QImage& image = document.image(op.ref);
        painter.drawImage(fitted(image, QRectF(at(op.x, op.y), at(op.x + op.w, op.y + op.h))), image);
        break;
      }
      case OpKind::CheckMark: {
        pen(op.ref);
        const QRectF box(at(op.x, op.y), at(op.x + op.w, op.y + op.h));
        painter.drawRect(box);
        if (op.flags & 1) {
          const double w = box.width(), h = box.height();
          painter.drawPolyline(QList<QPointF>{box.topLeft() + QPointF(w * 0.2, h * 0.55),
                                              box.topLeft() + QPointF(w * 0.42, h * 0.8),
                                              box.topLeft() + QPointF(w * 0.82, h * 0.22)});
        }
        break;
      }
    }
  }

  painter.setPen(Qt::black);
  for (auto& [style, run] : runs) {
    const Font& font = document.font(style);
    QRawFont raw = Face::of(font).rawFont();
    // Must be the same em in pixels that spaced the glyphs above, or letters would overlap or
    // drift apart.
    raw.setPixelSize(Face::emMm(font.size) * pxPerMm);
    QGlyphRun glyphs;
    glyphs.setRawFont(raw);
    glyphs.setGlyphIndexes(run.glyphs);
    glyphs.setPositions(run.positions);
    painter.drawGlyphRun(QPointF(0, 0), glyphs);
  }
  painter.restore();
}

}  // namespace report
