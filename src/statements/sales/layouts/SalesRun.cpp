/*
 * Ties one request to an open statement and has the chosen layout fill the report during
 * construction. Page bands and data sets are set up at that time, while the check marks wait for
 * startRun(), when the print begins. The builders call back into the run for both, so they rely on
 * its members being ready.
 */
#include "statements/sales/layouts/SalesRun.h"

#include "statements/common/PageBands.h"
#include "statements/sales/SalesQueries.h"
#include "statements/sales/layouts/SalesPageHeader.h"

namespace statements::sales::layouts {

namespace {

using Kind = common::LayoutKind<SalesRun, SalesRun::Layout>;
using L = SalesRun::Layout;

const Kind kLayouts[] = {
    {L::PPR_ResultadoVenda, buildResultadoVenda, true},
    {L::ppReportDevAnalitico, buildDevAnalitico, false},
    {L::PPR_ResultadoVendaSintetico, buildResultadoVendaSintetico, true},
    {L::ppReportDevSintetico, buildDevSintetico, false},
    {L::PPR_ResultadoVendaSinteticoCliente, buildResultadoVendaSinteticoCliente, true},
    {L::ppReportDevSinteticoCliente, buildDevSinteticoCliente, false},
};

}  // namespace

SalesRun::SalesRun(common::StatementRequest request, SalesStatement& statement, Layout layout)
    : StatementRun(std::move(request)), statement_(statement), layout_(layout) {
  // Runs in the constructor body because the builders use statement_ and Q_Cabecalho. The request
  // has been moved into the base by now and must be read through request().
  build(*this, layout, kLayouts);
}

void SalesRun::addPageBands(const ColumnTable* headings, bool returnsBar) {
  addPageHeader(report(), request(), headings, returnsBar);
  common::addPageFooter(report());
}

report::DataSet* SalesRun::cabecalho() {
  // The SQL must be in place before the query is prepared with the request. The query is a member,
  // so it outlives this call along with the data set over it.
  Q_Cabecalho.setSql(salesSourceStatement(SalesSource::CabecalhoPagina));
  return dataSet(statement_.PreparaConsulta(Q_Cabecalho, request()));
}

void SalesRun::startRun() {
  StatementRun::startRun();
  report::Report& r = report();
  // A value other than 0 or 1 leaves both marks unchecked.
  r.element(kValorGerencial).checked = request().opcaoValor == 0;
  r.element(kValorComercial).checked = request().opcaoValor == 1;
  r.element(kApurarIcms).checked = request().recuperaIcms;
}

void addKindFooter(const ColumnTable& table, report::Band& footer, double y,
                   const std::vector<QString>& cells, report::DataSet* returns, const QString& kindGroup) {
  // Taken before addRow() appends to the footer, so it is the index of the first new element, the
  // caption.
  const size_t caption = footer.elements.size();
  table.addRow(footer, y, QStringLiteral("Total Tipo Devolução"), cells, common::totalFont(), nullptr,
               kindGroup);
  common::captionByKind(footer, caption, returns);
}

}  // namespace statements::sales::layouts
