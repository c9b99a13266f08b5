#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace report {

// The texts of a generated document in one UTF-8 buffer (each entry a 16-bit length then its bytes),
// so thousands of pages hold no string objects. A small direct-mapped cache shares repeated texts
// (captions, common values) without a growing index. References count from the document's first
// text: after restart() the buffer holds only the texts added since, from base() on.
class TextPool {
 public:
  TextPool();
  uint32_t intern(QStringView text);
  QString text(uint32_t ref) const { return decode(bytes_, ref - base_); }
  size_t size() const { return base_ + bytes_.size(); }        // the reference the next text would get
  void truncate(size_t size) { bytes_.resize(size - base_); }  // drops what was added after `size`
  size_t memoryUsed() const { return bytes_.capacity() + recent_.size() * sizeof(uint32_t); }

  uint32_t base() const { return base_; }
  std::string_view bytes() const { return bytes_; }
  // Forgets the texts held so far (their pages went elsewhere with them); new ones follow on.
  void restart();

  // The text at `offset` of a buffer laid out as this pool's.
  static QString decode(std::string_view bytes, size_t offset);

 private:
  bool equals(uint32_t ref, std::string_view utf8) const;
  std::string bytes_;
  uint32_t base_ = 0;
  std::vector<uint32_t> recent_;
  std::string utf8_;  // the text being interned, encoded
};

}  // namespace report
