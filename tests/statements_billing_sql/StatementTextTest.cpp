// The composed Oracle text of each statement: complete, in the dialect both databases run, and
// taking the parameters the window binds.
#include "statements/billing/BillingQueries.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using statements::billing::BillingQuery;

namespace {

// The tests below loop over this list, so a statement missing from it would escape their checks
// without any of them failing. The last entry has no text in the Tessal edition, and each loop
// over that edition has to treat it apart.
constexpr BillingQuery kAll[] = {
    BillingQuery::Q_Relatorio,  BillingQuery::Q_RelatorioSintetico, BillingQuery::Q_RelatorioSinteticoCliente,
    BillingQuery::Q_Devolucoes, BillingQuery::Q_DevolucaoSintetico, BillingQuery::Q_DevolucaoSinteticoCliente,
    BillingQuery::Q_Total,      BillingQuery::Q_ResumoFaturamento,  BillingQuery::Q_RelatorioSomenteResumo};

TEST(BillingStatementText, IsCompleteAnsiOracle) {
  for (BillingQuery which : kAll) {
    // Upper-casing lets one search find a word however the statement spells it. Joining with a
    // newline keeps a quote that ends one line and a quote that opens the next from reading as an
    // empty literal.
    const QString text = statements::billing::billingStatement(which).join(QLatin1Char('\n')).toUpper();
    SCOPED_TRACE(statements::billing::billingQueryName(which).toStdString());
    EXPECT_FALSE(text.contains(QStringLiteral("{{"))) << "a fragment was left out";
    EXPECT_FALSE(text.contains(QStringLiteral("ROWNUM")));
    EXPECT_FALSE(text.contains(QStringLiteral("(+)")));
    // The search is for two adjacent quotes anywhere, so a doubled quote inside a longer literal,
    // as in 'A''B', fails here too.
    EXPECT_FALSE(text.contains(QStringLiteral("''"))) << "an empty literal is NULL on Oracle only";
  }
}

// The statements read each item's average cost, its quote and its payment term from tables joined
// once per key: no ERP routine takes an item's column, and no subquery looks up an item's titles.
// Only their reference texts call them for each item.
TEST(BillingStatementText, CallsNoRoutinePerItem) {
  using statements::billing::BillingEdition;
  // A routine call one of whose arguments (nested calls included) names the item's column.
  static const QRegularExpression routineOfTheItem(
      QStringLiteral(R"(NALVO_\w+\.\w+\((?:[^()]|\((?:[^()]|\([^()]*\))*\))*\bRVF\.)"));
  // This is matched as plain text against upper-cased statements, so it must stay in upper case
  // and keep the spacing the reference text uses.
  const QString termOfTheItem = QStringLiteral("WHERE R.SEQUENCIAL_NOTA_SAIDA = RVF.SEQUENCIAL_NOTA_SAIDA");
  // The text is upper-cased here as well, because both patterns are written in upper case and
  // match case-sensitively.
  auto expectNonePerItem = [&](const QStringList& statement) {
    const QString text = statement.join(QLatin1Char('\n')).toUpper();
    EXPECT_FALSE(text.contains(routineOfTheItem)) << text.toStdString();
    EXPECT_FALSE(text.contains(termOfTheItem));
  };
  for (BillingEdition edition : {BillingEdition::Faturamento, BillingEdition::Tessal}) {
    for (BillingQuery which : kAll) {
      // Asking for this pair throws std::logic_error, as the customer edition's test expects, so
      // without the skip the exception would end this test early.
      if (edition == BillingEdition::Tessal && which == BillingQuery::Q_RelatorioSomenteResumo) continue;
      SCOPED_TRACE(statements::billing::billingQueryName(which).toStdString());
      expectNonePerItem(statements::billing::billingStatement(which, edition));
      // The reference text may call routines for each item, so it is checked only for fragments
      // left unfilled.
      const QString reference =
          statements::billing::billingReferenceStatement(which, edition).join(QLatin1Char('\n')).toUpper();
      EXPECT_FALSE(reference.contains(QStringLiteral("{{")));
    }
    // The item source depends on the edition but not on the statement, so it is checked once per
    // edition, outside the inner loop.
    expectNonePerItem(statements::billing::billingSourceStatement(
        statements::billing::BillingSource::ItensRelatorio, edition));
  }
  // This guards the patterns themselves: if a rewording kept them from matching even the text that
  // does work per item, the negative checks above would pass while proving nothing.
  const QString reference = statements::billing::billingReferenceStatement(BillingQuery::Q_Relatorio)
                                .join(QLatin1Char('\n'))
                                .toUpper();
  EXPECT_TRUE(reference.contains(routineOfTheItem) && reference.contains(termOfTheItem));
}

TEST(BillingStatementText, CustomerEditionIsAnsiOracleWithoutPriceTables) {
  using statements::billing::BillingEdition;
  for (BillingQuery which : kAll) {
    SCOPED_TRACE(statements::billing::billingQueryName(which).toStdString());
    if (which == BillingQuery::Q_RelatorioSomenteResumo) {
      // The refusal is the whole expectation for this statement; the loop then moves on because
      // there is no text to search.
      EXPECT_THROW(statements::billing::billingStatement(which, BillingEdition::Tessal), std::logic_error);
      continue;
    }
    const QString text = statements::billing::billingStatement(which, BillingEdition::Tessal)
                             .join(QLatin1Char('\n'))
                             .toUpper();
    // No price table: neither a column nor a group or order key.
    for (const char* absent :
         {"{{", "ROWNUM", "(+)", "''", ":TABELAPRECO", ":LISTA_TABELA_PRECO", "NUMERO_TABELA"})
      EXPECT_FALSE(text.contains(QLatin1String(absent))) << absent;
    // Only the period totals keep the average cost (its monthly table).
    EXPECT_EQ(text.contains(QStringLiteral("NALVO_MAT.CUSTO_PRODUTO")), which == BillingQuery::Q_Total);
  }
}

TEST(BillingStatementText, PurchaseCostStepIsOneAnsiOracleBlock) {
  const QString text = statements::billing::executaCustoStatement().join(QLatin1Char('\n')).toUpper();
  EXPECT_TRUE(text.startsWith(QStringLiteral("BEGIN")));
  // Trimming allows white space after the closing END; while the check before it requires BEGIN to
  // be the very first characters.
  EXPECT_TRUE(text.trimmed().endsWith(QStringLiteral("END;")));
  for (const char* absent : {"{{", "ROWNUM", "(+)", "''"})
    EXPECT_FALSE(text.contains(QLatin1String(absent))) << absent;
}

// Oracle reads a hint only directly after the statement's keyword, so the check ties it to the
// start of the first line. The text is not upper-cased here, so the case must match too.
TEST(BillingStatementText, PerProductStatementRunsUnderTheRuleHint) {
  EXPECT_TRUE(statements::billing::billingStatement(BillingQuery::Q_RelatorioSintetico)
                  .first()
                  .startsWith(QStringLiteral("SELECT /*+ RULE */")));
}

// Names in takes must be among the statement's parameters and names in ignores must not. A name in
// neither list is not checked: Q_RelatorioSintetico, for example, says nothing of the sales
// totals.
struct ParameterCase {
  BillingQuery which;
  QStringList takes;
  QStringList ignores;
};

// The parameters are requested without naming an edition, so these lists do not describe the
// Tessal texts, which have no TABELAPRECO or LISTA_TABELA_PRECO.
TEST(BillingStatementText, TakesTheParametersItsCallerBinds) {
  const QStringList common = {
      "P_CODIGO_REPRESENTANTE", "CODIGO_CLIENTE", "SEQUENCIAL_PEDIDO", "CODIGO_PRODUTO",
      "P_DATA_INICIAL",         "P_DATA_FINAL",   "CLIENTE_MATRIZ",    "SEQUENCIAL_LINHA",
      "CODIGO_ALMOXARIFADO",    "EMPRESA",        "TABELAPRECO",       "FILTRA_MOEDA",
      "CODIGO_MOEDA",           "DATA_COTACAO",   "VALOR_COTACAO",     "SEQUENCIAL_REGIAO_VENDA",
      "SEQUENCIAL_TIPO_CLIENTE"};
  const QStringList window = {"CATEGORIA_SAIDA", "LISTA_TABELA_PRECO"};
  const QStringList sales = {"VENDAS", "TRANSFERENCIA"};
  const QStringList returns = {"UTILIZA_QUEBRA_MOTIVO"};
  // Of the cases below, only Q_Total takes these.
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
                                   "TOTAL_VENDA_LIQUIDA_GERAL_V"};
  // Sales statements must not ask for the returns' choice, nor returns statements for the sales'
  // choices, while the two summaries take both groups. Q_Total takes neither the sales nor the
  // window group.
  const std::vector<ParameterCase> cases = {
      {BillingQuery::Q_Relatorio, common + window + sales, returns + salesTotals},
      {BillingQuery::Q_RelatorioSintetico, common + window + sales, returns},
      {BillingQuery::Q_RelatorioSinteticoCliente, common + window + sales, returns},
      {BillingQuery::Q_Devolucoes, common + window + returns, sales},
      {BillingQuery::Q_DevolucaoSintetico, common + window + returns, sales},
      {BillingQuery::Q_DevolucaoSinteticoCliente, common + window + returns, sales},
      {BillingQuery::Q_Total, common + salesTotals, sales + window},
      {BillingQuery::Q_ResumoFaturamento, common + window + sales + returns, salesTotals},
      {BillingQuery::Q_RelatorioSomenteResumo, common + window + sales + returns, salesTotals},
  };
  for (const ParameterCase& c : cases) {
    SCOPED_TRACE(statements::billing::billingQueryName(c.which).toStdString());
    const QStringList parameters = statements::billing::billingStatementParameters(c.which);
    // The list is searched for whole names, so a longer name that merely contains the expected one
    // does not count.
    for (const QString& name : c.takes) EXPECT_TRUE(parameters.contains(name)) << name.toStdString();
    for (const QString& name : c.ignores) EXPECT_FALSE(parameters.contains(name)) << name.toStdString();
  }
}

}  // namespace
