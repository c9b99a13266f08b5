#include "data/Variant.h"

#include "data/Formats.h"

#include <cmath>
#include <stdexcept>

namespace data {

// Integer kinds are all stored as int64_t, and Single, Double, Currency and Date as double. The
// kind alone tells them apart, so int16(5) and int32(5) compare unequal.
Variant Variant::null() { return {Type::Null, std::monostate{}}; }
Variant Variant::int16(int16_t v) { return {Type::Int16, int64_t{v}}; }
Variant Variant::int32(int32_t v) { return {Type::Int32, int64_t{v}}; }
Variant Variant::int64(int64_t v) { return {Type::Int64, v}; }
Variant Variant::byte(uint8_t v) { return {Type::Byte, int64_t{v}}; }
Variant Variant::word(uint16_t v) { return {Type::Word, int64_t{v}}; }
Variant Variant::single(float v) { return {Type::Single, double{v}}; }
Variant Variant::real(double v) { return {Type::Double, v}; }
Variant Variant::currency(double v) { return {Type::Currency, v}; }
Variant Variant::boolean(bool v) { return {Type::Boolean, v}; }
Variant Variant::date(double days) { return {Type::Date, days}; }
Variant Variant::text(const QString& v) { return {Type::Text, v}; }
Variant Variant::bytes(const QByteArray& v) { return {Type::Blob, v}; }

bool Variant::isNumeric() const {
  switch (type_) {
    case Type::Int16: case Type::Int32: case Type::Int64: case Type::Byte: case Type::Word:
    case Type::Single: case Type::Double: case Type::Currency:
      return true;
    default:
      return false;
  }
}

double Variant::toDouble() const {
  if (const auto* i = std::get_if<int64_t>(&value_)) return static_cast<double>(*i);
  if (const auto* d = std::get_if<double>(&value_)) return *d;
  if (const auto* b = std::get_if<bool>(&value_)) return *b ? -1.0 : 0.0;  // the ERP's True is -1
  if (const auto* s = std::get_if<QString>(&value_)) {
    // Blank text counts as zero and does not reach the parser, whose failure throws.
    if (s->trimmed().isEmpty()) return 0.0;
    if (auto n = Formats::parseNumber(*s)) return *n;
    throw std::runtime_error(QStringLiteral("'%1' não é um valor numérico válido").arg(*s).toStdString());
  }
  // Reached by Empty, Null and blobs.
  return 0.0;
}

int64_t Variant::toInt64() const {
  // Integers skip the double, which cannot hold every whole number above 2^53.
  if (const auto* i = std::get_if<int64_t>(&value_)) return *i;
  // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
  return static_cast<int64_t>(std::llround(toDouble()));
}

bool Variant::toBool() const {
  if (const auto* b = std::get_if<bool>(&value_)) return *b;
  if (const auto* s = std::get_if<QString>(&value_)) {
    const QString t = s->trimmed().toLower();
    if (t == QLatin1String("true")) return true;
    if (t == QLatin1String("false") || t.isEmpty()) return false;
  }
  // Other text must be a number: "0" is false, "-1" is true, and a word such as "abc" throws.
  return toDouble() != 0.0;
}

QString Variant::toString() const {
  switch (type_) {
    case Type::Empty:
    case Type::Null:
      return {};
    case Type::Boolean:
      return std::get<bool>(value_) ? QStringLiteral("True") : QStringLiteral("False");
    case Type::Text:
      return std::get<QString>(value_);
    case Type::Blob:
      return QString::fromUtf8(std::get<QByteArray>(value_));
    case Type::Date: {
      const double days = std::get<double>(value_);
      // A whole day number prints without a time, so midnight is not shown: 2.0 is 01/01/1900,
      // while 2.5 also gets 12:00:00.
      return days == std::floor(days) ? Formats::formatDate(days) : Formats::formatDateTime(days);
    }
    default:
      if (const auto* i = std::get_if<int64_t>(&value_)) return QString::number(*i);
      return Formats::formatNumber(std::get<double>(value_));
  }
}

}  // namespace data

namespace data {

QByteArray Variant::toBytes() const {
  if (const auto* b = std::get_if<QByteArray>(&value_)) return *b;
  if (const auto* s = std::get_if<QString>(&value_)) return s->toUtf8();
  return {};
}

}  // namespace data
