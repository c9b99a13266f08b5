#include "errors/ErroArtwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace errors {
namespace {

const QColor kNavy(0, 0, 128);
const QColor kRed(190, 30, 30);

}  // namespace

QPixmap fundoErro(QSize size) {
  QPixmap picture(size);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);

  // A blue band down the left side, fading towards the text.
  const QRectF band(0, 0, 145, size.height());
  QLinearGradient blue(band.topLeft(), band.topRight());
  blue.setColorAt(0, QColor(24, 54, 126));
  blue.setColorAt(1, QColor(120, 160, 220));
  painter.fillRect(band, blue);

  // A large faded exclamation mark on the band.
  QFont mark(QStringLiteral("Liberation Sans"));
  mark.setPixelSize(size.height() * 3 / 4);
  mark.setBold(true);
  painter.setFont(mark);
  painter.setPen(QColor(255, 255, 255, 70));
  painter.drawText(band, Qt::AlignCenter, QStringLiteral("!"));

  // A soft line under the icon's row, and the window's own frame (it has no border of its own).
  painter.setPen(QPen(QColor(200, 210, 230), 1));
  painter.drawLine(QPointF(159, 66.5), QPointF(size.width() - 15, 66.5));
  painter.setPen(QPen(kNavy, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1));
  return picture;
}

QPixmap iconeErro(QSize size) {
  QPixmap picture(size);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  const double side = std::min(size.width(), size.height()) - 4;
  const QRectF circle((size.width() - side) / 2, (size.height() - side) / 2, side, side);
  QRadialGradient red(circle.center() - QPointF(side / 5, side / 5), side * 0.7);
  red.setColorAt(0, QColor(240, 90, 90));
  red.setColorAt(1, kRed);
  painter.setPen(QPen(QColor(120, 10, 10), 1.5));
  painter.setBrush(red);
  painter.drawEllipse(circle);
  // The white cross.
  const double arm = side * 0.22;
  painter.setPen(QPen(Qt::white, side * 0.12, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(circle.center() + QPointF(-arm, -arm), circle.center() + QPointF(arm, arm));
  painter.drawLine(circle.center() + QPointF(arm, -arm), circle.center() + QPointF(-arm, arm));
  return picture;
}

}  // namespace errors
