#include "CsvRows.h"

#include "data/DecimalNumbers.h"
#include "data/Formats.h"
#include "data/Query.h"

#include <QStringList>

#include <cmath>

namespace {

// One cell's text, and whether it is text (a spreadsheet reads it for a formula) or a number or date.
struct Cell {
  QString text;
  bool isText = false;
};

Cell cellOf(const data::Variant& value) {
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
      return {QString::number(value.toInt64())};
    case Type::Single:
    case Type::Double:
    case Type::Currency:
      return {QString::fromStdString(data::decimalText(value.toDouble()))};
    case Type::Date: {
      const double days = value.toDouble();
      return {days == std::floor(days) ? data::Formats::formatDate(days)
                                       : data::Formats::formatDateTime(days)};
    }
    case Type::Text:
      return {value.toString(), true};
    case Type::Blob:
      return {QString::fromLatin1(value.toBytes().toBase64()), true};
  }
  return {};
}

// A spreadsheet opening the file takes a text starting with one of these for a formula (=, +, -,
// @) or strips the tab or carriage return in front of one (OWASP's CSV injection list).
bool readAsFormula(const QString& text) {
  return !text.isEmpty() && QStringView(u"=+-@\t\r").contains(text.front());
}

// RFC 4180: quote a field holding a comma, a quote or a line break; double the quotes inside. A text
// cell a spreadsheet would read as a formula gets a single quote in front, which tells the
// spreadsheet it is text, and is quoted.
QString csvField(const Cell& cell) {
  const bool formula = cell.isText && readAsFormula(cell.text);
  const QString& text = cell.text;
  if (!formula && !text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
      !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'))) {
    return text;
  }
  QString quoted = text;
  quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
  return QLatin1Char('"') + (formula ? QLatin1String("'") : QLatin1String()) + quoted + QLatin1Char('"');
}

QString csvLine(const QList<Cell>& cells) {
  QStringList out;
  for (const Cell& c : cells) out << csvField(c);
  return out.join(QLatin1Char(',')) + QLatin1Char('\n');
}

}  // namespace

QString queryRowsCsv(data::Query& query) {
  QList<Cell> header;
  for (const QString& name : query.fieldNames()) header << Cell{name, true};
  QString out = csvLine(header);
  for (query.first(); !query.eof(); query.next()) {
    QList<Cell> cells;
    for (int c = 0; c < query.fieldNames().size(); ++c) cells << cellOf(query.field(c));
    out += csvLine(cells);
  }
  return out;
}
