#include "statements/billing/layouts/BillingRun.h"

#include "data/Helpers.h"
#include "forms/TNumEdit.h"
#include "i18n/TranslationComponent.h"
#include "report/DisplayMask.h"
#include "statements/billing/layouts/BillingPageBands.h"
#include "statements/panel/DateEdit.h"
#include "statements/panel/RadioGroup.h"
#include "statements/sales/layouts/PageBands.h"
#include "statements/sales/layouts/StatementDataSet.h"

#include <QCheckBox>
#include <QLabel>

namespace statements::billing::layouts {

namespace {

using Layout = BillingRun::Window::Layout;

struct LayoutKind {
  Layout layout;
  void (*build)(BillingRun&);
  bool twoPass;  // the sales and line-summary layouts; the returns-only ones are generated once
};

const LayoutKind kLayouts[] = {
    {Layout::PPR_ResultadoVenda, buildResultadoVenda, true},
    {Layout::PPR_ResultadoVendaSintetico, buildResultadoVendaSintetico, true},
    {Layout::PPR_ResultadoVendaSinteticoCliente, buildResultadoVendaSinteticoCliente, true},
    {Layout::PPR_ResultadoVendaResumo, buildResultadoVendaResumo, true},
    {Layout::ppReportDevAnalitico, buildDevAnalitico, false},
    {Layout::ppReportDevSintetico, buildDevSintetico, false},
    {Layout::ppReportDevSinteticoCliente, buildDevSinteticoCliente, false},
};

}  // namespace

BillingRun::BillingRun(Window& window, Window::Layout layout) : window_(window) {
  sales::layouts::setUpStatementPage(report_);
  report_.beforePrint = [this](report::Report&) { startRun(); };
  report_.pageHeader.beforePrint = [this](report::Band&) { markOperationKinds(); };
  for (const LayoutKind& kind : kLayouts) {
    if (kind.layout != layout) continue;
    report_.twoPass = kind.twoPass;
    kind.build(*this);
  }
}

report::DataSet* BillingRun::dataSet(data::Query& query) { return dataSets_.of(query); }

ColumnTable BillingRun::columns(std::vector<Column> columns, double firstWidth) const {
  return ColumnTable(std::move(columns), report_.page.printableWidth(), firstWidth);
}

CurrencyColumn BillingRun::currency() const { return {window_.CkBExibiTabelaPreco->isChecked()}; }

ColumnTable BillingRun::salesTable(SalesKind kind) const {
  return columns(salesColumns(kind, currency(), taxCaption()));
}

QString BillingRun::taxCaption() const {
  const QString design = QStringLiteral("ICMS");
  // The layouts' tax labels share one text per language in the window's table.
  return window_.siLang_F_Print_Form5 ? window_.siLang_F_Print_Form5->caption("ppLabel17", design) : design;
}

double BillingRun::addPageBands(const ColumnTable* headings) {
  const HeaderTexts texts{window_.EmpresasCabecalho(), window_.LinhaProdutoCabecalho(),
                          window_.TabelaPrecoCabecalho()};
  const double height = addPageHeader(report_, texts, headings);
  sales::layouts::addPageFooter(report_, false);
  return height;
}

data::Query& BillingRun::prepara(data::Query& query) {
  return window_.PreparaConsulta(query, window_.cxDataInicial->date().value_or(0),
                                 window_.cxDataFinal->date().value_or(0));
}

void BillingRun::startRun() {
  // The queries a summary band opens stay open for the second pass: a run opens them once.
  if (report_.pass() <= 1) AbriuResumos = false;
  DataDevolucao = QVariant();
  report_.element(sales::layouts::kLogo).image = window_.logotipo();
  report_.element(kMatriz).text = headOfficeText();
  report_.element(kMoedaCaption).text =
      window_.rgMoeda->itemIndex() == 0 ? QStringLiteral("Moeda:") : QStringLiteral("Moeda Convertida:");
  report_.element(kMoeda).text = currencyText();
  markOperationKinds();
}

void BillingRun::markOperationKinds() {
  const int kinds = window_.rdjVendas->itemIndex();
  if (kinds < 0 || kinds > 2) return;
  report_.element(sales::layouts::kVendas).checked = kinds == 0 || kinds == 2;
  report_.element(sales::layouts::kTransferencia).checked = kinds == 1 || kinds == 2;
}

QString BillingRun::headOfficeText() const {
  const double matriz = window_.edtMatriz->value();
  const QString name = window_.txtMatriz->text();
  return matriz != 0 ? QString::number(static_cast<qint64>(matriz)) + QStringLiteral(" - ") + name : name;
}

QString BillingRun::currencyText() const {
  const bool filtra = window_.rgMoeda->itemIndex() == 0;
  const double code = (filtra ? window_.edtFiltrarMoeda : window_.edtConverterPara)->value();
  auto column = [code](const char* name) {
    return data::ValorCampo(QStringLiteral("NALVO_FIN.INDICE"), QString::fromLatin1(name),
                            QStringLiteral("CODIGO_INDICE"), {}, data::Variant::real(code))
        .toString();
  };
  QString text = column("CIFRA") + QStringLiteral(" - ") + column("DESCRICAO");
  if (filtra) return text;
  const QString cotacao =
      report::formatMasked(window_.edtValorCotacao->value(), QStringLiteral("0.00"), report_.numberFormat);
  if (window_.rgConverterPara->itemIndex() == 0) {
    text += QStringLiteral("      Data: ") + window_.edtDataCotacao->maskedText();
  } else {
    text += QStringLiteral("      Data:           ");
  }
  return text + QStringLiteral("      Valor Cotação: ") + cotacao;
}

}  // namespace statements::billing::layouts
