/*
 * Moves finished pages to a temporary file and reads them back. Each append() writes one batch,
 * its text bytes first and then its pages, and records where the batch starts. page() and text()
 * search those records for the batch holding the page or text reference, and load() keeps just the
 * last batch read in memory.
 */
#include "report/SpilledPages.h"

#include "report/Document.h"
#include "report/TextPool.h"

#include <QTemporaryFile>

#include <algorithm>
#include <stdexcept>

namespace report {

namespace {

std::runtime_error fileError(const QTemporaryFile& file, const char* what) {
  return std::runtime_error(std::string("cannot ") + what + " the report's page file " +
                            file.fileName().toStdString() + ": " + file.errorString().toStdString());
}

}  // namespace

SpilledPages::SpilledPages() = default;
SpilledPages::~SpilledPages() = default;
SpilledPages::SpilledPages(SpilledPages&&) noexcept = default;
SpilledPages& SpilledPages::operator=(SpilledPages&&) noexcept = default;

void SpilledPages::append(std::span<const Page> pages, uint32_t poolBase, std::string_view pool) {
  if (!file_) {
    file_ = std::make_unique<QTemporaryFile>();
    if (!file_->open()) throw fileError(*file_, "create");
  }
  // The batch starts at the current end of the file; its size grows as write() succeeds.
  Batch batch{pageCount_,    static_cast<int>(pages.size()),
              poolBase,      static_cast<uint32_t>(pool.size()),
              file_->size(), 0};
  auto write = [&](const void* data, size_t size) {
    if (file_->write(static_cast<const char*>(data), static_cast<qint64>(size)) != static_cast<qint64>(size))
      throw fileError(*file_, "write");
    batch.size += static_cast<qint64>(size);
  };
  // load() moves the same file position, so writing must first go back to the end.
  if (!file_->seek(batch.offset)) throw fileError(*file_, "write");
  write(pool.data(), pool.size());
  for (const Page& page : pages) {
    const auto count = static_cast<uint32_t>(page.ops.size());
    write(&count, sizeof count);
    // The ops are stored as raw memory, so DrawOp must stay trivially copyable.
    write(page.ops.data(), page.ops.size() * sizeof(DrawOp));
  }
  if (!file_->flush()) throw fileError(*file_, "write");
  // Recorded only after the flush, so a failed write leaves the batch list and page count
  // unchanged.
  batches_.push_back(batch);
  pageCount_ += batch.pageCount;
}

const SpilledPages::Loaded& SpilledPages::load(int batch) const {
  if (loaded_.batch == batch) return loaded_;
  const Batch& b = batches_.at(batch);
  // Resets the batch number to -1, so a read that throws halfway is not taken for a loaded batch
  // on the next call.
  loaded_ = Loaded{};
  auto read = [&](void* data, size_t size) {
    if (file_->read(static_cast<char*>(data), static_cast<qint64>(size)) != static_cast<qint64>(size))
      throw fileError(*file_, "read");
  };
  if (!file_->seek(b.offset)) throw fileError(*file_, "read");
  loaded_.pool.resize(b.poolSize);
  read(loaded_.pool.data(), b.poolSize);
  loaded_.pages.resize(b.pageCount);
  for (Page& page : loaded_.pages) {
    uint32_t count = 0;
    read(&count, sizeof count);
    page.ops.resize(count);
    read(page.ops.data(), count * sizeof(DrawOp));
  }
  loaded_.batch = batch;
  return loaded_;
}

const Page& SpilledPages::page(int index) const {
  auto batch = std::upper_bound(batches_.begin(), batches_.end(), index,
                                [](int page, const Batch& b) { return page < b.firstPage; });
  // The search finds the first batch starting after the page, so the one before it holds the page:
  // with batches starting at 0, 10 and 25, page 12 is entry 2 of the second.
  if (index < 0 || index >= pageCount_ || batch == batches_.begin()) throw std::out_of_range("no such page");
  const Batch& b = *(batch - 1);
  return load(static_cast<int>(batch - 1 - batches_.begin())).pages[index - b.firstPage];
}

QString SpilledPages::text(uint32_t ref) const {
  auto batch = std::upper_bound(batches_.begin(), batches_.end(), ref,
                                [](uint32_t r, const Batch& b) { return r < b.poolBase; });
  if (batch == batches_.begin()) throw std::out_of_range("no such text");
  const Batch& b = *(batch - 1);
  return TextPool::decode(load(static_cast<int>(batch - 1 - batches_.begin())).pool, ref - b.poolBase);
}

}  // namespace report
