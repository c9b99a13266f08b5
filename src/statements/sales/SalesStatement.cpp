/*
 * Prepares and opens the queries of the sales statement for one request. The constructor gives the
 * queries their SQL and ties two of them to the shared item pass. seleciona then checks the
 * request, fills the code lists and opens the queries of the report type, while PreparaConsulta
 * binds the request's values to a query. The lists must be ready before the queries open, because
 * their flags are among the values bound.
 */
#include "statements/sales/SalesStatement.h"

#include "statements/common/MultiValueFilter.h"
#include "statements/common/ReportKinds.h"
#include "statements/common/RequestChecks.h"
#include "statements/sales/SalesQueries.h"

namespace statements::sales {

namespace {

using common::MultiValueKey;
using Layout = SalesStatement::Layout;

// CODIGO is at once the bind parameter, the value stored and the header text when several codes
// are given. A single code shows DESCRICAO instead, which the query builds as the code, " - " and
// the name.
const MultiValueKey kCategoriasSaida = {
    3,
    "Categoria de Saída (%1) não cadastrada!",
    "CODIGO",
    "CODIGO",
    "CODIGO",
    "DESCRICAO",
    "SELECT SEQUENCIAL_CATEGORIA_PEDIDO CODIGO, SEQUENCIAL_CATEGORIA_PEDIDO || ' - ' || DESCRICAO DESCRICAO\n"
    "FROM NALVO_VEN.CATEGORIA_PEDIDO\n"
    "WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :CODIGO"};

// Has a list number of its own, 4 against 3 for the outgoing categories, so filling one list
// leaves the other alone.
const MultiValueKey kCategoriasEntrada = {4,
                                          "Categoria de Entrada (%1) não cadastrada!",
                                          "CODIGO",
                                          "CODIGO",
                                          "CODIGO",
                                          "DESCRICAO",
                                          "SELECT SEQUENCIAL_CATEGORIA_ENTRADA CODIGO, "
                                          "SEQUENCIAL_CATEGORIA_ENTRADA || ' - ' || DESCRICAO DESCRICAO\n"
                                          "FROM NALVO_MAT.CATEGORIA_NOTA_ENTRADA\n"
                                          "WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :CODIGO"};

// The user types codigo_linha, but the list receives sequencial_linha, which the query returns as
// CODIGO. The rest of the statement therefore has to compare the list with the sequence and not
// with the typed code.
const MultiValueKey kLinhas = {25,
                               "Linha (%1) não cadastrada!",
                               "codigo_linha",
                               "CODIGO",
                               "CODIGO_LINHA",
                               "DESCRICAO",
                               "SELECT codigo_linha, descricao, sigla, sequencial_linha CODIGO\n"
                               "FROM NALVO_VEN.LINHA\n"
                               "WHERE codigo_linha = :codigo_linha"};

using ReportKind = common::ReportKind<SalesStatement, Layout>;

// What each item of rdgTipoRel opens and prints.
const ReportKind kReportKinds[] = {
    {&SalesStatement::Q_Relatorio, nullptr, &SalesStatement::Q_Devolucoes, Layout::PPR_ResultadoVenda,
     Layout::ppReportDevAnalitico, true},
    {&SalesStatement::Q_RelatorioSintetico, nullptr, &SalesStatement::Q_DevolucaoSintetico,
     Layout::PPR_ResultadoVendaSintetico, Layout::ppReportDevSintetico, false},
    {&SalesStatement::Q_RelatorioSinteticoCliente, nullptr, &SalesStatement::Q_DevolucaoSinteticoCliente,
     Layout::PPR_ResultadoVendaSinteticoCliente, Layout::ppReportDevSinteticoCliente, false},
};

}  // namespace

// Both row sources capture this, so the queries stay tied to the address of this object and to its
// itemPass_.
SalesStatement::SalesStatement() {
  loadShared<SalesQuery>(salesStatement);
  // The analytic rows and the product summary come from one pass over the items; the SQL stays as
  // the text they stand for.
  Q_Relatorio.setRowSource(
      [this](data::Session& session, const data::Parameters& p) { return itemPass_.relatorio(session, p); });
  Q_ResumoProduto.setSql(salesStatement(SalesQuery::Q_ResumoProduto));
  Q_ResumoProduto.setRowSource([this](data::Session& session, const data::Parameters& p) {
    return itemPass_.resumoProduto(session, p);
  });
  // The validation queries take their text from the same constants that later name their parameter
  // and columns, so each query must be used with its own key in preparaListas.
  qryCatSaida.sql() << QString::fromUtf8(kCategoriasSaida.validationSql);
  qryCatEntrada.sql() << QString::fromUtf8(kCategoriasEntrada.validationSql);
  qryLinha.sql() << QString::fromUtf8(kLinhas.validationSql);
}

// tipoRelatorio indexes kReportKinds directly and must be 0, 1 or 2.
Layout SalesStatement::seleciona(common::StatementRequest& request, const common::Notify& notify) {
  common::validaAlmoxarifadoEPeriodo(request, notify);
  preparaListas(request, notify);
  // Without sales the returns-only layout prints, even when it is empty.
  return common::abreConsultas(*this, kReportKinds[request.tipoRelatorio], request).layout;
}

// Stores a flag and a header text in request.selecao for each list. The fields are written list by
// list, so when the product lines fail, those of both categories have already been replaced.
void SalesStatement::preparaListas(common::StatementRequest& request, const common::Notify& notify) {
  using common::aplicaFiltroMultiplo;
  auto& s = request.selecao;
  preparaEmpresas(request, notify);
  const auto saida = aplicaFiltroMultiplo(kCategoriasSaida, request.categoriasSaida,
                                          QStringLiteral("mmCatSaida"), qryCatSaida, request, notify);
  s.categoriaSaida = saida.flag;
  s.categoriasSaida = saida.header;
  const auto entrada = aplicaFiltroMultiplo(kCategoriasEntrada, request.categoriasEntrada,
                                            QStringLiteral("mmCatEntrada"), qryCatEntrada, request, notify);
  s.categoriaEntrada = entrada.flag;
  s.categoriasEntrada = entrada.header;
  const auto linhas =
      aplicaFiltroMultiplo(kLinhas, request.linhas, QStringLiteral("mmLinha"), qryLinha, request, notify);
  s.linha = linhas.flag;
  s.linhas = linhas.header;
}

// Binds the filters, opens the query and returns the same object, so a caller gets it ready to
// read.
data::Query& SalesStatement::PreparaConsulta(data::Query& query, const common::StatementRequest& request) {
  common::bindFiltrosComuns(query, request);
  const auto& s = request.selecao;
  query.setFloat(QStringLiteral("cfop"), request.cfop);
  query.setString(QStringLiteral("uf_cliente"), request.uf.trimmed());
  // Switches travel as the numbers 1 and 0, since the statement takes them as numeric parameters.
  query.setFloat(QStringLiteral("agrupar_faturamento"), request.agruparData ? 1 : 0);
  query.setFloat(QStringLiteral("EMPRESA"), s.empresa);
  // These are the flags of the lists, not codes: with categories 3 and 7 chosen, CATEGORIA_SAIDA
  // is 1 and the two codes are in the IN-clause table under key 3.
  query.setFloat(QStringLiteral("CATEGORIA_SAIDA"), s.categoriaSaida);
  query.setFloat(QStringLiteral("CATEGORIA_ENTRADA"), s.categoriaEntrada);
  query.setFloat(QStringLiteral("LINHA"), s.linha);
  query.setFloat(QStringLiteral("OPCAO_VALOR"), request.opcaoValor);
  // Only report type 0, the one that opens Q_Relatorio, has break columns; the synthetic sales
  // statements are composed without them, so for types 1 and 2 the parameter is left alone.
  if (request.tipoRelatorio == 0) query.setFloat(QStringLiteral("QUEBRA"), request.formatoQuebra);
  query.setFloat(QStringLiteral("APURAR_ICMS"), request.recuperaIcms ? 1 : 0);
  // Comes last because the query runs with the values bound up to this point.
  query.open();
  return query;
}

}  // namespace statements::sales
