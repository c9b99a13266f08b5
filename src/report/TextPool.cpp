/*
 * Stores texts one after another and hands out their byte positions as references. intern()
 * encodes a text, looks in the cache slot its hash selects, and appends a new entry only when that
 * slot does not hold the same text.
 */
#include "report/TextPool.h"

#include <QHash>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace report {

namespace {
constexpr uint32_t kCacheSlots = 1u << 14;
constexpr uint32_t kEmpty = UINT32_MAX;
constexpr size_t kMaxLength = 0xFFFF;
}  // namespace

TextPool::TextPool() : recent_(kCacheSlots, kEmpty) {}

bool TextPool::equals(uint32_t ref, std::string_view utf8) const {
  // A slot can outlive its text after truncate(), so the reference is checked against the buffer's
  // range and then by content.
  if (ref == kEmpty || ref < base_ || ref - base_ + 2 > bytes_.size()) return false;
  const size_t at = ref - base_;
  const size_t length =
      static_cast<uint8_t>(bytes_[at]) | static_cast<size_t>(static_cast<uint8_t>(bytes_[at + 1])) << 8;
  return length == static_cast<size_t>(utf8.size()) && at + 2 + length <= bytes_.size() &&
         std::memcmp(bytes_.data() + at + 2, utf8.data(), length) == 0;
}

uint32_t TextPool::intern(QStringView text) {
  // Every text placed on a page comes here: most are ASCII, encoded without a new buffer each.
  utf8_.clear();
  for (QChar c : text) {
    if (c.unicode() >= 0x80) {
      const QByteArray utf8 = text.toUtf8();
      utf8_.assign(utf8.constData(), static_cast<size_t>(utf8.size()));
      break;
    }
    utf8_ += static_cast<char>(c.unicode());
  }
  // The length prefix has 16 bits, so longer texts are cut at 65535 bytes.
  if (utf8_.size() > kMaxLength) utf8_.resize(kMaxLength);
  uint32_t& slot =
      recent_[qHash(QByteArrayView(utf8_.data(), static_cast<qsizetype>(utf8_.size()))) & (kCacheSlots - 1)];
  if (equals(slot, utf8_)) return slot;
  const size_t length = utf8_.size();
  if (size() + 2 + length > UINT32_MAX) throw std::length_error("too much text in one report");
  const auto ref = static_cast<uint32_t>(size());
  bytes_.push_back(static_cast<char>(length & 0xFF));
  bytes_.push_back(static_cast<char>(length >> 8));
  bytes_.append(utf8_);
  // A colliding text just takes over the slot; the older one stays readable by its reference.
  slot = ref;
  return ref;
}

void TextPool::restart() {
  // Numbering continues where it stopped: after 500 bytes from base 0, the next reference is 500,
  // so earlier references stay unique.
  base_ = static_cast<uint32_t>(size());
  std::string().swap(bytes_);
  std::fill(recent_.begin(), recent_.end(), kEmpty);
}

QString TextPool::decode(std::string_view bytes, size_t offset) {
  const size_t length =
      static_cast<uint8_t>(bytes[offset]) | static_cast<size_t>(static_cast<uint8_t>(bytes[offset + 1])) << 8;
  return QString::fromUtf8(bytes.data() + offset + 2, static_cast<qsizetype>(length));
}

}  // namespace report
