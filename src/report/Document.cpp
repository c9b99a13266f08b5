/*
 * Stores pages as drawing ops that refer to shared fonts, images and texts by number. Pages spill
 * in order from the front, so spilled_.pageCount() divides the pages read back from those in
 * memory, as texts_.base() does for text references. spill() moves pages and texts together to
 * keep both limits in step.
 */
#include "report/Document.h"

#include <QStringList>

#include <span>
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
  // Copies sharing the same image data have equal keys, so no pixels are compared.
  for (size_t i = 0; i < images_.size(); ++i)
    if (images_[i].cacheKey() == image.cacheKey()) return static_cast<uint32_t>(i);
  images_.push_back(image);
  return static_cast<uint32_t>(images_.size() - 1);
}

const Page& Document::page(int index) const {
  return index < spilled_.pageCount() ? spilled_.page(index) : pages.at(index);
}

QString Document::text(const DrawOp& op) const {
  return op.ref >= texts_.base() ? texts_.text(op.ref) : spilled_.text(op.ref);
}

QStringList Document::texts(int index) const {
  QStringList result;
  for (const DrawOp& op : page(index).ops)
    if (op.kind == OpKind::Text) result << text(op);
  return result;
}

size_t Document::memoryUsed() const {
  size_t bytes = texts_.memoryUsed() + pages.capacity() * sizeof(Page);
  for (size_t i = spilled_.pageCount(); i < pages.size(); ++i)
    bytes += pages[i].ops.capacity() * sizeof(DrawOp);
  return bytes;
}

void Document::spill() {
  const auto resident = std::span(pages).subspan(spilled_.pageCount());
  if (resident.empty()) return;
  spilled_.append(resident, texts_.base(), texts_.bytes());
  // The swap releases the capacity, which memoryUsed() counts; clear() would keep it.
  for (Page& page : resident) std::vector<DrawOp>().swap(page.ops);
  texts_.restart();
}

}  // namespace report
