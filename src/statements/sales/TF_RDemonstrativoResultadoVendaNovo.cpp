#include "statements/sales/TF_RDemonstrativoResultadoVendaNovo.h"

#include "forms/TNumEdit.h"
#include "statements/panel/DateEdit.h"
#include "statements/panel/RadioGroup.h"
#include "statements/sales/MultiValueFilter.h"
#include "statements/sales/SalesQueries.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QToolButton>

TF_RDemonstrativoResultadoVendaNovo* F_RDemonstrativoResultadoVendaNovo = nullptr;

using statements::sales::SalesQuery;

namespace {

// Window heights with and without the break-format group.
constexpr int kHeightAnalitico = 740;
constexpr int kHeightSintetico = 690;

using Window = TF_RDemonstrativoResultadoVendaNovo;

// What each item of rdgTipoRel opens and prints.
struct ReportType {
  data::Query Window::*sales;
  data::Query Window::*returns;
  Window::Layout layout;
  Window::Layout returnsOnlyLayout;
  bool returnsAlwaysOpened;  // otherwise the layout's summary band opens them when there are sales
};

const ReportType kReportTypes[] = {
    {&Window::Q_Relatorio, &Window::Q_Devolucoes, Window::Layout::PPR_ResultadoVenda,
     Window::Layout::ppReportDevAnalitico, true},
    {&Window::Q_RelatorioSintetico, &Window::Q_DevolucaoSintetico,
     Window::Layout::PPR_ResultadoVendaSintetico, Window::Layout::ppReportDevSintetico, false},
    {&Window::Q_RelatorioSinteticoCliente, &Window::Q_DevolucaoSinteticoCliente,
     Window::Layout::PPR_ResultadoVendaSinteticoCliente, Window::Layout::ppReportDevSinteticoCliente, false},
};

void loadStatement(data::Query& query, SalesQuery which) {
  query.setSql(statements::sales::salesStatement(which));
}

}  // namespace

TF_RDemonstrativoResultadoVendaNovo::TF_RDemonstrativoResultadoVendaNovo(QWidget* parent)
    : TF_StatementWindow(statements::panel::Novo, QStringLiteral("F_RDemonstrativoResultadoVendaNovo"),
                         parent) {
  loadStatement(Q_Relatorio, SalesQuery::Q_Relatorio);
  loadStatement(Q_RelatorioSintetico, SalesQuery::Q_RelatorioSintetico);
  loadStatement(Q_RelatorioSinteticoCliente, SalesQuery::Q_RelatorioSinteticoCliente);
  loadStatement(Q_Devolucoes, SalesQuery::Q_Devolucoes);
  loadStatement(Q_DevolucaoSintetico, SalesQuery::Q_DevolucaoSintetico);
  loadStatement(Q_DevolucaoSinteticoCliente, SalesQuery::Q_DevolucaoSinteticoCliente);
  loadStatement(Q_Total, SalesQuery::Q_Total);
  loadStatement(Q_ResumoProduto, SalesQuery::Q_ResumoProduto);
  Q_Empresa.sql() << QString::fromUtf8(statements::sales::kEmpresas.validationSql);
  qryCatSaida.sql() << QString::fromUtf8(statements::sales::kCategoriasSaida.validationSql);
  qryCatEntrada.sql() << QString::fromUtf8(statements::sales::kCategoriasEntrada.validationSql);
  qryLinha.sql() << QString::fromUtf8(statements::sales::kLinhas.validationSql);

  // Shown first at the design size, with the break format visible.
  setWindowHeight(kHeightAnalitico);
  connect(rdgTipoRel, &statements::panel::RadioGroup::propertiesChange, this,
          &TF_RDemonstrativoResultadoVendaNovo::rdgTipoRelPropertiesChange);
  attachTranslation();
}

void TF_RDemonstrativoResultadoVendaNovo::rdgTipoRelPropertiesChange() {
  const bool analitico = rdgTipoRel->itemIndex() == 0;
  rdgFormatoQuebra->setVisible(analitico);
  setWindowHeight(analitico ? kHeightAnalitico : kHeightSintetico);
  update();
}

void TF_RDemonstrativoResultadoVendaNovo::B_VisualizaClick(QObject* sender) {
  TF_StatementWindow::B_VisualizaClick(sender);
  validaAlmoxarifadoEPeriodo();
  preparaListas();
  const Layout layout = abreConsultas();
  ImprimeRelatorio(layout, sender == B_Imprime ? Output::Printer : Output::Preview);
}

void TF_RDemonstrativoResultadoVendaNovo::preparaListas() {
  using statements::sales::aplicaFiltroMultiplo;
  const auto empresas = aplicaFiltroMultiplo(statements::sales::kEmpresas, *dbeEmpresa, Q_Empresa, this);
  Empresa_ = empresas.flag;
  cabecalhos_.empresas = empresas.header;
  const auto saida =
      aplicaFiltroMultiplo(statements::sales::kCategoriasSaida, *mmCatSaida, qryCatSaida, this);
  CategoriaSaida_ = saida.flag;
  cabecalhos_.categoriasSaida = saida.header;
  const auto entrada =
      aplicaFiltroMultiplo(statements::sales::kCategoriasEntrada, *mmCatEntrada, qryCatEntrada, this);
  CategoriaEntrada_ = entrada.flag;
  cabecalhos_.categoriasEntrada = entrada.header;
  const auto linhas = aplicaFiltroMultiplo(statements::sales::kLinhas, *mmLinha, qryLinha, this);
  Linha_ = linhas.flag;
  cabecalhos_.linhas = linhas.header;
}

TF_RDemonstrativoResultadoVendaNovo::Layout TF_RDemonstrativoResultadoVendaNovo::abreConsultas() {
  const double inicial = *cxDataInicial->date();
  const double final = *cxDataFinal->date();
  const ReportType& type = kReportTypes[rdgTipoRel->itemIndex()];
  data::Query& sales = this->*type.sales;
  data::Query& returns = this->*type.returns;
  if (type.returnsAlwaysOpened) {
    returns.close();
    returns.setFilter(QString());
    returns.setFiltered(false);
    PreparaConsulta(sales, inicial, final);
    PreparaConsulta(returns, inicial, final);
    return sales.isEmpty() ? type.returnsOnlyLayout : type.layout;
  }
  PreparaConsulta(sales, inicial, final);
  if (!sales.isEmpty()) return type.layout;
  PreparaConsulta(returns, inicial, final);
  return type.returnsOnlyLayout;
}

data::Query& TF_RDemonstrativoResultadoVendaNovo::PreparaConsulta(data::Query& query, double dataInicial,
                                                                  double dataFinal) {
  bindFiltrosComuns(query, dataInicial, dataFinal);
  query.setFloat(QStringLiteral("cfop"), edtCFOP->value());
  query.setString(QStringLiteral("uf_cliente"), edtUF->text().trimmed());
  query.setFloat(QStringLiteral("agrupar_faturamento"), cbAgruparDataFaturramento->isChecked() ? 1 : 0);
  query.setFloat(QStringLiteral("EMPRESA"), Empresa_);
  query.setFloat(QStringLiteral("CATEGORIA_SAIDA"), CategoriaSaida_);
  query.setFloat(QStringLiteral("CATEGORIA_ENTRADA"), CategoriaEntrada_);
  query.setFloat(QStringLiteral("LINHA"), Linha_);
  query.setFloat(QStringLiteral("OPCAO_VALOR"), rdgOpcaoValor->itemIndex());
  if (rdgTipoRel->itemIndex() == 0) query.setFloat(QStringLiteral("QUEBRA"), rdgFormatoQuebra->itemIndex());
  query.setFloat(QStringLiteral("APURAR_ICMS"), CHK_RecuperaICMS->isChecked() ? 1 : 0);
  query.open();
  return query;
}
