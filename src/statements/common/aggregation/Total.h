#pragma once

#include "data/DecimalSum.h"
#include "statements/common/aggregation/DialectNumbers.h"

#include <cstdint>

namespace statements::common::aggregation {

// SUM and COUNT of one column over the rows of a group, as the SQL dialect aggregates: nulls are
// left out, the sum of no values is null, and the values add as decimals (data::DecimalSum).
class Total {
 public:
  void add(Number value) {
    if (!value) return;
    sum_.add(*value);
    ++count_;
  }
  Number sum() const { return count_ > 0 ? Number(sum_.result()) : std::nullopt; }
  Number count() const { return static_cast<double>(count_); }

 private:
  data::DecimalSum sum_;
  std::int64_t count_ = 0;
};

}  // namespace statements::common::aggregation
