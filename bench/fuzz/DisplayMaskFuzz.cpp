// libFuzzer target: the display-mask formatter with any value, mask and separators.
// Input: 8 bytes of a double, 2 bytes choosing the separators, the rest the mask (UTF-8).
#include "report/DisplayMask.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

const char kSeparators[] = {',', '.', ' ', '\'', '#', '0'};

QChar separator(uint8_t byte) { return QLatin1Char(kSeparators[byte % sizeof kSeparators]); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 10) return 0;
  double value = 0;
  std::memcpy(&value, data, sizeof value);
  const report::NumberFormat format{separator(data[8]), separator(data[9])};
  const QString mask =
      QString::fromUtf8(reinterpret_cast<const char*>(data + 10), static_cast<qsizetype>(size - 10));
  const QString masked = report::formatMasked(value, mask, format);
  const QString plain = report::formatPlain(value, format);
  // A finite number always prints something (a mask of text only prints its text).
  if (std::isfinite(value) && plain.isEmpty()) std::abort();
  (void)masked;
  return 0;
}
