#include "statements/common/StatementRun.h"

#include "data/Formats.h"
#include "data/Query.h"
#include "statements/common/PageBands.h"

#include <cmath>

namespace statements::common {

StatementRun::StatementRun(StatementRequest request) : request_(std::move(request)) {
  setUpStatementPage(report_);
  report_.beforePrint = [this](report::Report&) { startRun(); };
  report_.pageHeader.beforePrint = [this](report::Band&) { markOperationKinds(); };
}

report::DataSet* StatementRun::dataSet(data::Query& query) { return dataSets_.of(query); }

ColumnTable StatementRun::columns(std::vector<Column> columns, double productWidth) const {
  return ColumnTable(std::move(columns), report_.page.printableWidth(), productWidth);
}

void StatementRun::startRun() {
  DataDevolucao.clear();
  report_.element(kLogo).image = request_.logotipo;
  markOperationKinds();
}

bool StatementRun::filtraDevolucoesDoDia(const data::Query& sales, data::Query& returns,
                                         const char* dateColumn) {
  // As text, the way the returns' date reads (the billing date may come as a day number).
  const QString date =
      data::Formats::formatDate(std::floor(sales.field(QStringLiteral("DATA_FATURAMENTO")).toDouble()));
  if (DataDevolucao == date) return false;
  // Straight from one date's filter to the next: the query finds a date's rows through its index
  // by value, built on the first date; turning the filter off in between would list every row.
  returns.setFilter(QString::fromLatin1(dateColumn) + QStringLiteral(" = '") + date + QLatin1Char('\''));
  if (!returns.filtered()) returns.setFiltered(true);
  returns.last();
  DataDevolucao = date;
  return true;
}

void StatementRun::markOperationKinds() {
  const int kinds = request_.operacoes;
  if (kinds < 0 || kinds > 2) return;
  report_.element(kVendas).checked = kinds == 0 || kinds == 2;
  report_.element(kTransferencia).checked = kinds == 1 || kinds == 2;
}

double quotient(double a, double b) { return b == 0 ? 0 : a / b; }

}  // namespace statements::common
