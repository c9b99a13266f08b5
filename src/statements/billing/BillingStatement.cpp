/*
 * Carries a request of the billing-based statement from its checks to the layout to print. The
 * constructor gives each query the SQL of the chosen edition; the values of a request come later,
 * as bind parameters and as rows of the IN-clause table. seleciona runs the steps in a fixed
 * order, and each one leaves its switches and header texts in request.selecao. PreparaConsulta
 * reads those switches, so the lists have to be ready before a query is opened, the one of the
 * quote check included.
 */
#include "statements/billing/BillingStatement.h"

#include "data/Helpers.h"
#include "forms/SilentAbort.h"
#include "statements/billing/AnaliticoFaturamento.h"
#include "statements/billing/BillingQueries.h"
#include "statements/billing/MoedasSemCotacao.h"
#include "statements/common/MultiValueFilter.h"
#include "statements/common/ReportKinds.h"
#include "statements/common/RequestChecks.h"

#include <optional>
#include <span>
#include <stdexcept>

namespace statements::billing {

namespace {

using Layout = BillingStatement::Layout;

// The constructor loads this validation text into Q_TabelaPreco, and preparaListas passes that
// query along with this key, so the parameter and column names must agree with the text. A
// cancelled price table gives no row.
const common::MultiValueKey kTabelasPreco = {4,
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

using ReportKind = common::ReportKind<BillingStatement, Layout>;

// What each item of rdgTipoRel opens and prints.
const ReportKind kReportKinds[] = {
    {&BillingStatement::Q_Relatorio, nullptr, &BillingStatement::Q_Devolucoes, Layout::PPR_ResultadoVenda,
     Layout::ppReportDevAnalitico, true},
    {&BillingStatement::Q_RelatorioSintetico, &BillingStatement::Q_ResumoFaturamento,
     &BillingStatement::Q_DevolucaoSintetico, Layout::PPR_ResultadoVendaSintetico,
     Layout::ppReportDevSintetico, false},
    {&BillingStatement::Q_RelatorioSinteticoCliente, nullptr, &BillingStatement::Q_DevolucaoSinteticoCliente,
     Layout::PPR_ResultadoVendaSinteticoCliente, Layout::ppReportDevSinteticoCliente, false},
    {&BillingStatement::Q_RelatorioSomenteResumo, nullptr, nullptr, Layout::PPR_ResultadoVendaResumo,
     Layout::PPR_ResultadoVendaResumo, false},
};

// The customer edition has the first three kinds; it has no line-summary-only report.
std::span<const ReportKind> reportKinds(BillingEdition edition) {
  // The cut relies on the order of kReportKinds: the summary-only kind has to stay last, and the
  // others keep their places because tipoRelatorio is the index.
  return edition == BillingEdition::Tessal ? std::span<const ReportKind>(kReportKinds).first(3)
                                           : std::span<const ReportKind>(kReportKinds);
}

// "CIFRA - DESCRICAO" of the currency, for the page header.
QString nomeMoeda(double codigo) {
  // Each call is a lookup of its own by CODIGO_INDICE, so a name takes two.
  auto column = [codigo](const char* name) {
    return data::ValorCampo(QStringLiteral("NALVO_FIN.INDICE"), QString::fromLatin1(name),
                            QStringLiteral("CODIGO_INDICE"), {}, data::Variant::real(codigo))
        .toString();
  };
  return column("CIFRA") + QStringLiteral(" - ") + column("DESCRICAO");
}

}  // namespace

BillingStatement::BillingStatement(BillingEdition edition) : edition_(edition) {
  loadShared<BillingQuery>([edition](BillingQuery which) { return billingStatement(which, edition); });
  Q_ResumoFaturamento.setSql(billingStatement(BillingQuery::Q_ResumoFaturamento, edition));
  Q_Cabecalho.setSql(cabecalhoStatement(edition));
  // The analytic rows come from one pass over the items; the statement's SQL stays its text.
  Q_Relatorio.setRowSource([edition](data::Session& session, const data::Parameters& parameters) {
    // The edition is captured by value, so the row source does not depend on this object's
    // address.
    return relatorioAnaliticoFaturamento(session, parameters, edition);
  });
  // The customer edition works out purchase costs; it has neither the line-summary-only report nor
  // price tables.
  if (edition == BillingEdition::Tessal) {
    // Returning here leaves Q_RelatorioSomenteResumo and Q_TabelaPreco without text. The customer
    // edition does not reach them: reportKinds stops before the first, and preparaListasEdicao
    // does not use the second.
    Q_ExecutaCusto.setSql(executaCustoStatement());
    return;
  }
  Q_RelatorioSomenteResumo.setSql(billingStatement(BillingQuery::Q_RelatorioSomenteResumo));
  Q_TabelaPreco.sql() << QString::fromUtf8(kTabelasPreco.validationSql);
}

Layout BillingStatement::seleciona(common::StatementRequest& request, const common::Notify& notify) {
  common::validaAlmoxarifadoEPeriodo(request, notify);
  // Zero stands for no currency chosen. The code is needed below whether it filters the items or
  // is the target of the conversion.
  if (request.moeda == 0) {
    common::recusa(request, notify, QStringLiteral("ATENÇÃO! Moeda não informado corretamente!"));
  }
  const std::span<const ReportKind> kinds = reportKinds(edition_);
  // Kind 3 passes for the statement, which has four kinds, and throws for the customer edition,
  // which has three. This is a caller's error, so it is not told through notify.
  if (request.tipoRelatorio < 0 || static_cast<size_t>(request.tipoRelatorio) >= kinds.size())
    throw std::invalid_argument("the report kind is not one of this statement's");
  if (edition_ == BillingEdition::Tessal) {
    preparaListasEdicao(request, notify);
  } else {
    preparaListas(request, notify);
  }
  // After the lists, because the check binds the same switches and must see the same items; before
  // the statements open, so that a missing quote stops the request first.
  verificaCotacoes(request, notify);
  const common::Chosen<Layout> chosen = common::abreConsultas(*this, kinds[request.tipoRelatorio], request);
  // The customer edition prints the returns-only layout with no rows instead.
  if (chosen.semDados && edition_ == BillingEdition::Faturamento)
    common::recusa(request, notify, QStringLiteral("Não há dados para a Impressão do Relatório!"));
  request.selecao.moeda = nomeMoeda(request.moeda);
  return chosen.layout;
}

void BillingStatement::preparaListas(common::StatementRequest& request, const common::Notify& notify) {
  using common::aplicaFiltroMultiplo;
  auto& s = request.selecao;
  preparaEmpresas(request, notify);
  preparaLinhas(request, notify);
  // The flag becomes the TabelaPreco parameter and the header is the text to print.
  const auto tabelas = aplicaFiltroMultiplo(kTabelasPreco, request.tabelasPreco,
                                            QStringLiteral("dbeTabelaPreco"), Q_TabelaPreco, request, notify);
  s.tabelaPreco = tabelas.flag;
  s.tabelasPreco = tabelas.header;
}

// Turns the typed codes into rows under kChaveLinhas, the switch s.linha and the header text
// s.linhas. With known codes 10 and 20 and a blank line between them, two sequence numbers are
// inserted, the switch is 1 and the header reads "10, 20".
void BillingStatement::preparaLinhas(common::StatementRequest& request, const common::Notify& notify) {
  auto& s = request.selecao;
  s.linha = 0;
  s.linhas.clear();
  // Cleared even when no line is asked for, so that rows of an earlier request do not stay in the
  // list.
  data::LimpaClausulaIn(kChaveLinhas);
  const QString text = request.linhas.trimmed();
  // Only a text that is "0" as a whole means every line; a 0 among other codes is looked up like
  // them.
  if (text.isEmpty() || text == QLatin1String("0")) {
    s.linhas = QStringLiteral("<Todos>");
    return;
  }
  for (const QString& line : request.linhas.split(QLatin1Char('\n'))) {
    const QString codigo = line.trimmed();
    if (codigo.isEmpty()) continue;
    // The list stays on even when every line is unknown: then nothing matches, as asked.
    s.linha = 1;
    const data::Variant sequencial =
        data::ValorCampo(QStringLiteral("nalvo_ven.linha"), QStringLiteral("sequencial_linha"),
                         QStringLiteral("codigo_linha"), QString(), data::Variant::text(codigo));
    // Stays empty when the lookup gives neither a number nor a text, or a text that does not
    // convert.
    std::optional<double> valor;
    try {
      if (sequencial.isNumeric() || sequencial.isText()) valor = sequencial.toDouble();
    } catch (const std::runtime_error&) {
      // Not a number: reported as an invalid line just below.
    }
    if (!valor) {
      notify({ui::Icon::Warning, request.titulo, QStringLiteral("Campo Inválido: ") + line, {}});
      continue;
    }
    data::InsereClausulaIn(kChaveLinhas, data::Variant::real(*valor));
    if (!s.linhas.isEmpty()) s.linhas += QStringLiteral(", ");
    s.linhas += line;
  }
}

void BillingStatement::verificaCotacoes(const common::StatementRequest& request,
                                        const common::Notify& notify) {
  // Without conversion no quote is bound and FILTRA_MOEDA is 1, so there is nothing to check.
  if (!request.converter) return;
  const QStringList moedas = moedasSemCotacao(*this, request);
  if (moedas.isEmpty()) return;
  // A missing quote would leave the items of that currency out of every sum without a word.
  notify({ui::Icon::Warning, request.titulo,
          QStringLiteral("Não há cotação para converter a moeda %1 para a moeda escolhida! "
                         "Informe outra data de cotação ou o valor da cotação.")
              .arg(moedas.join(QStringLiteral(", "))),
          request.cotacaoPorValor ? QStringLiteral("edtValorCotacao") : QStringLiteral("edtDataCotacao")});
  // notify only tells the user; the throw is what keeps seleciona from opening the statements.
  throw forms::SilentAbort();
}

// Binds every parameter from the request and its selecao, then opens the query and returns it.
// moedasSemCotacao passes its own query through here too, so a change in a binding reaches the
// quote check as well as the statements.
data::Query& BillingStatement::PreparaConsulta(data::Query& query, const common::StatementRequest& request) {
  common::bindFiltrosComuns(query, request);
  const auto& s = request.selecao;
  query.setString(QStringLiteral("cliente_matriz"), request.cnpjMatriz);
  query.setFloat(QStringLiteral("utiliza_quebra_motivo"), request.quebraMotivoDevolucao ? 1 : 0);
  // In the statement this is the 0 or 1 switch of the list under kChaveLinhas; in the customer
  // edition it is the sequence number of the one line, or 0 for none.
  query.setFloat(QStringLiteral("sequencial_linha"), s.linha);
  query.setFloat(QStringLiteral("sequencial_regiao_venda"), request.regiaoVendas);
  query.setFloat(QStringLiteral("categoria_saida"), request.categoriaPedido);
  query.setFloat(QStringLiteral("sequencial_tipo_cliente"), request.sequencialTipoCliente);
  query.setFloat(QStringLiteral("Empresa"), s.empresa);
  // The customer edition has no price tables.
  if (edition_ == BillingEdition::Faturamento) {
    query.setFloat(QStringLiteral("TabelaPreco"), s.tabelaPreco);
    query.setFloat(QStringLiteral("LISTA_TABELA_PRECO"), request.exibirTabelaPreco ? 1 : 0);
  }
  // The opposite of converting: at 1, CODIGO_MOEDA is the currency to filter by, and at 0 it is
  // the one to convert into.
  query.setFloat(QStringLiteral("FILTRA_MOEDA"), request.converter ? 0 : 1);
  query.setFloat(QStringLiteral("CODIGO_MOEDA"), request.moeda);
  const std::optional<double> dataCotacao = common::StatementRequest::dayOf(request.dataCotacao);
  // At most one of the two quote parameters has a value. Converting by a typed value of 5.25 binds
  // VALOR_COTACAO to 5.25 and DATA_COTACAO to null; without conversion both are null. The nulls
  // are set outright because the queries are reused, and a quote from an earlier request would
  // otherwise remain bound.
  if (request.converter && !request.cotacaoPorValor && dataCotacao) {
    query.setDateTime(QStringLiteral("DATA_COTACAO"), *dataCotacao);
  } else {
    query.setNull(QStringLiteral("DATA_COTACAO"));
  }
  if (request.converter && request.cotacaoPorValor) {
    query.setFloat(QStringLiteral("VALOR_COTACAO"), request.valorCotacao);
  } else {
    query.setNull(QStringLiteral("VALOR_COTACAO"));
  }
  query.open();
  return query;
}

}  // namespace statements::billing
