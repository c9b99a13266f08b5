#pragma once

#include <algorithm>
#include <cmath>

namespace data {

// A sum of the doubles that stand for decimal amounts, with Neumaier's compensation so that the
// binary rounding of each step does not pile up over many terms, rounded at the end to the 15th
// significant digit of its largest term (DecimalNumbers.h): ten times 0.1 is 1, and -14 + 12.34 +
// 1.66 is 0. The SQL dialect's + and - and its SUM add this way, and so does every figure the
// statements work out beside the database, so both give the same numbers.
class DecimalSum {
 public:
  void add(double x) {
    const double t = sum_ + x;
    compensation_ += std::fabs(sum_) >= std::fabs(x) ? (sum_ - t) + x : (x - t) + sum_;
    sum_ = t;
    largest_ = std::max(largest_, std::fabs(x));
  }
  double result() const;

 private:
  double sum_ = 0, compensation_ = 0;
  double largest_ = 0;  // a window keeps it after the term leaves the frame: rounding only coarser
};

}  // namespace data
