#pragma once

#include "report/DataSet.h"
#include "report/Report.h"
#include "statements/billing/TF_RDemonstrativoResultadoVendaFaturamento.h"
#include "statements/billing/layouts/BillingColumns.h"
#include "statements/sales/layouts/ColumnTable.h"
#include "statements/sales/layouts/StatementDataSet.h"

#include <QVariant>

#include <memory>
#include <utility>
#include <vector>

namespace statements::billing::layouts {

using sales::layouts::Column;
using sales::layouts::ColumnTable;

// One print run of the billing-based statement: the chosen layout built over the window's open
// queries, and the state its handlers keep while it is generated (both passes).
class BillingRun {
 public:
  using Window = TF_RDemonstrativoResultadoVendaFaturamento;

  BillingRun(Window& window, Window::Layout layout);
  BillingRun(const BillingRun&) = delete;
  BillingRun& operator=(const BillingRun&) = delete;

  report::Report& report() { return report_; }
  Window& window() { return window_; }

  // The query as a dataset of the layout (one adapter per query, owned by the run).
  report::DataSet* dataSet(data::Query& query);
  ColumnTable columns(std::vector<Column> columns, double firstWidth = 34) const;
  // The currency column as the window shows it.
  CurrencyColumn currency() const;
  // The heading of the tax column in the window's language.
  QString taxCaption() const;
  // The columns of a sales layout, the currency column as the window shows it.
  ColumnTable salesTable(SalesKind kind) const;
  // The page header (with the column headings when given) and the page footer; returns the
  // header's height.
  double addPageBands(const ColumnTable* headings);
  // The period of the window's filters, as its queries are opened with it.
  data::Query& prepara(data::Query& query);

  // The returns queries a summary band opens are open for this run.
  bool AbriuResumos = false;
  // Billing date whose sales minus returns the date footer last worked out; invalid at the start.
  QVariant DataDevolucao;

 private:
  void startRun();
  void markOperationKinds();
  QString headOfficeText() const;
  QString currencyText() const;

  Window& window_;
  report::Report report_;
  sales::layouts::StatementDataSets dataSets_;
};

// The layouts; each adds its bands and handlers to the run's report.
void buildResultadoVenda(BillingRun& run);
void buildResultadoVendaSintetico(BillingRun& run);
void buildResultadoVendaSinteticoCliente(BillingRun& run);
void buildResultadoVendaResumo(BillingRun& run);
void buildDevAnalitico(BillingRun& run);
void buildDevSintetico(BillingRun& run);
void buildDevSinteticoCliente(BillingRun& run);

}  // namespace statements::billing::layouts
