#include "statements/billing/TF_RDemonstrativoResultadoVendaFaturamento.h"

#include "data/Helpers.h"
#include "forms/SilentAbort.h"
#include "forms/TNumEdit.h"
#include "statements/billing/BillingQueries.h"
#include "statements/billing/MoedasSemCotacao.h"
#include "statements/panel/DateEdit.h"
#include "statements/panel/RadioGroup.h"
#include "statements/sales/MultiValueFilter.h"
#include "ui/Interaction.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QToolButton>

#include <optional>
#include <stdexcept>

TF_RDemonstrativoResultadoVendaFaturamento* F_RDemonstrativoResultadoVendaFaturamento = nullptr;

using statements::billing::BillingQuery;

namespace {

using Window = TF_RDemonstrativoResultadoVendaFaturamento;

const statements::sales::MultiValueKey kTabelasPreco = {
    4,
    "Tabela de Preço ( %1 ) não cadastrada!",
    "Numero_Tabela",
    "SEQUENCIAL_TABELA_PRECO",
    "NUMERO_TABELA",
    "NUMERO_TABELA",
    "SELECT DESCRICAO, NUMERO_TABELA, SEQUENCIAL_TABELA_PRECO\n"
    "FROM NALVO_VEN.TABELA_PRECO\n"
    "WHERE CANCELADO = 0\n"
    "AND NUMERO_TABELA = :Numero_Tabela",
    true};

// Product lines are listed by their sequence numbers under this key.
constexpr int kChaveLinhas = 5;

// What each item of rdgTipoRel opens and prints. The returns query is opened here only when the
// layout needs it before printing: always for the analytic kind, otherwise when there are no
// sales (with sales, the layout's summary band opens it).
struct ReportKind {
  data::Query Window::*sales;
  data::Query Window::*extra;    // opened with the sales; null for none
  data::Query Window::*returns;  // null when the kind has no returns-only layout
  Window::Layout layout;
  Window::Layout returnsOnlyLayout;
  bool returnsAlwaysOpened;
};

const ReportKind kReportKinds[] = {
    {&Window::Q_Relatorio, nullptr, &Window::Q_Devolucoes, Window::Layout::PPR_ResultadoVenda,
     Window::Layout::ppReportDevAnalitico, true},
    {&Window::Q_RelatorioSintetico, &Window::Q_ResumoFaturamento, &Window::Q_DevolucaoSintetico,
     Window::Layout::PPR_ResultadoVendaSintetico, Window::Layout::ppReportDevSintetico, false},
    {&Window::Q_RelatorioSinteticoCliente, nullptr, &Window::Q_DevolucaoSinteticoCliente,
     Window::Layout::PPR_ResultadoVendaSinteticoCliente, Window::Layout::ppReportDevSinteticoCliente, false},
    {&Window::Q_RelatorioSomenteResumo, nullptr, nullptr, Window::Layout::PPR_ResultadoVendaResumo,
     Window::Layout::PPR_ResultadoVendaResumo, false},
};

void loadStatement(data::Query& query, BillingQuery which) {
  query.setSql(statements::billing::billingStatement(which));
}

}  // namespace

TF_RDemonstrativoResultadoVendaFaturamento::TF_RDemonstrativoResultadoVendaFaturamento(QWidget* parent)
    : TF_StatementWindow(statements::panel::Faturamento,
                         QStringLiteral("F_RDemonstrativoResultadoVendaFaturamento"), parent) {
  loadStatement(Q_Relatorio, BillingQuery::Q_Relatorio);
  loadStatement(Q_RelatorioSintetico, BillingQuery::Q_RelatorioSintetico);
  loadStatement(Q_RelatorioSinteticoCliente, BillingQuery::Q_RelatorioSinteticoCliente);
  loadStatement(Q_Devolucoes, BillingQuery::Q_Devolucoes);
  loadStatement(Q_DevolucaoSintetico, BillingQuery::Q_DevolucaoSintetico);
  loadStatement(Q_DevolucaoSinteticoCliente, BillingQuery::Q_DevolucaoSinteticoCliente);
  loadStatement(Q_Total, BillingQuery::Q_Total);
  loadStatement(Q_ResumoFaturamento, BillingQuery::Q_ResumoFaturamento);
  loadStatement(Q_RelatorioSomenteResumo, BillingQuery::Q_RelatorioSomenteResumo);
  Q_Empresa.sql() << QString::fromUtf8(statements::sales::kEmpresas.validationSql);
  Q_TabelaPreco.sql() << QString::fromUtf8(kTabelasPreco.validationSql);
  attachTranslation();
}

void TF_RDemonstrativoResultadoVendaFaturamento::B_VisualizaClick(QObject* sender) {
  TF_StatementWindow::B_VisualizaClick(sender);
  validaAlmoxarifadoEPeriodo();
  validaMoeda();
  preparaListas();
  verificaCotacoes();
  const Layout layout = abreConsultas();
  ImprimeRelatorio(layout, sender == B_Imprime ? Output::Printer : Output::Preview);
}

bool TF_RDemonstrativoResultadoVendaFaturamento::convertendo() const { return rgMoeda->itemIndex() == 1; }

void TF_RDemonstrativoResultadoVendaFaturamento::validaMoeda() {
  if ((convertendo() ? edtConverterPara : edtFiltrarMoeda)->value() == 0) {
    recusaRequisicao(QStringLiteral("ATENÇÃO! Moeda não informado corretamente!"));
  }
}

void TF_RDemonstrativoResultadoVendaFaturamento::preparaListas() {
  using statements::sales::aplicaFiltroMultiplo;
  const auto empresas = aplicaFiltroMultiplo(statements::sales::kEmpresas, *dbeEmpresa, Q_Empresa, this);
  Empresa_ = empresas.flag;
  EmpresasCabecalho_ = empresas.header;
  preparaLinhas();
  const auto tabelas = aplicaFiltroMultiplo(kTabelasPreco, *dbeTabelaPreco, Q_TabelaPreco, this);
  TabelaPreco_ = tabelas.flag;
  TabelaPrecoCabecalho_ = tabelas.header;
}

void TF_RDemonstrativoResultadoVendaFaturamento::preparaLinhas() {
  vFiltraLinhaProduto_ = 0;
  LinhaProdutoCabecalho_.clear();
  data::LimpaClausulaIn(kChaveLinhas);
  const QString text = dbeMemoLinhaProdutos->toPlainText().trimmed();
  if (text.isEmpty() || text == QLatin1String("0")) {
    LinhaProdutoCabecalho_ = QStringLiteral("<Todos>");
    return;
  }
  for (const QString& line : dbeMemoLinhaProdutos->toPlainText().split(QLatin1Char('\n'))) {
    const QString codigo = line.trimmed();
    if (codigo.isEmpty()) continue;
    // The list stays on even when every line is unknown: then nothing matches, as asked.
    vFiltraLinhaProduto_ = 1;
    const data::Variant sequencial =
        data::ValorCampo(QStringLiteral("nalvo_ven.linha"), QStringLiteral("sequencial_linha"),
                         QStringLiteral("codigo_linha"), QString(), data::Variant::text(codigo));
    std::optional<double> valor;
    try {
      if (sequencial.isNumeric() || sequencial.isText()) valor = sequencial.toDouble();
    } catch (const std::runtime_error&) {
      // Not a number: reported as an invalid line just below.
    }
    if (!valor) {
      ui::messageBox(this, ui::Icon::Warning, windowTitle(), QStringLiteral("Campo Inválido: ") + line);
      continue;
    }
    data::InsereClausulaIn(kChaveLinhas, data::Variant::real(*valor));
    if (!LinhaProdutoCabecalho_.isEmpty()) LinhaProdutoCabecalho_ += QStringLiteral(", ");
    LinhaProdutoCabecalho_ += line;
  }
}

void TF_RDemonstrativoResultadoVendaFaturamento::verificaCotacoes() {
  if (!convertendo()) return;
  const QStringList moedas = statements::billing::moedasSemCotacao(*this);
  if (moedas.isEmpty()) return;
  // A missing quote would leave the items of that currency out of every sum without a word.
  ui::messageBox(this, ui::Icon::Warning, windowTitle(),
                 QStringLiteral("Não há cotação para converter a moeda %1 para a moeda escolhida! "
                                "Informe outra data de cotação ou o valor da cotação.")
                     .arg(moedas.join(QStringLiteral(", "))));
  (rgConverterPara->itemIndex() == 0 ? static_cast<QWidget*>(edtDataCotacao) : edtValorCotacao)->setFocus();
  throw forms::SilentAbort();
}

TF_RDemonstrativoResultadoVendaFaturamento::Layout
TF_RDemonstrativoResultadoVendaFaturamento::abreConsultas() {
  const double inicial = *cxDataInicial->date();
  const double final = *cxDataFinal->date();
  const ReportKind& kind = kReportKinds[rdgTipoRel->itemIndex()];
  data::Query& sales = this->*kind.sales;
  if (kind.returnsAlwaysOpened) {
    data::Query& returns = this->*kind.returns;
    returns.close();
    returns.setFilter(QString());
    returns.setFiltered(false);
    PreparaConsulta(sales, inicial, final);
    PreparaConsulta(returns, inicial, final);
    if (sales.isEmpty() && returns.isEmpty()) semDados();
    return sales.isEmpty() ? kind.returnsOnlyLayout : kind.layout;
  }
  PreparaConsulta(sales, inicial, final);
  if (kind.extra != nullptr) PreparaConsulta(this->*kind.extra, inicial, final);
  if (!sales.isEmpty()) return kind.layout;
  if (kind.returns == nullptr) semDados();
  if (PreparaConsulta(this->*kind.returns, inicial, final).isEmpty()) semDados();
  return kind.returnsOnlyLayout;
}

void TF_RDemonstrativoResultadoVendaFaturamento::semDados() {
  recusaRequisicao(QStringLiteral("Não há dados para a Impressão do Relatório!"));
}

data::Query& TF_RDemonstrativoResultadoVendaFaturamento::PreparaConsulta(data::Query& query,
                                                                         double dataInicial,
                                                                         double dataFinal) {
  bindFiltrosComuns(query, dataInicial, dataFinal);
  query.setString(QStringLiteral("cliente_matriz"), cnpjMatriz());
  query.setFloat(QStringLiteral("utiliza_quebra_motivo"), ckbQuebraMotivoDevolucao->isChecked() ? 1 : 0);
  query.setFloat(QStringLiteral("sequencial_linha"), vFiltraLinhaProduto_);
  query.setFloat(QStringLiteral("sequencial_regiao_venda"), edtRegiaoVendas->value());
  query.setFloat(QStringLiteral("categoria_saida"), edtCategoriaPedido->value());
  query.setFloat(QStringLiteral("sequencial_tipo_cliente"), vSequencialTipoCliente());
  query.setFloat(QStringLiteral("Empresa"), Empresa_);
  query.setFloat(QStringLiteral("TabelaPreco"), TabelaPreco_);
  const bool converte = convertendo();
  query.setFloat(QStringLiteral("FILTRA_MOEDA"), converte ? 0 : 1);
  query.setFloat(QStringLiteral("CODIGO_MOEDA"), (converte ? edtConverterPara : edtFiltrarMoeda)->value());
  const bool cotacaoDoDia = rgConverterPara->itemIndex() == 0;
  const std::optional<double> dataCotacao = edtDataCotacao->date();
  if (converte && cotacaoDoDia && dataCotacao) {
    query.setDateTime(QStringLiteral("DATA_COTACAO"), *dataCotacao);
  } else {
    query.setNull(QStringLiteral("DATA_COTACAO"));
  }
  if (converte && !cotacaoDoDia) {
    query.setFloat(QStringLiteral("VALOR_COTACAO"), edtValorCotacao->value());
  } else {
    query.setNull(QStringLiteral("VALOR_COTACAO"));
  }
  query.setFloat(QStringLiteral("LISTA_TABELA_PRECO"), CkBExibiTabelaPreco->isChecked() ? 1 : 0);
  query.open();
  return query;
}
