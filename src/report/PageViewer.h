#pragma once

#include <QAbstractScrollArea>

#include <memory>

class QPrinter;

namespace report {

class Document;

enum class Zoom { PageWidth, WholePage, Percent };

// What the pages shown are of their report: all of it, the pages made so far of a report still being
// made, or the part made before its generation stopped.
enum class Extent { Whole, Growing, Part };

// Shows generated pages one at a time on a grey background with 30 px around the page, scrolled
// within the page, at a zoom setting (page width, whole page or a percentage of the real size).
class PageViewer : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit PageViewer(QWidget* parent = nullptr);
  ~PageViewer() override;

  // Shows every page of `document`, the whole report.
  void setDocument(std::shared_ptr<const Document> document);
  const Document* document() const { return document_.get(); }
  // Shows the first `pages` pages of the document (which may have grown meanwhile); the status line
  // says what they are of the report.
  void setPages(int pages, Extent extent);
  Extent extent() const { return extent_; }

  void setZoom(Zoom zoom, int percent = 100);
  Zoom zoom() const { return zoom_; }
  double scale() const;  // the current size against the real one (1 = 100%)

  int pageCount() const;
  int pageNumber() const { return page_ + 1; }  // 1-based; 0 without pages
  void gotoPage(int number);                    // 1-based; kept within the document
  void firstPage() { gotoPage(1); }
  void priorPage() { gotoPage(pageNumber() - 1); }
  void nextPage() { gotoPage(pageNumber() + 1); }
  void lastPage() { gotoPage(pageCount()); }

  QString status() const { return status_; }
  void print(QPrinter& printer) const;

  static constexpr int kGap = 30;  // px of background around the page

 signals:
  void pageChanged(int number);
  void statusChanged(const QString& text);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  double pxPerMm() const;
  QSize pageSizePx() const;
  void updateScrollBars();
  void showStatus();

  std::shared_ptr<const Document> document_;
  int pages_ = 0;
  Extent extent_ = Extent::Whole;
  Zoom zoom_ = Zoom::PageWidth;
  int percent_ = 100;
  int page_ = -1;
  QString status_;
};

}  // namespace report
