#pragma once

#include "report/DataSet.h"
#include "report/Report.h"
#include "statements/sales/TF_RDemonstrativoResultadoVendaNovo.h"
#include "statements/sales/layouts/ColumnTable.h"
#include "statements/sales/layouts/StatementDataSet.h"

#include <QVariant>

#include <memory>
#include <vector>

namespace statements::sales::layouts {

// One print run of the sales result statement: the chosen layout built over the window's open
// queries, and the state its handlers keep while it is generated (both passes).
class StatementRun {
 public:
  using Window = TF_RDemonstrativoResultadoVendaNovo;

  StatementRun(Window& window, Window::Layout layout);
  StatementRun(const StatementRun&) = delete;
  StatementRun& operator=(const StatementRun&) = delete;

  report::Report& report() { return report_; }
  Window& window() { return window_; }

  // The query as a dataset of the layout (one adapter per query, owned by the run).
  report::DataSet* dataSet(data::Query& query);
  ColumnTable columns(std::vector<Column> columns) const;
  // The page header (with the column headings when given, under the returns bar when asked) and footer.
  void addPageBands(const ColumnTable* headings, bool returnsBar = false);

  // Billing date (dd/mm/yyyy) whose returns Q_Devolucoes is filtered to; empty at the start of a run.
  QString DataDevolucao;
  // The queries a summary band opens are open for this run.
  bool AbriuResumo = false;

 private:
  void startRun();
  void markOperationKinds();

  Window& window_;
  report::Report report_;
  StatementDataSets dataSets_;
};

// The layouts, one per file; each adds its bands and handlers to the run's report.
void buildResultadoVenda(StatementRun& run);
void buildResultadoVendaSintetico(StatementRun& run);
void buildResultadoVendaSinteticoCliente(StatementRun& run);
void buildDevAnalitico(StatementRun& run);
void buildDevSintetico(StatementRun& run);
void buildDevSinteticoCliente(StatementRun& run);

// The totals row of a returns kind footer, captioned "Total " + the kind + ":" before it prints.
void addKindFooter(const ColumnTable& table, report::Band& footer, double y,
                   const std::vector<QString>& cells, report::DataSet* returns, const QString& kindGroup);
// a / b, or 0 when b is 0: the statement never stops on a zero divisor.
double quotient(double a, double b);

}  // namespace statements::sales::layouts
