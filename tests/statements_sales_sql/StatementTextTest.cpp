// The composed Oracle text of each statement: complete, in the dialect both databases run, and
// taking the parameters its caller binds.
#include "statements/sales/SalesQueries.h"

#include <gtest/gtest.h>

using statements::sales::SalesQuery;

namespace {

// The first two tests loop over this list, so a new statement is covered by them only once it is
// added here, and by the parameter test only once it has a case there.
constexpr SalesQuery kAll[] = {
    SalesQuery::Q_Relatorio,  SalesQuery::Q_RelatorioSintetico, SalesQuery::Q_RelatorioSinteticoCliente,
    SalesQuery::Q_Devolucoes, SalesQuery::Q_DevolucaoSintetico, SalesQuery::Q_DevolucaoSinteticoCliente,
    SalesQuery::Q_Total,      SalesQuery::Q_ResumoProduto};

TEST(SalesStatementText, IsCompleteAnsiOracle) {
  for (SalesQuery which : kAll) {
    // Upper-casing lets the searches below use one spelling. Lines are joined with a line break,
    // so a phrase split over two lines would not be found.
    const QString text = statements::sales::salesStatement(which).join(QLatin1Char('\n')).toUpper();
    SCOPED_TRACE(statements::sales::salesQueryName(which).toStdString());
    EXPECT_FALSE(text.contains(QStringLiteral("{{"))) << "a fragment was left out";
    EXPECT_FALSE(text.contains(QStringLiteral("ROWNUM")));
    // Oracle's old outer-join mark; like ROWNUM above it, neither SQLite nor PostgreSQL knows it.
    EXPECT_FALSE(text.contains(QStringLiteral("(+)")));
    // Two quotes in a row also occur as an escaped quote inside a literal, as in 'D''AGUA', so
    // such a literal fails here too.
    EXPECT_FALSE(text.contains(QStringLiteral("''"))) << "an empty literal is NULL on Oracle only";
  }
}

// The statements read each item's cost, freight share and payment term from tables joined once
// per key; only their reference texts call the ERP's routines for each item.
TEST(SalesStatementText, CallsNoRoutinePerItem) {
  // The patterns are in capitals because they are matched against upper-cased text. The first two
  // are routine names; the third is the condition of a subquery tied to the outer row, which would
  // run again for each item.
  const QStringList perItem = {"NALVO_MAT.CUSTO_MEDIO", "NALVO_VEN.RATEIO_FRETE_ITEM",
                               "WHERE R.SEQUENCIAL_NOTA_SAIDA = RVF.SEQUENCIAL_NOTA_SAIDA"};
  for (SalesQuery which : kAll) {
    SCOPED_TRACE(statements::sales::salesQueryName(which).toStdString());
    const QString text = statements::sales::salesStatement(which).join(QLatin1Char('\n')).toUpper();
    const QString reference =
        statements::sales::salesReferenceStatement(which).join(QLatin1Char('\n')).toUpper();
    for (const QString& call : perItem) EXPECT_FALSE(text.contains(call)) << call.toStdString();
    // Keeps the check above from passing emptily: if a routine were renamed, its old name would
    // vanish from the reference text as well and this would fail. It relies on the two routines
    // staying at positions 0 and 1; the third pattern is not demanded of the reference.
    EXPECT_TRUE(reference.contains(perItem[0]) && reference.contains(perItem[1]));
    EXPECT_FALSE(reference.contains(QStringLiteral("{{")));
  }
}

// Names in `takes` must be among the statement's parameters and names in `ignores` must not. A
// name in neither list goes unchecked, as AGRUPAR_FATURAMENTO does for Q_ResumoProduto.
struct ParameterCase {
  SalesQuery which;
  QStringList takes;
  QStringList ignores;
};

TEST(SalesStatementText, TakesTheParametersItsCallerBinds) {
  // Shared by all the cases below. The lookup is case-sensitive, so these are in capitals as
  // salesStatementParameters must return them, although the test database binds some of them in
  // lower case.
  const QStringList filters = {"P_CODIGO_REPRESENTANTE",
                               "CODIGO_CLIENTE",
                               "SEQUENCIAL_PEDIDO",
                               "CODIGO_PRODUTO",
                               "P_DATA_INICIAL",
                               "P_DATA_FINAL",
                               "CFOP",
                               "UF_CLIENTE",
                               "CODIGO_ALMOXARIFADO",
                               "EMPRESA",
                               "CATEGORIA_SAIDA",
                               "CATEGORIA_ENTRADA",
                               "LINHA",
                               "OPCAO_VALOR",
                               "APURAR_ICMS"};
  // Figures of the sales side that the period totals receive as input. Q_Total must take all of
  // them, while Q_Relatorio must take none.
  const QStringList salesTotals = {"CUSTO_TOTAL_GERAL_V",
                                   "QUANTIDADE_GERAL_V",
                                   "PESO_GERAL_V",
                                   "VENDA_BRUTA_GERAL_V",
                                   "COMISSAO_GERAL_V",
                                   "ICMS_GERAL_V",
                                   "STIPI_GERAL_V",
                                   "PIS_COFINS_GERAL_V",
                                   "DESCONTO_GERAL_V",
                                   "DESPESAS_ACESSORIAS_GERAL_V",
                                   "TOTAL_VENDA_LIQUIDA_GERAL_V",
                                   "FRETE_GERAL_V"};
  // The choice between sales and transfers. The returns statements and the period totals must not
  // depend on it, so there the pair moves to the ignored names.
  const QStringList sales = {"VENDAS", "TRANSFERENCIA"};
  const std::vector<ParameterCase> cases = {
      {SalesQuery::Q_Relatorio, filters + sales + QStringList{"QUEBRA", "AGRUPAR_FATURAMENTO"}, salesTotals},
      {SalesQuery::Q_RelatorioSintetico, filters + sales, {"QUEBRA", "AGRUPAR_FATURAMENTO"}},
      {SalesQuery::Q_RelatorioSinteticoCliente, filters + sales, {"QUEBRA", "AGRUPAR_FATURAMENTO"}},
      {SalesQuery::Q_ResumoProduto, filters + sales, {"QUEBRA"}},
      {SalesQuery::Q_Devolucoes, filters, sales + QStringList{"QUEBRA"}},
      {SalesQuery::Q_DevolucaoSintetico, filters, sales},
      {SalesQuery::Q_DevolucaoSinteticoCliente, filters, sales},
      // The period totals follow "Recupera ICMS" like the rest of the statement.
      {SalesQuery::Q_Total, filters + salesTotals, sales + QStringList{"QUEBRA"}},
  };
  for (const ParameterCase& c : cases) {
    SCOPED_TRACE(statements::sales::salesQueryName(c.which).toStdString());
    const QStringList parameters = statements::sales::salesStatementParameters(c.which);
    // EXPECT and not ASSERT, so one run reports each wrong name of each statement.
    for (const QString& name : c.takes) EXPECT_TRUE(parameters.contains(name)) << name.toStdString();
    for (const QString& name : c.ignores) EXPECT_FALSE(parameters.contains(name)) << name.toStdString();
  }
}

}  // namespace
