/*
 * Sends a generated document to a PDF file or a printer. Printing prepares the device and paints
 * page by page with paintPage, while PDF output is handed to the pdf writer. The renderTo
 * functions generate the whole document first, so a failure or cancellation there reaches the
 * caller before any output starts.
 */
#include "report/Render.h"

#include "report/Document.h"
#include "report/Generator.h"
#include "report/PagePainter.h"
#include "report/pdf/PdfWriter.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace report {

namespace {

// Qt takes the upright size and the orientation separately: a 297 x 210 page is passed as 210 x
// 297 with Landscape.
QPageLayout layoutOf(const Document& document) {
  const bool landscape = document.pageWidth > document.pageHeight;
  const QSizeF portrait(std::min(document.pageWidth, document.pageHeight),
                        std::max(document.pageWidth, document.pageHeight));
  return QPageLayout(QPageSize(portrait, QPageSize::Millimeter),
                     landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                     QPageLayout::Millimeter);
}

// Paints pages first..last (0-based) on a device whose page layout is already the document's.
void paintPages(const Document& document, int first, int last, QPagedPaintDevice& device, QPainter& painter) {
  const double pxPerMm = device.logicalDpiX() / 25.4;
  for (int i = first; i <= last; ++i) {
    // begin() has already opened the first page; a new one before it would leave a blank sheet.
    if (i > first) device.newPage();
    paintPage(painter, document, i, QPointF(0, 0), pxPerMm);
  }
}

}  // namespace

void writePdf(const Document& document, const QString& path,
              const std::function<bool(int page, int pageCount)>& pageWritten) {
  pdf::writeDocument(document, path, pageWritten);
}

void print(const Document& document, QPrinter& printer) {
  // The range chosen in the print dialog, within the document.
  int first = 1, last = document.pageCount();
  // With 10 pages, a range of 8 to 20 prints 8 to 10, while 12 to 15 throws before the printer is
  // started.
  if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
    first = printer.fromPage();
    last = std::min(printer.toPage(), last);
    if (first > last)
      throw std::runtime_error("the document has " + std::to_string(document.pageCount()) +
                               " pages: none from page " + std::to_string(first) + " to print");
  }
  // Full page puts the origin at the paper's corner instead of the printable area's, matching the
  // page coordinates. This and the layout are set before begin() so that they hold from the first
  // page.
  printer.setFullPage(true);
  printer.setPageLayout(layoutOf(document));
  QPainter painter;
  if (!painter.begin(&printer))
    throw std::runtime_error("cannot start printing on " + printer.printerName().toStdString());
  paintPages(document, first - 1, last - 1, printer, painter);
  painter.end();
}

void renderToPdf(Report& report, const QString& path) { writePdf(generate(report), path); }

void renderToPrinter(Report& report, QPrinter& printer) { print(generate(report), printer); }

}  // namespace report
