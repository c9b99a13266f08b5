#pragma once

#include "SalesTestDatabase.h"
#include "statements/billing/BillingQueries.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace billingtest {

using salestest::day;
using salestest::Row;
using Database = salestest::SalesTestDatabase;

// What the billing-based statement window binds, with its defaults: every filter off, the cost
// warehouse of the fixtures, March 2026, "Somente Vendas", the national currency filtered, returns
// broken by motive.
struct Filters {
  double agente = 0, cliente = 0, pedido = 0, produto = 0;
  double dataInicial = day(2026, 3, 1), dataFinal = day(2026, 3, 31);
  QString matriz;  // the head office's registration, empty for none
  int quebraMotivo = 1;
  double almoxarifado = 1;
  double regiao = 0, categoria = 0, tipoCliente = 0;
  int vendas = 0;                           // 0 sales only, 1 transfers only, 2 both
  QList<double> empresas, linhas, tabelas;  // IN-clause keys 2, 5 and 4; empty: no filter
  bool converter = false;                   // "Converter Para" instead of "Filtrar Moeda"
  double moeda = 1;
  std::optional<double> dataCotacao, valorCotacao;
  int listaTabelaPreco = 0;
  QMap<QString, double> totaisVendas;  // the eleven *_V totals the period totals take
  double linha = 0;  // the customer edition's one product line (SEQUENCIAL_LINHA), 0 for all
};

// Schema, tests/fixtures/billing/base.sql, each named script of that folder, then `extraSql`.
std::unique_ptr<Database> billingDatabase(const QStringList& fixtures,
                                          test::Backend backend = test::Backend::Embedded,
                                          const QByteArray& extraSql = {});

// Fills the IN-clause lists and runs the statement with the parameters it takes.
std::vector<Row> run(
    Database& db, statements::billing::BillingQuery which, const Filters& filters = {},
    statements::billing::BillingEdition edition = statements::billing::BillingEdition::Faturamento);

// The statement's rows in order as the window's query gives them: from its SQL, or from `source`
// when set.
salestest::Table table(Database& db, statements::billing::BillingQuery which, const Filters& filters,
                       statements::billing::BillingEdition edition,
                       const data::Query::RowSource& source = {});

// The statement's rows from its reference text: its items' average cost and payment term from the
// ERP's routine and subquery called for each item.
salestest::Table referenceTable(Database& db, statements::billing::BillingQuery which, const Filters& filters,
                                statements::billing::BillingEdition edition);

// The currency codes the convert-mode quote check finds without a factor for the request.
QList<double> currenciesWithoutQuote(
    Database& db, const Filters& filters,
    statements::billing::BillingEdition edition = statements::billing::BillingEdition::Faturamento);

// Lists the companies under key 2 (a 0 for a blank memo line), empties key 22 and runs the customer
// edition's purchase-cost step for the period; returns the rows it wrote, product code -> cost.
QMap<QString, double> purchaseCosts(Database& db, const QList<double>& empresas,
                                    double dataInicial = day(2026, 3, 1),
                                    double dataFinal = day(2026, 3, 31));

}  // namespace billingtest
