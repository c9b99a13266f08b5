#include "report/SpilledPages.h"

#include "report/Document.h"
#include "report/TextPool.h"

#include <algorithm>
#include <stdexcept>

namespace report {

namespace {

std::runtime_error fileError(const QTemporaryFile& file, const char* what) {
  return std::runtime_error(std::string("cannot ") + what + " the report's page file " +
                            file.fileName().toStdString() + ": " + file.errorString().toStdString());
}

void append(std::string& out, const void* data, size_t size) {
  out.append(static_cast<const char*>(data), size);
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
  std::string bytes(pool);
  for (const Page& page : pages) {
    const auto count = static_cast<uint32_t>(page.ops.size());
    report::append(bytes, &count, sizeof count);
    report::append(bytes, page.ops.data(), page.ops.size() * sizeof(DrawOp));
  }
  Batch batch{pageCount_,    static_cast<int>(pages.size()),   poolBase, static_cast<uint32_t>(pool.size()),
              file_->size(), static_cast<qint64>(bytes.size())};
  if (!file_->seek(batch.offset) || file_->write(bytes.data(), batch.size) != batch.size)
    throw fileError(*file_, "write");
  batches_.push_back(batch);
  pageCount_ += batch.pageCount;
}

const SpilledPages::Loaded& SpilledPages::load(int batch) const {
  if (loaded_.batch == batch) return loaded_;
  const Batch& b = batches_.at(batch);
  std::string bytes(static_cast<size_t>(b.size), '\0');
  if (!file_->seek(b.offset) || file_->read(bytes.data(), b.size) != b.size) throw fileError(*file_, "read");
  loaded_ = Loaded{};
  loaded_.pool = bytes.substr(0, b.poolSize);
  loaded_.pages.resize(b.pageCount);
  size_t at = b.poolSize;
  for (Page& page : loaded_.pages) {
    uint32_t count = 0;
    std::copy_n(bytes.data() + at, sizeof count, reinterpret_cast<char*>(&count));
    at += sizeof count;
    page.ops.resize(count);
    std::copy_n(bytes.data() + at, count * sizeof(DrawOp), reinterpret_cast<char*>(page.ops.data()));
    at += count * sizeof(DrawOp);
  }
  loaded_.batch = batch;
  return loaded_;
}

const Page& SpilledPages::page(int index) const {
  auto batch = std::upper_bound(batches_.begin(), batches_.end(), index,
                                [](int page, const Batch& b) { return page < b.firstPage; });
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
