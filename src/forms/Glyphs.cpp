/*
 * Paints the toolbar icons with QPainter calls at run time. glyphIcon sets up a transparent square
 * pixmap and hands its painter to draw, which picks the shapes for the requested glyph. The
 * helpers for the page and the magnifier leave their pen and brush set on the painter, and several
 * cases go on drawing with them, so the order of calls within a case matters.
 */
#include "forms/Glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace forms {
namespace {

// Side of the pixmap in pixels; the coordinates below are written for 0 to 20 and do not follow a
// change of this value.
constexpr int kSize = 20;
const QColor kNavy(0, 0, 128);
const QColor kPaper(250, 250, 250);

void drawMagnifier(QPainter& p) {
  p.setPen(QPen(kNavy, 2));
  p.setBrush(QColor(200, 225, 255));
  p.drawEllipse(QRectF(3, 3, 10, 10));
  p.setPen(QPen(kNavy, 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(12, 12), QPointF(17, 17));
}

// Callers pass edges at half coordinates, so that a pen one unit wide covers whole pixels: an edge
// at 2.5 fills 2 to 3.
void drawPage(QPainter& p, const QRectF& page) {
  p.setPen(QPen(kNavy, 1));
  p.setBrush(kPaper);
  p.drawRect(page);
}

void draw(QPainter& p, Glyph glyph) {
  switch (glyph) {
    case Glyph::Preview:
      drawPage(p, QRectF(2.5, 1.5, 12, 16));
      drawMagnifier(p);
      break;
    case Glyph::Find:
      drawMagnifier(p);
      break;
    case Glyph::Print:
      drawPage(p, QRectF(5.5, 1.5, 9, 7));
      p.setBrush(QColor(160, 160, 170));
      p.drawRoundedRect(QRectF(1.5, 7.5, 17, 7), 1.5, 1.5);
      // Drawn last so that this sheet covers the lower edge of the printer's body.
      drawPage(p, QRectF(5.5, 12.5, 9, 6));
      break;
    case Glyph::Export:
      drawPage(p, QRectF(2.5, 1.5, 12, 16));
      p.setPen(QPen(QColor(0, 120, 0), 1));
      for (int y = 5; y <= 14; y += 3) p.drawLine(4, y, 13, y);
      p.drawLine(8, 3, 8, 16);
      p.setPen(QPen(kNavy, 2, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(12, 12), QPointF(18, 12));
      p.drawLine(QPointF(15, 9), QPointF(18, 12));
      p.drawLine(QPointF(15, 15), QPointF(18, 12));
      break;
    case Glyph::Mail:
      drawPage(p, QRectF(1.5, 4.5, 17, 11));
      p.drawLine(QPointF(1.5, 4.5), QPointF(10, 11));
      p.drawLine(QPointF(18.5, 4.5), QPointF(10, 11));
      break;
    case Glyph::Exit:
      p.setPen(QPen(kNavy, 1));
      p.setBrush(QColor(150, 100, 50));
      p.drawRect(QRectF(4.5, 1.5, 10, 17));
      p.setBrush(QColor(240, 200, 0));
      p.drawEllipse(QRectF(11, 9, 2, 2));
      break;
    case Glyph::Ok:
      p.setPen(QPen(QColor(0, 130, 0), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.drawPolyline(QPolygonF({QPointF(3, 10), QPointF(8, 15), QPointF(17, 4)}));
      break;
    case Glyph::Cancel:
      p.setPen(QPen(QColor(190, 0, 0), 3, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(4, 4), QPointF(16, 16));
      p.drawLine(QPointF(16, 4), QPointF(4, 16));
      break;
    case Glyph::Details:
      drawPage(p, QRectF(2.5, 1.5, 15, 17));
      for (int y = 5; y <= 15; y += 3) p.drawLine(5, y, 15, y);
      break;
    case Glyph::Chart:
      p.setPen(QPen(kNavy, 1));
      p.setBrush(QColor(0, 120, 200));
      p.drawRect(QRectF(2.5, 10.5, 4, 8));
      p.setBrush(QColor(220, 120, 0));
      p.drawRect(QRectF(8.5, 4.5, 4, 14));
      p.setBrush(QColor(0, 150, 0));
      p.drawRect(QRectF(14.5, 7.5, 4, 11));
      break;
  }
}

}  // namespace

QIcon glyphIcon(Glyph glyph) {
  QPixmap pixmap(kSize, kSize);
  // A new pixmap has undefined contents, so it is cleared before anything is drawn.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  draw(painter, glyph);
  painter.end();
  return QIcon(pixmap);
}

}  // namespace forms
