#pragma once

#include "statements/common/StatementRun.h"
#include "statements/sales/SalesStatement.h"

#include <QString>

#include <vector>

namespace statements::sales::layouts {

using common::Column;
using common::ColumnTable;
using common::quotient;

// One print run of the sales result statement: the chosen layout built over the statement's open
// queries for one request.
class SalesRun : public common::StatementRun {
 public:
  using Layout = SalesStatement::Layout;

  SalesRun(common::StatementRequest request, SalesStatement& statement, Layout layout);

  SalesStatement& statement() { return statement_; }
  Layout layout() const { return layout_; }

  // The page header (with the column headings when given, under the returns bar when asked) and footer.
  void addPageBands(const ColumnTable* headings, bool returnsBar = false);
  // The page header's filter echo as one row, opened with the request's parameters: for the
  // returns-only layouts, which may have no return to read it from.
  report::DataSet* cabecalho();

 protected:
  void startRun() override;

 private:
  SalesStatement& statement_;
  Layout layout_;
  data::Query Q_Cabecalho;
};

// The layouts, one per file; each adds its bands and handlers to the run's report and opens the
// queries its summary needs.
void buildResultadoVenda(SalesRun& run);
void buildResultadoVendaSintetico(SalesRun& run);
void buildResultadoVendaSinteticoCliente(SalesRun& run);
void buildDevAnalitico(SalesRun& run);
void buildDevSintetico(SalesRun& run);
void buildDevSinteticoCliente(SalesRun& run);

// The totals row of a returns kind footer, captioned "Total " + the kind + ":" before it prints.
void addKindFooter(const ColumnTable& table, report::Band& footer, double y,
                   const std::vector<QString>& cells, report::DataSet* returns, const QString& kindGroup);

}  // namespace statements::sales::layouts
