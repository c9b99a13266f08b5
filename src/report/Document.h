#pragma once

#include "report/Element.h"
#include "report/Page.h"
#include "report/SpilledPages.h"
#include "report/TextPool.h"

#include <QImage>

#include <cstdint>
#include <vector>

namespace report {

// Generated pages as display lists with shared fonts, images and texts: what the viewer, the printer
// and the PDF writer all paint. Pages that spill() moved to a temporary file keep their place in
// `pages` with no ops; page() and text() read them back, so readers go through those.
class Document {
 public:
  double pageWidth = 210, pageHeight = 297;  // mm
  std::vector<Page> pages;

  int pageCount() const { return static_cast<int>(pages.size()); }
  // A page's display list, valid until the next call (a spilled page is read back into one buffer).
  const Page& page(int index) const;
  const Font& font(uint16_t style) const { return fonts_[style]; }
  const QImage& image(uint32_t ref) const { return images_.at(ref); }
  QString text(const DrawOp& op) const;
  // Every text of a page in drawing order, one per line: for tests and searching.
  QStringList texts(int page) const;

  uint16_t fontIndex(const Font& font);
  uint32_t imageIndex(const QImage& image);
  TextPool& textPool() { return texts_; }
  size_t textBytes() const { return texts_.size(); }
  size_t imageCount() const { return images_.size(); }
  void truncateImages(size_t count) { images_.resize(count); }
  size_t memoryUsed() const;  // of the pages and texts held in memory

  // Moves every page so far, with its texts, to the temporary file: only finished pages may go.
  // Throws std::runtime_error when the file cannot be written.
  void spill();
  int spilledPages() const { return spilled_.pageCount(); }

 private:
  std::vector<Font> fonts_;
  std::vector<QImage> images_;
  TextPool texts_;
  SpilledPages spilled_;
};

}  // namespace report
