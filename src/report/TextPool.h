#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <string>
#include <vector>

namespace report {

// All texts of a generated document in one UTF-8 buffer (each entry a 16-bit length then its bytes),
// so thousands of pages hold no string objects. A small direct-mapped cache shares repeated texts
// (captions, common values) without a growing index.
class TextPool {
 public:
  TextPool();
  uint32_t intern(QStringView text);
  QString text(uint32_t ref) const;
  size_t size() const { return bytes_.size(); }
  void truncate(size_t size) { bytes_.resize(size); }  // drops what was added after `size`
  size_t memoryUsed() const { return bytes_.capacity() + recent_.size() * sizeof(uint32_t); }

 private:
  bool equals(uint32_t ref, const QByteArray& utf8) const;
  std::string bytes_;
  std::vector<uint32_t> recent_;
};

}  // namespace report
