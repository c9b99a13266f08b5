#pragma once

#include "report/DataSet.h"
#include "report/Report.h"
#include "statements/common/ColumnTable.h"
#include "statements/common/StatementDataSet.h"
#include "statements/common/StatementRequest.h"
#include "statements/common/StatementRunSnapshot.h"

#include <QString>

#include <cstddef>
#include <memory>
#include <vector>

namespace statements::common {

// One printable layout of a statement: how its run builds it, and whether it takes two passes.
template <typename Run, typename Layout>
struct LayoutKind {
  Layout layout;
  void (*build)(Run&);
  bool twoPass;  // the sales layouts; the returns-only ones are generated once
};

// What every statement's print run shares: the request it prints, the report its layout is built
// into, the datasets over the statement's queries and the marks of the page header. A run opens
// the queries its layout needs while it is built, before generation: its band handlers read only
// the request, the datasets and report variables.
class StatementRun {
 public:
  explicit StatementRun(StatementRequest request);
  virtual ~StatementRun() = default;
  StatementRun(const StatementRun&) = delete;
  StatementRun& operator=(const StatementRun&) = delete;

  report::Report& report() { return report_; }
  const report::Report& report() const { return report_; }
  const StatementRequest& request() const { return request_; }

  // The query as a dataset of the layout (one adapter per query, owned by the run).
  report::DataSet* dataSet(data::Query& query);
  ColumnTable columns(std::vector<Column> columns, double productWidth = 34) const;

  // Filters `returns` to the billing date of the sales' current row, by its column `dateColumn`,
  // and leaves it on that date's last return (whose running totals are the date's). False when
  // it already was: the same date's footer generated again after a page break.
  bool filtraDevolucoesDoDia(const data::Query& sales, data::Query& returns, const char* dateColumn);

 protected:
  // Builds the layout of `kinds` that is `layout`.
  template <typename Run, typename Layout, std::size_t N>
  static void build(Run& run, Layout layout, const LayoutKind<Run, Layout> (&kinds)[N]) {
    for (const LayoutKind<Run, Layout>& kind : kinds) {
      if (kind.layout != layout) continue;
      run.report().twoPass = kind.twoPass;
      kind.build(run);
    }
  }

  // Before each pass: the logo and the operation marks; a statement sets its own header values too.
  virtual void startRun();

 private:
  void markOperationKinds();

  StatementRequest request_;
  report::Report report_;
  // Billing date (dd/mm/yyyy) the returns were last filtered to; empty at the start of each pass.
  QString DataDevolucao;
  StatementDataSets dataSets_;
};

// The step of a print that opens all its queries: the request's checks and IN-clause lists (the
// customer edition's purchase costs too), the queries of its report kind, and the run `build` makes
// of the layout they choose (with the queries its summary needs), all read in one snapshot of the
// database, which ends before the layout is generated. A check that fails is told through `notify`
// and throws SilentAbort.
template <typename Statement, typename Build>
auto abreExecucao(Statement& statement, StatementRequest& request, const Notify& notify, Build build) {
  RunSnapshot snapshot;
  auto run = build(statement.seleciona(request, notify));
  snapshot.end();
  return run;
}

// The same with the statement's own run of the chosen layout.
template <typename Run, typename Statement>
std::unique_ptr<Run> abreExecucao(Statement& statement, StatementRequest& request, const Notify& notify) {
  return abreExecucao(statement, request, notify, [&](typename Run::Layout layout) {
    return std::make_unique<Run>(request, statement, layout);
  });
}

// a / b, or 0 when b is 0: the statements never stop on a zero divisor.
double quotient(double a, double b);

}  // namespace statements::common
