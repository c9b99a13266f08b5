#include "statements/common/aggregation/GroupIndex.h"

#include <cstdint>

namespace statements::common::aggregation {

namespace {

// One cell of a key as bytes: a kind mark, then the value (numbers and days as their double, so 5
// and 5.0 meet; text as UTF-8 with its length, so no two keys run together).
void encode(const data::Variant& cell, std::string& out) {
  if (cell.isNull() || cell.isEmpty()) {
    out += 'N';
  } else if (cell.isText()) {
    const QByteArray text = cell.toString().toUtf8();
    const auto size = static_cast<std::uint32_t>(text.size());
    out += 'T';
    out.append(reinterpret_cast<const char*>(&size), sizeof size);
    out.append(text.constData(), static_cast<std::size_t>(text.size()));
  } else {
    double value = cell.toDouble();
    if (value == 0) value = 0;  // -0 groups with 0
    out += 'D';
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
  }
}

}  // namespace

GroupIndex::Found GroupIndex::find(std::span<const data::Variant> key) {
  encoded_.clear();
  for (const data::Variant& cell : key) encode(cell, encoded_);
  const auto [at, added] = groups_.try_emplace(encoded_, groups_.size());
  return {at->second, added};
}

}  // namespace statements::common::aggregation
