#pragma once

#include "report/Element.h"
#include "report/TextPool.h"

#include <QImage>

#include <cstdint>
#include <vector>

namespace report {

enum class OpKind : uint8_t { Text, Line, Rectangle, Image, CheckMark };

// One drawing step of a page, in mm from the page's top-left corner.
//   Text: (x, y) the baseline start, w its width, style the font, ref the text in the pool.
//   Line: from (x, y) to (w, h); ref the pen width in thousandths of a point.
//   Rectangle: box (x, y, w, h); ref the pen width in thousandths of a point.
//   Image: box; ref the image. CheckMark: box; flags 1 when checked.
struct DrawOp {
  OpKind kind = OpKind::Text;
  uint8_t flags = 0;
  uint16_t style = 0;
  float x = 0, y = 0, w = 0, h = 0;
  uint32_t ref = 0;
};

struct Page {
  std::vector<DrawOp> ops;
};

// Generated pages as display lists with shared fonts, images and texts: what the viewer, the printer
// and the PDF writer all paint.
class Document {
 public:
  double pageWidth = 210, pageHeight = 297;  // mm
  std::vector<Page> pages;

  int pageCount() const { return static_cast<int>(pages.size()); }
  const Font& font(uint16_t style) const { return fonts_[style]; }
  const QImage& image(uint32_t ref) const { return images_.at(ref); }
  QString text(const DrawOp& op) const { return texts_.text(op.ref); }
  // Every text of a page in drawing order, one per line: for tests and searching.
  QStringList texts(int page) const;

  uint16_t fontIndex(const Font& font);
  uint32_t imageIndex(const QImage& image);
  TextPool& textPool() { return texts_; }
  size_t textBytes() const { return texts_.size(); }
  size_t imageCount() const { return images_.size(); }
  void truncateImages(size_t count) { images_.resize(count); }
  size_t memoryUsed() const;

 private:
  std::vector<Font> fonts_;
  std::vector<QImage> images_;
  TextPool texts_;
};

}  // namespace report
