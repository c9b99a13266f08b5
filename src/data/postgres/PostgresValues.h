#pragma once

#include "data/Variant.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace data::postgres {

// Type identifiers of the server's built-in types the session reads and binds.
namespace oid {
constexpr uint32_t Unknown = 0, Bool = 16, Bytea = 17, Int8 = 20, Int2 = 21, Int4 = 23, Text = 25, Oid = 26,
                   Float4 = 700, Float8 = 701, Date = 1082, Timestamp = 1114, TimestampTz = 1184,
                   Interval = 1186, Numeric = 1700;
}

// One bind value as libpq takes it: text (or bytes, for a blob), its type and whether it is null.
struct BoundValue {
  QByteArray bytes;
  uint32_t type = oid::Unknown;
  bool null = true;
  bool binary = false;
};

// How the module's values reach the server: numbers as NUMERIC (written in the fewest digits that
// read back as the same double), dates as orafce's DATE (`oracleDate`), text untyped so the server
// converts it to the column's type as Oracle does (an empty text is NULL, as on Oracle), blobs as
// BYTEA.
BoundValue boundValue(const Variant& value, uint32_t oracleDate);

// A column value in the server's text form, by its type. Whole NUMERICs become integers, as the
// embedded database keeps them; dates and timestamps become day numbers, and an interval (the
// difference of two dates) its number of days, as Oracle's date subtraction gives.
Variant columnValue(const char* text, int length, uint32_t type, uint32_t oracleDate);

// "yyyy-mm-dd hh:mm:ss[.ffffff][ BC]" (the ISO date style) <-> day number (day 0 = 30/12/1899). A
// date outside Oracle's years -4712 to 9999, or +-infinity, throws DatabaseError with ORA-01841.
double dayNumber(const char* text, int length);
// "[-]N day[s] [-]hh:mm:ss[.ffffff]" (the postgres interval style) -> days.
double intervalDays(const char* text);
QByteArray isoDateTime(double days);

}  // namespace data::postgres
