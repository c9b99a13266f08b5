#pragma once

#include "report/Document.h"
#include "report/PagePainter.h"

#include <QImage>
#include <QPainter>

namespace test {

// A page of `document` as the preview paints it, at 2 pixels a millimetre.
inline QImage paintedPage(const report::Document& document, int page) {
  constexpr double kPxPerMm = 2;
  QImage image(qRound(document.pageWidth * kPxPerMm), qRound(document.pageHeight * kPxPerMm),
               QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  report::paintPage(painter, document, page, QPointF(0, 0), kPxPerMm);
  return image;
}

}  // namespace test
