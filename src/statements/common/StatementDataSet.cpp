/*
 * Adapts statement queries to the report engine and sets up the page they print on.
 * StatementDataSet passes values through from its base class, except for numbers in known date
 * columns, which it turns into dates. StatementDataSets keeps one such adapter for each query.
 */
#include "statements/common/StatementDataSet.h"

#include "data/Formats.h"
#include "data/Query.h"

#include <QDate>

namespace statements::common {

namespace {

using namespace Qt::Literals::StringLiterals;

const QLatin1StringView kDateColumns[] = {"DATA_FATURAMENTO"_L1, "DATA_MOVIMENTO"_L1, "P_DATA_INICIAL"_L1,
                                          "P_DATA_FINAL"_L1};

// Asked for every number a layout prints: the length rules out most names before any comparison.
bool isDateColumn(const QString& name) {
  for (QLatin1StringView date : kDateColumns)
    if (name.size() == date.size() && name.compare(date, Qt::CaseInsensitive) == 0) return true;
  return false;
}

}  // namespace

QVariant StatementDataSet::value(int column) const {
  QVariant v = forms::QueryDataSet::value(column);
  const QMetaType::Type type = static_cast<QMetaType::Type>(v.typeId());
  // Only numbers are converted, so nulls, texts and values that are already dates go through
  // unchanged. Day 2 becomes 01/01/1900, and the cast drops any time of day.
  if ((type == QMetaType::Double || type == QMetaType::LongLong) &&
      isDateColumn(query_.fieldNames()[column])) {
    // Day numbers count from 30/12/1899.
    return QDate(1899, 12, 30).addDays(static_cast<qint64>(v.toDouble()));
  }
  return v;
}

// Queries are matched by address, and each adapter refers to its query, which must therefore
// outlive this object. The adapters are held by pointer, so those already handed out stay valid
// when the vector grows.
report::DataSet* StatementDataSets::of(data::Query& query) {
  for (auto& [owner, adapter] : adapters_)
    if (owner == &query) return adapter.get();
  return adapters_.emplace_back(&query, std::make_unique<StatementDataSet>(query)).second.get();
}

void setUpStatementPage(report::Report& report) {
  report.page = report::PageSetup::a4(report::Orientation::Landscape);
  const data::NumberFormat& separators = data::Formats::number();
  report.numberFormat = {separators.decimal, separators.thousands};
}

}  // namespace statements::common
