#include "CsvRows.h"

#include "data/DecimalNumbers.h"
#include "data/Formats.h"
#include "data/Query.h"

#include <QStringList>

#include <cmath>

namespace {

QString cell(const data::Variant& value) {
  using Type = data::Variant::Type;
  switch (value.type()) {
    case Type::Empty:
    case Type::Null:
      return {};
    case Type::Int16:
    case Type::Int32:
    case Type::Int64:
    case Type::Byte:
    case Type::Word:
    case Type::Boolean:
      return QString::number(value.toInt64());
    case Type::Single:
    case Type::Double:
    case Type::Currency:
      return QString::fromStdString(data::decimalText(value.toDouble()));
    case Type::Date: {
      const double days = value.toDouble();
      return days == std::floor(days) ? data::Formats::formatDate(days) : data::Formats::formatDateTime(days);
    }
    case Type::Text:
      return value.toString();
    case Type::Blob:
      return QString::fromLatin1(value.toBytes().toBase64());
  }
  return {};
}

// RFC 4180: quote a field holding a comma, a quote or a line break; double the quotes inside.
QString csvField(const QString& text) {
  if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
      !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'))) {
    return text;
  }
  QString quoted = text;
  quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString csvLine(const QStringList& fields) {
  QStringList out;
  for (const QString& f : fields) out << csvField(f);
  return out.join(QLatin1Char(',')) + QLatin1Char('\n');
}

}  // namespace

QString queryRowsCsv(data::Query& query) {
  QString out = csvLine(query.fieldNames());
  for (query.first(); !query.eof(); query.next()) {
    QStringList fields;
    for (int c = 0; c < query.fieldNames().size(); ++c) fields << cell(query.field(c));
    out += csvLine(fields);
  }
  return out;
}
