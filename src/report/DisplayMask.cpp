#include "report/DisplayMask.h"

#include <QHash>
#include <QStringList>

#include <charconv>
#include <cmath>
#include <optional>
#include <string>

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

// |value| rounded half away from zero to `decimals` places, as integer digits and decimal digits.
// Works on 15 significant decimal digits, so 2.675 rounds to 2.68 as the ERP prints it.
struct Digits {
  std::string integer;  // no leading zeros; empty for 0
  std::string decimals;
  bool isZero() const { return integer.empty() && decimals.find_first_not_of('0') == std::string::npos; }
};

Digits roundDigits(double magnitude, int decimals) {
  Digits d;
  if (magnitude == 0 || !std::isfinite(magnitude)) {
    d.decimals.assign(decimals, '0');
    return d;
  }
  char buffer[32];
  *std::to_chars(buffer, buffer + sizeof buffer - 1, magnitude, std::chars_format::scientific, 14).ptr = '\0';
  std::string mantissa;
  const char* cursor = buffer;
  for (; *cursor != 'e'; ++cursor)
    if (*cursor != '.') mantissa += *cursor;
  int integerCount = std::atoi(cursor + 1) + 1;  // digits before the decimal point
  int keep = integerCount + decimals;
  if (keep < 0) {
    d.decimals.assign(decimals, '0');
    return d;
  }
  if (keep < static_cast<int>(mantissa.size())) {
    bool roundUp = mantissa[keep] >= '5';
    mantissa.resize(keep);
    for (int i = keep - 1; roundUp && i >= 0; --i) {
      if (mantissa[i] == '9') {
        mantissa[i] = '0';
      } else {
        ++mantissa[i];
        roundUp = false;
      }
    }
    if (roundUp) {
      mantissa.insert(mantissa.begin(), '1');
      ++integerCount;
    }
  }
  // Place the digits around the decimal point.
  std::string all = integerCount < 0 ? std::string(-integerCount, '0') + mantissa : mantissa;
  int point = std::max(integerCount, 0);
  if (static_cast<int>(all.size()) < point + decimals) all.resize(point + decimals, '0');
  d.integer = all.substr(0, point);
  d.decimals = all.substr(point, decimals);
  d.integer.erase(0, std::min(d.integer.find_first_not_of('0'), d.integer.size()));
  return d;
}

QString render(const Pattern& p, const Digits& d, const NumberFormat& format) {
  if (!p.hasDigits) return p.prefix + p.suffix;
  std::string integer = d.integer;
  if (static_cast<int>(integer.size()) < p.integerMin) integer.insert(0, p.integerMin - integer.size(), '0');
  QString text = p.prefix;
  for (size_t i = 0; i < integer.size(); ++i) {
    if (p.grouping && i > 0 && (integer.size() - i) % 3 == 0) text += format.thousands;
    text += QLatin1Char(integer[i]);
  }
  std::string decimals = d.decimals;
  while (static_cast<int>(decimals.size()) > p.decimalMin && decimals.back() == '0') decimals.pop_back();
  if (!decimals.empty()) {
    text += format.decimal;
    text += QLatin1StringView(decimals.data(), static_cast<qsizetype>(decimals.size()));
  }
  return text + p.suffix;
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
  Mask m{parsePattern(section(0)), std::nullopt, parsePattern(section(2).isEmpty() ? section(0) : section(2))};
  if (!section(1).isEmpty()) m.negative = parsePattern(section(1));
  return *cache.insert(mask, m);
}

}  // namespace

QString formatMasked(double value, const QString& mask, const NumberFormat& format) {
  const Mask& m = parsedMask(mask);
  const bool negative = value < 0;
  const bool ownNegative = negative && m.negative;
  const Pattern& chosen = ownNegative ? *m.negative : m.positive;
  const Digits digits = roundDigits(std::fabs(value), chosen.decimalMax);
  if (digits.isZero()) return render(m.zero, roundDigits(0, m.zero.decimalMax), format);
  const QString text = render(chosen, digits, format);
  return negative && !ownNegative ? QLatin1Char('-') + text : text;
}

QString formatPlain(double value, const NumberFormat& format) {
  char buffer[400];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  QString text = QString::fromLatin1(buffer, result.ptr - buffer);
  text.replace(QLatin1Char('.'), format.decimal);
  return text;
}

}  // namespace report
