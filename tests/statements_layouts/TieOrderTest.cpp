// Rows that tie on every key a statement is ordered by come in the order of their further group
// keys, the same on both databases: the same data always prints the same pages.
#include "BillingTestDatabase.h"
#include "SalesTestDatabase.h"
#include "support/TestBackend.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace {

using statements::billing::BillingQuery;
using statements::sales::SalesQuery;

// A second company, beside the first one of each statement's fixtures; the engines' grouping lists
// the first company's rows first.
const char* const kSecondCompany = R"sql(
INSERT INTO EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF) VALUES (2, 'BETA FOODS', 'SP');
INSERT INTO EMPRESAS_PERMITIDAS VALUES (2);
)sql";

const char* const kSalesInvoice =
    "INSERT INTO NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, "
    "SITUACAO_NOTA, DATA_FATURAMENTO, DATA_MOVIMENTO, ESTADO_EMISSAO, SEQUENCIAL_CATEGORIA_PEDIDO, "
    "SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_ROMANEIO, CODIGO_INDICE) VALUES ";
const char* const kBillingInvoice =
    "INSERT INTO NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, "
    "SITUACAO_NOTA, DATA_FATURAMENTO, DATA_MOVIMENTO, ESTADO_EMISSAO, SEQUENCIAL_CATEGORIA_PEDIDO, "
    "SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO, CODIGO_INDICE) "
    "VALUES ";
const char* const kItem =
    "INSERT INTO ITEM_NOTA (ID_ITEM_NOTA, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, CFOP, "
    "CODIGO_UNIDADE_MEDIDA, "
    "QUANTIDADE_UNITARIA, QUANTIDADE_PESO, QUANTIDADE_DEVOLVIDA, PESO_DEVOLVIDO, VALOR_UNITARIO, "
    "VALOR_PRODUTO_ITEM) VALUES ";

struct TieCase {
  const char* name;
  bool billing;  // else the sales statement
  int query;     // a SalesQuery or a BillingQuery
  std::string rows;
  const char* column;                 // the group key the tie is broken by
  std::vector<const char*> expected;  // its values in print order
};

const TieCase kCases[] = {
    // Two customers of one trade name buy product 9 on 10/03/2026: company 1 bills customer 5,
    // company 2 customer 4. The customer break ties on its name; its code decides.
    {"SalesBreaksOfOneName",
     false,
     static_cast<int>(SalesQuery::Q_Relatorio),
     std::string(kSecondCompany) +
         "INSERT INTO CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, ID_ENTIDADE, UF) VALUES "
         "(4, 'GEMEO A LTDA', 'GEMEO', 4, 'SP'), (5, 'GEMEO B LTDA', 'GEMEO', 5, 'SP');" +
         kSalesInvoice + "(1, 1, 8001, '1', 'F', 46091, 46091, 'SP', 1, NULL, 5, 1, NULL, 1), " +
         "(2, 2, 8002, '1', 'F', 46091, 46091, 'SP', 1, NULL, 4, 1, NULL, 1);" + kItem +
         "(1, 1, 1, 5102, 'KG', 1, 1, 0, 0, 10, 10), (2, 2, 1, 5102, 'KG', 2, 2, 0, 0, 10, 20);",
     "CODIGO_QUEBRA",
     {"4", "5"}},
    // Product 9 sold by the unit by company 1 and by the kilogram by company 2: the product summary
    // ties on the product; the unit decides.
    {"SalesProductSummaryOfTwoCompanies",
     false,
     static_cast<int>(SalesQuery::Q_ResumoProduto),
     std::string(kSecondCompany) + kSalesInvoice +
         "(1, 1, 8001, '1', 'F', 46091, 46091, 'SP', 1, NULL, 1, 1, NULL, 1), " +
         "(2, 2, 8002, '1', 'F', 46091, 46091, 'SP', 1, NULL, 1, 1, NULL, 1);" + kItem +
         "(1, 1, 1, 5102, 'UN', 1, 1, 0, 0, 10, 10), (2, 2, 1, 5102, 'KG', 2, 2, 0, 0, 10, 20);",
     "UNIDADE",
     {"KG", "UN"}},
    // The same in the synthetic statement: one row per unit, by the kilogram first.
    {"SalesSyntheticOfOneProductInTwoUnits",
     false,
     static_cast<int>(SalesQuery::Q_RelatorioSintetico),
     std::string(kSecondCompany) + kSalesInvoice +
         "(1, 1, 8001, '1', 'F', 46091, 46091, 'SP', 1, NULL, 1, 1, NULL, 1), " +
         "(2, 2, 8002, '1', 'F', 46091, 46091, 'SP', 1, NULL, 1, 1, NULL, 1);" + kItem +
         "(1, 1, 1, 5102, 'UN', 1, 1, 0, 0, 10, 10), (2, 2, 1, 5102, 'KG', 2, 2, 0, 0, 10, 20);",
     "UNIDADE",
     {"KG", "UN"}},
    // Product 9 came back on 12/03/2026 by the unit (company 1) and by the kilogram (company 2).
    {"SalesReturnsOfOneProductInTwoUnits",
     false,
     static_cast<int>(SalesQuery::Q_Devolucoes),
     std::string(kSecondCompany) + kSalesInvoice +
         "(1, 1, 9001, '1', 'F', 46091, 46093, 'SP', 3, NULL, 1, 1, NULL, 1), " +
         "(2, 2, 9002, '1', 'F', 46091, 46093, 'SP', 3, NULL, 1, 1, NULL, 1);" + kItem +
         "(1, 1, 1, 1202, 'UN', 1, 1, 1, 1, 10, 10), (2, 2, 1, 1202, 'KG', 2, 2, 2, 2, 10, 20);",
     "UNIDADE",
     {"KG", "UN"}},
    // Agent 1 sells product 9 on 10/03/2026 to customer 3 (company 1) and to customer 1 (company 2):
    // the analytic statement ties on date, agent, table and product; the customer decides.
    {"BillingOneProductForTwoCustomers",
     true,
     static_cast<int>(BillingQuery::Q_Relatorio),
     std::string(kBillingInvoice) + "(1, 1, 1001, '1', 'F', 46091, 46091, 'MS', 1, NULL, 3, 1, NULL, 1), " +
         "(2, 2, 2001, '1', 'F', 46091, 46091, 'MS', 1, NULL, 1, 1, NULL, 1);" + kItem +
         "(1, 1, 1, 5102, 'KG', 1, 1, 0, 0, 10, 10), (2, 2, 1, 5102, 'KG', 2, 2, 0, 0, 10, 20);",
     "NUMERO_NOTA_FISCAL",
     {"2001", "1001"}},
    // Customer 1 buys product 9 on 10/03/2026 on invoice 1002 of company 1 and 1001 of company 2:
    // the invoice number decides.
    {"BillingOneItemOnTwoInvoices",
     true,
     static_cast<int>(BillingQuery::Q_Relatorio),
     std::string(kBillingInvoice) + "(1, 1, 1002, '1', 'F', 46091, 46091, 'MS', 1, NULL, 1, 1, NULL, 1), " +
         "(2, 2, 1001, '1', 'F', 46091, 46091, 'MS', 1, NULL, 1, 1, NULL, 1);" + kItem +
         "(1, 1, 1, 5102, 'KG', 1, 1, 0, 0, 10, 10), (2, 2, 1, 5102, 'KG', 2, 2, 0, 0, 10, 20);",
     "NUMERO_NOTA_FISCAL",
     {"1001", "1002"}},
    // Two product lines named alike: the line summary ties on the name; the line's number decides.
    {"BillingLinesOfOneName",
     true,
     static_cast<int>(BillingQuery::Q_ResumoFaturamento),
     std::string("INSERT INTO LINHA VALUES (3, 30, 'FRIOS', 'FX');"
                 "INSERT INTO PRODUTO VALUES (3, '11', 'SALAME', 3, 'UN', 1, 1100);") +
         kBillingInvoice + "(1, 1, 1001, '1', 'F', 46091, 46091, 'MS', 1, NULL, 1, 1, NULL, 1), " +
         "(2, 2, 2001, '1', 'F', 46091, 46091, 'MS', 1, NULL, 1, 1, NULL, 1);" + kItem +
         "(1, 1, 3, 5102, 'UN', 1, 1, 0, 0, 10, 10), (2, 2, 1, 5102, 'KG', 2, 2, 0, 0, 10, 20);",
     "SEQUENCIAL_LINHA",
     {"1", "3"}},
};

QString cell(const data::Variant& value) {
  return value.isNumeric() ? QString::number(value.toDouble()) : value.toString();
}

class TieOrder : public ::testing::TestWithParam<std::tuple<TieCase, test::Backend>> {};

TEST_P(TieOrder, TiedRowsComeInTheOrderOfTheirFurtherKeys) {
  const auto& [c, backend] = GetParam();
  const QByteArray rows = QByteArray::fromStdString(c.rows);
  std::vector<salestest::Row> result;
  if (c.billing) {
    const auto db = billingtest::billingDatabase({}, backend, rows);
    result = billingtest::run(*db, static_cast<BillingQuery>(c.query));
  } else {
    salestest::SalesTestDatabase db({}, backend, rows);
    result = db.run(static_cast<SalesQuery>(c.query));
  }
  QStringList printed;
  for (const salestest::Row& row : result) printed << cell(row.value(QString::fromLatin1(c.column)));
  QStringList expected;
  for (const char* value : c.expected) expected << QString::fromLatin1(value);
  EXPECT_EQ(printed.join(QLatin1Char(' ')).toStdString(), expected.join(QLatin1Char(' ')).toStdString());
}

DM_INSTANTIATE_CASES_ON_EVERY_BACKEND(TieOrder, kCases);

}  // namespace
