#pragma once

#include <QPointF>

class QPainter;

namespace report {

class Document;

// Paints one generated page onto any device (viewer, printer, PDF): `origin` is where the page's
// top-left corner goes, `pxPerMm` the device pixels per millimetre. Text is drawn as glyph runs of
// the embedded typefaces, so a PDF keeps it as searchable text.
void paintPage(QPainter& painter, const Document& document, int page, QPointF origin, double pxPerMm);

}  // namespace report
