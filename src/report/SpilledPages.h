#pragma once

#include "report/Page.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class QTemporaryFile;

namespace report {

// The first pages of a document, moved out of memory into a temporary file in batches, each batch
// with the texts its pages use, and read back a batch at a time when a page or text is asked for.
// Sequential reading (paging, printing, PDF) loads each batch once.
class SpilledPages {
 public:
  SpilledPages();
  ~SpilledPages();
  SpilledPages(SpilledPages&&) noexcept;
  SpilledPages& operator=(SpilledPages&&) noexcept;

  int pageCount() const { return pageCount_; }
  bool empty() const { return batches_.empty(); }

  // Appends `pages` (the pages that follow those already spilled) with the text pool bytes their
  // texts refer to, which start at text reference `poolBase`. Throws std::runtime_error when the
  // temporary file cannot be written.
  void append(std::span<const Page> pages, uint32_t poolBase, std::string_view pool);

  // A spilled page, valid until another batch is read. Throws std::runtime_error on a read failure.
  const Page& page(int index) const;
  // A text of a spilled page by its reference.
  QString text(uint32_t ref) const;

 private:
  struct Batch {
    int firstPage = 0;
    int pageCount = 0;
    uint32_t poolBase = 0;
    uint32_t poolSize = 0;
    qint64 offset = 0;  // in the file: the pool bytes, then per page its op count and ops
    qint64 size = 0;
  };
  // The batch in memory: its pages and texts.
  struct Loaded {
    int batch = -1;
    std::vector<Page> pages;
    std::string pool;
  };

  const Loaded& load(int batch) const;

  std::unique_ptr<QTemporaryFile> file_;
  std::vector<Batch> batches_;
  int pageCount_ = 0;
  mutable Loaded loaded_;
};

}  // namespace report
