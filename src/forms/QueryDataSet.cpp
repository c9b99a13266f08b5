/*
 * Forwards a report's row navigation to the query and converts the field values to QVariant. A
 * closed query reads as an empty dataset: eof is true and the count is 0.
 */
#include "forms/QueryDataSet.h"

#include "data/Query.h"

#include <QDateTime>

#include <cmath>

namespace forms {
namespace {

QVariant toQVariant(const data::Variant& value) {
  using Type = data::Variant::Type;
  switch (value.type()) {
    case Type::Empty:
    case Type::Null:
      return {};
    case Type::Text:
    case Type::Blob:
      return value.toString();
    case Type::Boolean:
      return value.toBool();
    case Type::Date: {
      // Day numbers count from 30/12/1899, the fraction being the time of day.
      static const QDateTime dayZero(QDate(1899, 12, 30), QTime(0, 0));
      // Rounded to whole milliseconds, since the fraction is a binary approximation: 2.25 gives
      // 194400000 ms, which is 01/01/1900 06:00.
      return dayZero.addMSecs(std::llround(value.toDouble() * 86400000.0));
    }
    case Type::Int16:
    case Type::Int32:
    case Type::Int64:
    case Type::Byte:
    case Type::Word:
      // These integer types all leave as one signed 64-bit type.
      return static_cast<qlonglong>(value.toInt64());
    default:
      return value.toDouble();
  }
}

}  // namespace

void QueryDataSet::first() { query_.first(); }

void QueryDataSet::next() { query_.next(); }

bool QueryDataSet::eof() const { return !query_.active() || query_.eof(); }

int QueryDataSet::recordCount() const { return query_.active() ? query_.recordCount() : 0; }

int QueryDataSet::position() const { return query_.recNo(); }

void QueryDataSet::moveTo(int position) { query_.moveTo(position); }

int QueryDataSet::columnIndex(const QString& column) const { return query_.fieldIndex(column); }

QVariant QueryDataSet::value(int column) const {
  // Past the last row there is no field to read, so the value is null.
  if (eof() || query_.isEmpty()) return {};
  return toQVariant(query_.field(column));
}

}  // namespace forms
