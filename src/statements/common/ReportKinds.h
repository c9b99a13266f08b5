#pragma once

#include "data/Query.h"
#include "statements/common/StatementRequest.h"

namespace statements::common {

// What one report kind (an item of rdgTipoRel) opens and prints. The returns query is opened here
// only when the layout needs it before printing: always for the analytic kind, otherwise when
// there are no sales (with sales, the print run opens it for the layout's summary).
template <typename Statement, typename Layout>
struct ReportKind {
  data::Query Statement::*sales;
  data::Query Statement::*extra;    // opened with the sales; null for none
  data::Query Statement::*returns;  // null when the kind has no returns-only layout
  Layout layout;
  Layout returnsOnlyLayout;
  bool returnsAlwaysOpened;
};

template <typename Layout>
struct Chosen {
  Layout layout;
  bool semDados;  // neither sales nor returns
};

// Opens the kind's queries with the statement's parameters and picks its layout: the returns-only
// one when there are no sales.
template <typename Statement, typename Layout>
Chosen<Layout> abreConsultas(Statement& statement, const ReportKind<Statement, Layout>& kind,
                             const StatementRequest& request) {
  data::Query& sales = statement.*kind.sales;
  if (kind.returnsAlwaysOpened) {
    data::Query& returns = statement.*kind.returns;
    // The analytic layout filters the returns by date: a new request starts from all of them.
    returns.close();
    returns.setFilter(QString());
    returns.setFiltered(false);
    statement.PreparaConsulta(sales, request);
    statement.PreparaConsulta(returns, request);
    return {sales.isEmpty() ? kind.returnsOnlyLayout : kind.layout, sales.isEmpty() && returns.isEmpty()};
  }
  statement.PreparaConsulta(sales, request);
  if (kind.extra != nullptr) statement.PreparaConsulta(statement.*kind.extra, request);
  if (!sales.isEmpty()) return {kind.layout, false};
  if (kind.returns == nullptr) return {kind.returnsOnlyLayout, true};
  return {kind.returnsOnlyLayout, statement.PreparaConsulta(statement.*kind.returns, request).isEmpty()};
}

}  // namespace statements::common
