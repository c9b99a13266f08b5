#pragma once

#include "statements/billing/BillingStatement.h"
#include "statements/billing/layouts/BillingColumns.h"
#include "statements/common/StatementRun.h"

#include <vector>

namespace statements::billing::layouts {

using common::Column;
using common::ColumnTable;

// One print run of the billing-based statement: the chosen layout built over the statement's open
// queries for one request.
class BillingRun : public common::StatementRun {
 public:
  using Layout = BillingStatement::Layout;

  BillingRun(common::StatementRequest request, BillingStatement& statement, Layout layout);

  BillingStatement& statement() { return statement_; }
  Layout layout() const { return layout_; }
  // The billing statement or its customer edition, whose layouts differ in a few columns and rows.
  BillingEdition edition() const { return statement_.edition(); }
  bool tessal() const { return edition() == BillingEdition::Tessal; }

  // The currency column as the request shows it.
  CurrencyColumn currency() const;
  // The heading of the tax column in the window's language.
  QString taxCaption() const { return request().tituloImposto; }
  // The columns of a sales layout, the currency column as the request shows it.
  ColumnTable salesTable(SalesKind kind) const;
  // The page header (with the column headings when given) and the page footer; returns the
  // header's height.
  double addPageBands(const ColumnTable* headings);
  // Binds the request's parameters to `query` and opens it.
  data::Query& prepara(data::Query& query);

 protected:
  void startRun() override;

 private:
  QString headOfficeText() const;
  QString currencyText() const;

  BillingStatement& statement_;
  Layout layout_;
};

// The layouts; each adds its bands and handlers to the run's report and opens the queries its
// summary needs.
void buildResultadoVenda(BillingRun& run);
void buildResultadoVendaSintetico(BillingRun& run);
void buildResultadoVendaSinteticoCliente(BillingRun& run);
void buildResultadoVendaResumo(BillingRun& run);
void buildDevAnalitico(BillingRun& run);
void buildDevSintetico(BillingRun& run);
void buildDevSinteticoCliente(BillingRun& run);

}  // namespace statements::billing::layouts
