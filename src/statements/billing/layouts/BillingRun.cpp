/*
 * Ties one request to one layout of the billing statement: construction builds the chosen layout's
 * bands, and the start of the run fills in the header texts that depend on the request. The
 * builders call back into the run for the edition, the sales columns, the page bands and the
 * opening of further queries. The statement is held by reference and must outlive the run.
 */
#include "statements/billing/layouts/BillingRun.h"

#include "report/DisplayMask.h"
#include "statements/billing/layouts/BillingPageBands.h"
#include "statements/common/PageBands.h"

namespace statements::billing::layouts {

namespace {

using Kind = common::LayoutKind<BillingRun, BillingRun::Layout>;
using L = BillingRun::Layout;

const Kind kLayouts[] = {
    {L::PPR_ResultadoVenda, buildResultadoVenda, true},
    {L::PPR_ResultadoVendaSintetico, buildResultadoVendaSintetico, true},
    {L::PPR_ResultadoVendaSinteticoCliente, buildResultadoVendaSinteticoCliente, true},
    {L::PPR_ResultadoVendaResumo, buildResultadoVendaResumo, true},
    {L::ppReportDevAnalitico, buildDevAnalitico, false},
    {L::ppReportDevSintetico, buildDevSintetico, false},
    {L::ppReportDevSinteticoCliente, buildDevSinteticoCliente, false},
};

}  // namespace

BillingRun::BillingRun(common::StatementRequest request, BillingStatement& statement, Layout layout)
    : StatementRun(std::move(request)), statement_(statement), layout_(layout) {
  // Runs in the body because the builders use statement() and edition(), which need statement_ to
  // be set already.
  build(*this, layout, kLayouts);
}

// The edition outranks the request: the customer edition shows the currency symbol even when the
// price table is asked for.
CurrencyColumn BillingRun::currency() const { return {!tessal() && request().exibirTabelaPreco}; }

ColumnTable BillingRun::salesTable(SalesKind kind) const {
  return ColumnTable::fitted(salesColumns(kind, edition(), currency(), taxCaption()),
                             report().page.printableWidth());
}

double BillingRun::addPageBands(const ColumnTable* headings) {
  const double height = addPageHeader(report(), request(), edition(), headings);
  common::addPageFooter(report(), false);
  return height;
}

data::Query& BillingRun::prepara(data::Query& query) { return statement_.PreparaConsulta(query, request()); }

void BillingRun::startRun() {
  StatementRun::startRun();
  report::Report& r = report();
  // These names exist only once addPageHeader has added them, so a layout's builder must call
  // addPageBands.
  r.element(kMatriz).text = headOfficeText();
  r.element(kMoedaCaption).text =
      request().converter ? QStringLiteral("Moeda Convertida:") : QStringLiteral("Moeda:");
  r.element(kMoeda).text = currencyText();
}

QString BillingRun::headOfficeText() const {
  const common::StatementRequest& r = request();
  // A zero number means there is none to show and the name stands alone; otherwise 12 gives "12 -
  // " and the name.
  return r.matriz != 0 ? QString::number(static_cast<qint64>(r.matriz)) + QStringLiteral(" - ") + r.matrizNome
                       : r.matrizNome;
}

QString BillingRun::currencyText() const {
  const common::StatementRequest& r = request();
  QString text = r.selecao.moeda;
  if (!r.converter) return text;
  const QString cotacao = report::formatMasked(r.valorCotacao, QStringLiteral("0.00"), report().numberFormat);
  // A rate given by value has no date to show, so the label is followed by blanks.
  if (!r.cotacaoPorValor) {
    text += QStringLiteral("      Data: ") + r.dataCotacao;
  } else {
    text += QStringLiteral("      Data:           ");
  }
  return text + QStringLiteral("      Valor Cotação: ") + cotacao;
}

}  // namespace statements::billing::layouts
