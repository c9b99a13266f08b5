#include "report/Document.h"

#include <QStringList>

#include <stdexcept>

namespace report {

uint16_t Document::fontIndex(const Font& font) {
  for (size_t i = 0; i < fonts_.size(); ++i)
    if (fonts_[i] == font) return static_cast<uint16_t>(i);
  if (fonts_.size() > UINT16_MAX) throw std::length_error("too many fonts in one report");
  fonts_.push_back(font);
  return static_cast<uint16_t>(fonts_.size() - 1);
}

uint32_t Document::imageIndex(const QImage& image) {
  for (size_t i = 0; i < images_.size(); ++i)
    if (images_[i].cacheKey() == image.cacheKey()) return static_cast<uint32_t>(i);
  images_.push_back(image);
  return static_cast<uint32_t>(images_.size() - 1);
}

QStringList Document::texts(int page) const {
  QStringList result;
  for (const DrawOp& op : pages.at(page).ops)
    if (op.kind == OpKind::Text) result << text(op);
  return result;
}

size_t Document::memoryUsed() const {
  size_t bytes = texts_.memoryUsed() + pages.capacity() * sizeof(Page);
  for (const Page& page : pages) bytes += page.ops.capacity() * sizeof(DrawOp);
  return bytes;
}

}  // namespace report
