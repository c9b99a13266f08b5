#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <variant>

namespace data {

// A value as the ERP's code sees it. Callers test the kind (an empty value is not a null,
// a 64-bit integer is not a 32-bit one), so the kind is kept exactly as it was made.
class Variant {
 public:
  enum class Type { Empty, Null, Int16, Int32, Int64, Byte, Word, Single, Double, Currency, Boolean, Date, Text, Blob };

  Variant() = default;  // Empty
  static Variant null();
  static Variant int16(int16_t v);
  static Variant int32(int32_t v);
  static Variant int64(int64_t v);
  static Variant byte(uint8_t v);
  static Variant word(uint16_t v);
  static Variant single(float v);
  static Variant real(double v);
  static Variant currency(double v);
  static Variant boolean(bool v);
  // Day number: day 0 is 30/12/1899, the fraction is the time of day.
  static Variant date(double days);
  static Variant text(const QString& v);
  static Variant bytes(const QByteArray& v);  // a BLOB column

  Type type() const { return type_; }
  bool isEmpty() const { return type_ == Type::Empty; }
  bool isNull() const { return type_ == Type::Null; }
  bool isNumeric() const;
  bool isText() const { return type_ == Type::Text; }
  bool isDate() const { return type_ == Type::Date; }

  // Conversions. Empty and Null give 0 / false / "" ; text is parsed with the module's formats and
  // throws std::runtime_error when it is not a number.
  double toDouble() const;
  int64_t toInt64() const;
  int32_t toInt32() const { return static_cast<int32_t>(toInt64()); }
  bool toBool() const;
  // Numbers in the module's number format, dates as "dd/mm/yyyy" (with " hh:nn:ss" when there is a time).
  QString toString() const;
  // A blob's bytes; text as UTF-8; anything else empty.
  QByteArray toBytes() const;

  bool operator==(const Variant& other) const = default;

 private:
  Variant(Type type, std::variant<std::monostate, int64_t, double, bool, QString, QByteArray> value)
      : type_(type), value_(std::move(value)) {}
  Type type_ = Type::Empty;
  std::variant<std::monostate, int64_t, double, bool, QString, QByteArray> value_;
};

}  // namespace data
