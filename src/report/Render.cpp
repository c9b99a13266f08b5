#include "report/Render.h"

#include "report/Document.h"
#include "report/Generator.h"
#include "report/PagePainter.h"
#include "report/pdf/PdfWriter.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include <stdexcept>

namespace report {

namespace {

QPageLayout layoutOf(const Document& document) {
  const bool landscape = document.pageWidth > document.pageHeight;
  const QSizeF portrait(std::min(document.pageWidth, document.pageHeight),
                        std::max(document.pageWidth, document.pageHeight));
  return QPageLayout(QPageSize(portrait, QPageSize::Millimeter),
                     landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                     QPageLayout::Millimeter);
}

// Paints every page on a device whose page layout is already the document's.
void paintAll(const Document& document, QPagedPaintDevice& device, QPainter& painter) {
  const double pxPerMm = device.logicalDpiX() / 25.4;
  for (int i = 0; i < document.pageCount(); ++i) {
    if (i > 0) device.newPage();
    paintPage(painter, document, i, QPointF(0, 0), pxPerMm);
  }
}

}  // namespace

void writePdf(const Document& document, const QString& path) { pdf::writeDocument(document, path); }

void print(const Document& document, QPrinter& printer) {
  printer.setFullPage(true);
  printer.setPageLayout(layoutOf(document));
  QPainter painter;
  if (!painter.begin(&printer))
    throw std::runtime_error("cannot start printing on " + printer.printerName().toStdString());
  paintAll(document, printer, painter);
  painter.end();
}

void renderToPdf(Report& report, const QString& path) { writePdf(generate(report), path); }

void renderToPrinter(Report& report, QPrinter& printer) { print(generate(report), printer); }

}  // namespace report
