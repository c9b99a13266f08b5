/*
 * Builds the report of one statement layout from the state of its window and sets up what each
 * print needs. The constructor prepares the page, installs the handlers and lets the matching
 * builder add its bands; the builder calls back for columns, data sets and page bands. Check
 * marks, logo and per-run state are set only when printing starts, so they follow the window's
 * controls at that moment.
 */
#include "statements/sales/layouts/StatementRun.h"

#include "statements/panel/RadioGroup.h"
#include "statements/sales/layouts/PageBands.h"
#include "statements/sales/layouts/StatementDataSet.h"

#include <QCheckBox>

namespace statements::sales::layouts {

namespace {

using Layout = StatementRun::Window::Layout;

struct LayoutKind {
  Layout layout;
  void (*build)(StatementRun&);
  bool twoPass;  // the sales layouts; the returns-only ones are generated once
};

// The constructor searches this table by layout; one without an entry would get a page but no
// bands.
const LayoutKind kLayouts[] = {
    {Layout::PPR_ResultadoVenda, buildResultadoVenda, true},
    {Layout::ppReportDevAnalitico, buildDevAnalitico, false},
    {Layout::PPR_ResultadoVendaSintetico, buildResultadoVendaSintetico, true},
    {Layout::ppReportDevSintetico, buildDevSintetico, false},
    {Layout::PPR_ResultadoVendaSinteticoCliente, buildResultadoVendaSinteticoCliente, true},
    {Layout::ppReportDevSinteticoCliente, buildDevSinteticoCliente, false},
};

}  // namespace

// The page is set up before the builder runs because columns() and the page bands measure its
// printable width. The handlers capture `this`, so the run must stay at its address for as long as
// its report can print.
StatementRun::StatementRun(Window& window, Window::Layout layout) : window_(window) {
  setUpStatementPage(report_);
  report_.beforePrint = [this](report::Report&) { startRun(); };
  report_.pageHeader.beforePrint = [this](report::Band&) { markOperationKinds(); };
  for (const LayoutKind& kind : kLayouts) {
    if (kind.layout != layout) continue;
    report_.twoPass = kind.twoPass;
    kind.build(*this);
  }
}

report::DataSet* StatementRun::dataSet(data::Query& query) { return dataSets_.of(query); }

ColumnTable StatementRun::columns(std::vector<Column> columns) const {
  return ColumnTable(std::move(columns), report_.page.printableWidth());
}

void StatementRun::addPageBands(const ColumnTable* headings, bool returnsBar) {
  const Window::Cabecalhos& cabecalhos = window_.cabecalhos();
  const HeaderTexts texts{cabecalhos.empresas, cabecalhos.linhas, cabecalhos.categoriasSaida,
                          cabecalhos.categoriasEntrada};
  addPageHeader(report_, texts, headings, returnsBar);
  addPageFooter(report_);
}

// Clears what an earlier print left behind, so that printing the same run again starts afresh.
void StatementRun::startRun() {
  DataDevolucao.clear();
  AbriuResumo = false;
  report_.element(kLogo).image = window_.logotipo();
  report_.element(kValorGerencial).checked = window_.rdgOpcaoValor->itemIndex() == 0;
  report_.element(kValorComercial).checked = window_.rdgOpcaoValor->itemIndex() == 1;
  report_.element(kApurarIcms).checked = window_.CHK_RecuperaICMS->isChecked();
  markOperationKinds();
}

// Index 0 checks only Vendas, 1 only Transferência and 2 both. It runs at the start and again for
// each page header.
void StatementRun::markOperationKinds() {
  const int kinds = window_.rdjVendas->itemIndex();
  // With no valid choice both marks stay as they were.
  if (kinds < 0 || kinds > 2) return;
  report_.element(kVendas).checked = kinds == 0 || kinds == 2;
  report_.element(kTransferencia).checked = kinds == 1 || kinds == 2;
}

void addKindFooter(const ColumnTable& table, report::Band& footer, double y,
                   const std::vector<QString>& cells, report::DataSet* returns, const QString& kindGroup) {
  // addRow() appends the caption first, so the element count before the call is its index.
  const size_t caption = footer.elements.size();
  table.addRow(footer, y, QStringLiteral("Total Tipo Devolução"), cells, totalFont(), nullptr, kindGroup);
  footer.elements[caption].named(QStringLiteral("lblTotalTipo"));
  // The text is set as each footer prints because the kind changes from group to group:
  // "Bonificação" gives "Total Bonificação:". The data set is held by pointer and must outlive the
  // footer.
  footer.beforePrint = [returns](report::Band& band) {
    band.element(QStringLiteral("lblTotalTipo")).text =
        QStringLiteral("Total ") + returns->value(QStringLiteral("DESCRICAO_TIPO")).toString() +
        QLatin1Char(':');
  };
}

// A zero divisor gives 0 and not infinity or NaN, so a total without quantity prints as zero: 10 /
// 4 is 2.5, 10 / 0 is 0.
double quotient(double a, double b) { return b == 0 ? 0 : a / b; }

}  // namespace statements::sales::layouts
