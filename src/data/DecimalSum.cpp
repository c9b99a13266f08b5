/*
 * Finishes a compensated sum by rounding it to its largest term's precision.
 */
#include "data/DecimalSum.h"

#include "data/DecimalNumbers.h"

namespace data {

double DecimalSum::result() const {
  // An infinite term leaves the compensation NaN, so sum_ is returned alone.
  if (!std::isfinite(sum_)) return sum_;
  return snapToDecimal(sum_ + compensation_, largest_);
}

}  // namespace data
