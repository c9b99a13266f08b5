/*
 * Runs the filter panel's lookup statements against the in-memory fixture and compares the
 * returned rows, in order, with hand-written ones. Each case gives a field, a context and the
 * texts listed beforehand. The test empties the lists, writes the case's texts, builds the
 * statement and executes it, and this order counts because some statements filter by those lists
 * as they run. One database serves the whole table, so a case may write only under list keys that
 * the loop empties.
 */
#include "PanelDb.h"
#include "data/Helpers.h"
#include "statements/panel/LookupStatements.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using statements::panel::FieldId;
using statements::panel::LookupContext;

// The first column of every row a statement returns, and the second column of its first row.
struct Rows {
  QStringList first;
  QString secondOfFirstRow;
};

// Passes over the result twice: the loop reads column 0 down to the end, then first() returns to
// the top row for column 1. The statement must therefore have at least two columns. With no rows,
// both members stay empty.
Rows run(const QString& sql) {
  data::Query query;
  query.sql() << sql;
  query.open();
  Rows rows;
  for (query.first(); !query.eof(); query.next()) rows.first << query.field(0).toString();
  query.first();
  if (!query.isEmpty()) rows.secondOfFirstRow = query.field(1).toString();
  return rows;
}

// The expected codes are compared as a sequence, so a case checks the sorting as well as the
// filter.
struct Case {
  const char* name;
  FieldId field;
  LookupContext context;
  std::vector<std::pair<int, QString>> listed;  // IN-clause texts written before the lookup
  QStringList expected;
  QString secondOfFirstRow;  // empty: not checked
};

LookupContext in(statements::panel::Form form) {
  LookupContext context;
  context.form = form;
  context.nomenclaturaRegistroExterior = QStringLiteral("CNPJ");
  return context;
}

// The context comes in by value, so the change edits a copy. The parameter is a plain function
// pointer, which only lambdas without captures convert to.
LookupContext with(LookupContext context, void (*change)(LookupContext&)) {
  change(context);
  return context;
}

using statements::panel::Faturamento;
using statements::panel::Novo;
using statements::panel::Tessal;

const std::vector<Case>& cases() {
  static const std::vector<Case> all = {
      {"permitted companies, code and name", FieldId::Empresa, in(Novo), {}, {"5", "7"}, " 05 - ALFA LTDA"},
      {"agents by name", FieldId::Agente, in(Faturamento), {}, {"11", "10"}, "ANA VENDAS"},
      {"N customers by name, then the all row",
       FieldId::Cliente,
       in(Novo),
       {},
       {"102", "101", "100", "0"},
       "CLIENTE AVULSO"},
      {"F customers by registration number",
       FieldId::Cliente,
       in(Faturamento),
       {},
       {"100", "101", "102"},
       {}},
      {"branches of the chosen head office",
       FieldId::Cliente,
       with(in(Tessal),
            [](LookupContext& c) {
              // Customers 100 and 101 both carry head-office number 11, but only 101 is expected:
              // the head office itself does not count as its own branch.
              c.matrizChosen = true;
              c.cnpjMatriz = QStringLiteral("11");
            }),
       {},
       {"101"},
       "CLIENTE FILIAL"},
      {"a quote in the registration number stays a value",
       FieldId::Cliente,
       with(in(Faturamento),
            [](LookupContext& c) {
              // If the quote ended the literal, the OR part would hold for each customer and rows
              // would come back. Kept as one value, the text equals no customer's head-office
              // number, so the result is empty.
              c.matrizChosen = true;
              c.cnpjMatriz = QStringLiteral("11' OR '1'='1");
            }),
       {},
       {},
       {}},
      {"head offices only", FieldId::Matriz, in(Faturamento), {}, {"100"}, "MATRIZ ALFA COMERCIO"},
      {"all orders", FieldId::Pedido, in(Novo), {}, {"50", "51"}, {}},
      {"orders of the agent",
       FieldId::Pedido,
       with(in(Novo), [](LookupContext& c) { c.agente = 11; }),
       {},
       {"51"},
       {}},
      {"orders of the customer",
       FieldId::Pedido,
       with(in(Faturamento), [](LookupContext& c) { c.cliente = 100; }),
       {},
       {"50"},
       {}},
      {"product lines", FieldId::Linhas, in(Novo), {}, {"12", "15", "20"}, "LINHA DOZE"},
      {"lines already listed are left out",
       FieldId::LinhasProdutos,
       in(Faturamento),
       {{5, "12"}},
       {"15", "20"},
       {}},
      {"products with orders, by number",
       FieldId::Produto,
       in(Novo),
       {},
       {"100", "200", "300"},
       "PRODUTO CEM"},
      {"products of the order",
       FieldId::Produto,
       with(in(Novo), [](LookupContext& c) { c.pedido = 51; }),
       {},
       {"300"},
       {}},
      {"products of the listed lines",
       FieldId::Produto,
       with(in(Novo), [](LookupContext& c) { c.productLinesKey = 25; }),
       {{25, "12"}, {25, "15"}},
       {"100", "200"},
       {}},
      {"a hostile line text matches nothing",
       FieldId::Produto,
       with(in(Novo), [](LookupContext& c) { c.productLinesKey = 25; }),
       {{25, "12"}, {25, "1) OR (1=1"}},
       {"100"},
       {}},
      {"products of T's line",
       FieldId::Produto,
       with(in(Tessal), [](LookupContext& c) { c.linhaProduto = 15; }),
       {},
       {"200"},
       {}},
      {"warehouses, inactive ones too", FieldId::Almoxarifado, in(Novo), {}, {"1", "2"}, "CENTRAL"},
      {"fiscal operation codes by name", FieldId::Cfop, in(Novo), {}, {"5102", "6102"}, {}},
      {"states by code", FieldId::Uf, in(Novo), {}, {"RJ", "SP"}, "RIO DE JANEIRO"},
      {"exit categories by description", FieldId::CategoriaSaida, in(Novo), {}, {"2", "1"}, {}},
      {"entry categories by description", FieldId::CategoriaEntrada, in(Novo), {}, {"1", "2"}, {}},
      {"sales regions by name", FieldId::RegiaoVendas, in(Faturamento), {}, {"2", "1"}, "NORTE"},
      {"active order categories", FieldId::CategoriaPedido, in(Tessal), {}, {"1"}, {}},
      {"customer types", FieldId::TipoCliente, in(Faturamento), {}, {"3"}, "VAREJO"},
      {"price tables not cancelled",
       FieldId::TabelaPreco,
       in(Faturamento),
       {},
       {"TABELA A", "TABELA B"},
       "10"},
      {"price tables already listed are left out",
       FieldId::TabelaPreco,
       in(Faturamento),
       {{3, "10"}},
       {"TABELA B"},
       "11"},
      {"currencies", FieldId::ConverterPara, in(Tessal), {}, {"1", "2"}, "R$"},
  };
  return all;
}

TEST(LookupStatements, EachLookupReturnsItsRows) {
  test::app();
  test::PanelDb db;
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    // These are the keys the cases write under. Without the reset, the "12" listed under key 5
    // would still be there for later cases that read the same key.
    for (int key : {3, 5, 25}) data::LimpaClausulaIn(key);
    for (const auto& [key, text] : c.listed) data::InsereClausulaIn(key, data::Variant::text(text));
    const QString sql = statements::panel::lookupStatement(c.field, c.context);
    // The state lookup opens with a different tag from the other fields, so the prefix is chosen
    // by field.
    EXPECT_TRUE(sql.startsWith(c.field == FieldId::Uf ? "SELECT /*PRG#0000*/" : "SELECT /*PRG# 8906*/"))
        << sql.toStdString();
    const Rows rows = run(sql);
    EXPECT_EQ(rows.first, c.expected);
    if (!c.secondOfFirstRow.isEmpty()) {
      EXPECT_EQ(rows.secondOfFirstRow, c.secondOfFirstRow);
    }
  }
}

}  // namespace
