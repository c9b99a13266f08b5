/*
 * Shows one page of a shared document at a time and keeps the scroll bars, status text and signals
 * in step with it. The page index, the number of pages on show and the zoom are the shared state:
 * page changes go through gotoPage, and both painting and scroll ranges take their size from
 * pxPerMm. The number of pages on show can be smaller than the document's own count while a report
 * is still growing.
 */
#include "report/PageViewer.h"

#include "report/Document.h"
#include "report/PagePainter.h"
#include "report/Render.h"

#include <QLocale>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace report {

PageViewer::PageViewer(QWidget* parent) : QAbstractScrollArea(parent) {
  viewport()->setBackgroundRole(QPalette::Dark);
  viewport()->setAutoFillBackground(true);
}

PageViewer::~PageViewer() = default;

void PageViewer::setDocument(std::shared_ptr<const Document> document) {
  document_ = std::move(document);
  pages_ = document_ ? document_->pageCount() : 0;
  extent_ = Extent::Whole;
  // Forgetting the page makes gotoPage see a change even if page 1 was already showing, so status
  // and signal follow the new document.
  page_ = -1;
  gotoPage(1);
  updateScrollBars();
  viewport()->update();
}

void PageViewer::setPages(int pages, Extent extent) {
  const int shown = document_ ? std::clamp(pages, 0, document_->pageCount()) : 0;
  if (shown == pages_ && extent == extent_) return;
  const bool firstPages = pages_ == 0;
  pages_ = shown;
  extent_ = extent;
  // The page moves only when the first pages arrive or the current one falls away: on page 8 of
  // 10, a cut to 5 shows page 5. Otherwise the reader stays put and only the status changes.
  if (firstPages || page_ >= pages_) {
    page_ = -1;
    gotoPage(firstPages ? 1 : pages_);
    updateScrollBars();
  } else {
    showStatus();
  }
}

void PageViewer::setZoom(Zoom zoom, int percent) {
  zoom_ = zoom;
  percent_ = std::max(1, percent);
  updateScrollBars();
  viewport()->update();
}

int PageViewer::pageCount() const { return pages_; }

void PageViewer::gotoPage(int number) {
  // From page 1, priorPage asks for 0, which is clamped to 1: the index is unchanged and no signal
  // goes out.
  const int index = pageCount() == 0 ? -1 : std::clamp(number, 1, pageCount()) - 1;
  if (index == page_) return;
  page_ = index;
  viewport()->update();
  showStatus();
  emit pageChanged(pageNumber());
}

void PageViewer::showStatus() {
  if (page_ < 0) {
    status_.clear();
  } else {
    static const QLocale portuguese(QLocale::Portuguese, QLocale::Brazil);  // "1.523" as the texts are
    // Indexed by Extent, so the order must match its values: Whole, Growing, Part.
    static const QString kFormats[] = {QStringLiteral("Página %1 de %2"), QStringLiteral("Página %1 de %2…"),
                                       QStringLiteral("Página %1 de %2 (parcial)")};
    status_ =
        kFormats[static_cast<int>(extent_)].arg(portuguese.toString(page_ + 1), portuguese.toString(pages_));
  }
  emit statusChanged(status_);
}

double PageViewer::pxPerMm() const {
  const double real = logicalDpiX() / 25.4;
  if (!document_ || zoom_ == Zoom::Percent) return real * percent_ / 100.0;
  // In a viewport 860 px wide, 800 px remain between the gaps, so a 210 mm page gets about 3.81 px
  // per mm. The minimum of 1 keeps the scale above zero in a tiny window.
  const double width = std::max(1, viewport()->width() - 2 * kGap) / document_->pageWidth;
  if (zoom_ == Zoom::PageWidth) return width;
  return std::min(width, std::max(1, viewport()->height() - 2 * kGap) / document_->pageHeight);
}

double PageViewer::scale() const { return pxPerMm() / (logicalDpiX() / 25.4); }

QSize PageViewer::pageSizePx() const {
  if (!document_) return {};
  return QSize(qRound(document_->pageWidth * pxPerMm()), qRound(document_->pageHeight * pxPerMm()));
}

void PageViewer::updateScrollBars() {
  const QSize content = pageSizePx() + QSize(2 * kGap, 2 * kGap);
  horizontalScrollBar()->setRange(0, std::max(0, content.width() - viewport()->width()));
  verticalScrollBar()->setRange(0, std::max(0, content.height() - viewport()->height()));
  horizontalScrollBar()->setPageStep(viewport()->width());
  verticalScrollBar()->setPageStep(viewport()->height());
  horizontalScrollBar()->setSingleStep(20);
  verticalScrollBar()->setSingleStep(20);
}

void PageViewer::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  updateScrollBars();
}

void PageViewer::paintEvent(QPaintEvent*) {
  // The index is 0 or more only while a document with pages is set, so document_ can be used
  // below.
  if (page_ < 0) return;
  QPainter painter(viewport());
  const QSize size = pageSizePx();
  // A page narrower than the view is centred; a wider one scrolls.
  const int left = std::max(kGap, (viewport()->width() - size.width()) / 2) - horizontalScrollBar()->value();
  const QPoint origin(left, kGap - verticalScrollBar()->value());
  // paintPage draws no paper of its own, so the page area is filled first.
  painter.fillRect(QRect(origin, size), palette().color(QPalette::Window));
  paintPage(painter, *document_, page_, origin, pxPerMm());
}

void PageViewer::print(QPrinter& printer) const {
  if (document_) report::print(*document_, printer);
}

}  // namespace report
