#include "report/DisplayMask.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>

namespace report {

namespace {

// One section of a mask, taken apart.
struct Pattern {
  QString prefix;
  QString suffix;
  bool hasDigits = false;
  bool grouping = false;
  int integerMin = 0;  // forced integer digits ("0")
  int decimalMin = 0;  // decimals always printed (up to the last "0")
  int decimalMax = 0;  // decimals printed at most ("0" and "#")
};

bool isPlaceholder(QChar c) { return c == QLatin1Char('0') || c == QLatin1Char('#'); }

Pattern parsePattern(const QString& section) {
  Pattern p;
  bool inDecimals = false;
  int decimalPlaces = 0;
  QChar quote;
  for (QChar c : section) {
    if (!quote.isNull()) {
      if (c == quote)
        quote = QChar();
      else
        (p.hasDigits ? p.suffix : p.prefix) += c;
      continue;
    }
    if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
      quote = c;
    } else if (isPlaceholder(c)) {
      p.hasDigits = true;
      if (inDecimals) {
        ++decimalPlaces;
        p.decimalMax = decimalPlaces;
        if (c == QLatin1Char('0')) p.decimalMin = decimalPlaces;
      } else if (c == QLatin1Char('0')) {
        ++p.integerMin;
      }
      // Text between placeholders prints after the number rather than splitting its digits.
    } else if (c == QLatin1Char('.') && !inDecimals && p.suffix.isEmpty()) {
      inDecimals = true;
      p.hasDigits = true;
    } else if (c == QLatin1Char(',') && !inDecimals && p.suffix.isEmpty()) {
      p.grouping = true;
    } else {
      (p.hasDigits ? p.suffix : p.prefix) += c;
    }
  }
  return p;
}

// |value| rounded half away from zero to a number of decimal places, on 15 significant decimal
// digits, so 2.675 rounds to 2.68 as the ERP prints it. Kept as its significant digits and where
// the decimal point falls among them: formatting runs for every number of every page, so nothing
// here allocates.
class Rounded {
 public:
  Rounded(double magnitude, int decimals) : decimals_(decimals) {
    if (magnitude == 0 || !std::isfinite(magnitude)) return;
    char buffer[32];  // d.dddddddddddddde[+-]x..x
    const char* const end =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 14).ptr;
    const char* cursor = buffer;
    for (; *cursor != 'e'; ++cursor)
      if (*cursor != '.') digits_[count_++] = *cursor;
    int exponent = 0;
    std::from_chars(cursor + (cursor[1] == '+' ? 2 : 1), end, exponent);
    integerCount_ = exponent + 1;
    const int keep = integerCount_ + decimals;
    if (keep < 0) {
      count_ = 0;
    } else if (keep < count_) {
      bool roundUp = digits_[keep] >= '5';
      count_ = keep;
      for (int i = keep - 1; roundUp && i >= 0; --i) {
        if (digits_[i] == '9') {
          digits_[i] = '0';
        } else {
          ++digits_[i];
          roundUp = false;
        }
      }
      if (roundUp) {  // 9.99 became 10.0: one digit more before the point
        std::memmove(digits_ + 1, digits_, static_cast<size_t>(count_));
        digits_[0] = '1';
        ++count_;
        ++integerCount_;
      }
    }
    leadingZeros_ = std::max(-integerCount_, 0);
  }

  bool isZero() const {
    return std::all_of(digits_, digits_ + count_, [](char c) { return c == '0'; });
  }
  // Places before the point, and the digit at a place counted from the first of them (the decimals
  // follow): zeros where the significant digits do not reach.
  int integerPlaces() const { return std::max(integerCount_, 0); }
  int decimals() const { return decimals_; }
  char digitAt(int place) const {
    const int i = place - leadingZeros_;
    return i >= 0 && i < count_ ? digits_[i] : '0';
  }

 private:
  char digits_[16] = {};  // room for the carry of 15 digits
  int count_ = 0;         // none for 0
  int integerCount_ = 0;  // digits before the point; below 0, zeros come first after it
  int leadingZeros_ = 0;  // those zeros
  int decimals_;
};

QString render(const Pattern& p, const Rounded& d, bool minus, const NumberFormat& format) {
  if (!p.hasDigits) return minus ? QLatin1Char('-') + p.prefix + p.suffix : p.prefix + p.suffix;
  const int point = d.integerPlaces();
  int first = 0;  // the integer's first significant place
  while (first < point && d.digitAt(first) == '0') ++first;
  const int integerDigits = std::max(point - first, p.integerMin);
  const int padding = integerDigits - (point - first);
  int end = point + d.decimals();  // past the last decimal printed
  while (end - point > p.decimalMin && d.digitAt(end - 1) == '0') --end;
  const int separators = p.grouping && integerDigits > 0 ? (integerDigits - 1) / 3 : 0;

  QString text(static_cast<qsizetype>(minus) + p.prefix.size() + integerDigits + separators +
                   (end > point ? 1 + end - point : 0) + p.suffix.size(),
               Qt::Uninitialized);
  QChar* out = text.data();
  if (minus) *out++ = QLatin1Char('-');
  out = std::copy(p.prefix.cbegin(), p.prefix.cend(), out);
  for (int i = 0; i < integerDigits; ++i) {
    if (p.grouping && i > 0 && (integerDigits - i) % 3 == 0) *out++ = format.thousands;
    *out++ = QLatin1Char(i < padding ? '0' : d.digitAt(first + i - padding));
  }
  if (end > point) {
    *out++ = format.decimal;
    for (int place = point; place < end; ++place) *out++ = QLatin1Char(d.digitAt(place));
  }
  std::copy(p.suffix.cbegin(), p.suffix.cend(), out);
  return text;
}

// A mask's sections, parsed once: a report formats every number of a column with the same mask.
struct Mask {
  Pattern positive;
  std::optional<Pattern> negative;  // absent: the positive section with a leading "-"
  Pattern zero;
};

const Mask& parsedMask(const QString& mask) {
  thread_local QHash<QString, Mask> cache;
  if (auto found = cache.constFind(mask); found != cache.constEnd()) return *found;
  if (cache.size() > 256) cache.clear();  // masks come from layouts: a handful in practice
  const QStringList sections = mask.split(QLatin1Char(';'));
  auto section = [&](int i) -> QString { return i < sections.size() ? sections[i] : QString(); };
  Mask m{parsePattern(section(0)), std::nullopt,
         parsePattern(section(2).isEmpty() ? section(0) : section(2))};
  if (!section(1).isEmpty()) m.negative = parsePattern(section(1));
  return *cache.insert(mask, m);
}

}  // namespace

QString formatMasked(double value, const QString& mask, const NumberFormat& format) {
  const Mask& m = parsedMask(mask);
  const bool negative = value < 0;
  const bool ownNegative = negative && m.negative;
  const Pattern& chosen = ownNegative ? *m.negative : m.positive;
  const Rounded rounded(std::fabs(value), chosen.decimalMax);
  if (rounded.isZero()) return render(m.zero, Rounded(0, m.zero.decimalMax), false, format);
  return render(chosen, rounded, negative && !ownNegative, format);
}

QString formatPlain(double value, const NumberFormat& format) {
  char buffer[400];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  QString text = QString::fromLatin1(buffer, result.ptr - buffer);
  text.replace(QLatin1Char('.'), format.decimal);
  return text;
}

}  // namespace report
