#pragma once

#include <cstdint>

namespace erp::demo {

// SplitMix64: small, fast and the same sequence everywhere (std distributions are not).
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}

  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in [low, high].
  long long between(long long low, long long high) {
    return low + static_cast<long long>(next() % static_cast<std::uint64_t>(high - low + 1));
  }
  // True with the given chance in percent.
  bool percent(int chance) { return between(0, 99) < chance; }
  // Uniform in [low, high) with a resolution of 1/10000.
  double fraction(double low, double high) {
    return low + (high - low) * static_cast<double>(between(0, 9999)) / 10000.0;
  }

 private:
  std::uint64_t state_;
};

}  // namespace erp::demo
