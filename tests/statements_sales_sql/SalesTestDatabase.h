#pragma once

#include "data/Database.h"
#include "data/Query.h"
#include "data/Variant.h"
#include "statements/sales/SalesQueries.h"
#include "support/ServerErpDatabase.h"
#include "support/Table.h"
#include "support/TestBackend.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace salestest {

// Day number of a calendar date (day 0 = 30/12/1899).
double day(int year, int month, int dayOfMonth);

// What the sales statement window binds, with the window's defaults: every filter off, the cost
// warehouse of the fixtures, March 2026, "Somente Vendas", management value, customer break.
struct Filters {
  double agente = 0, cliente = 0, pedido = 0, produto = 0, cfop = 0;
  QString uf;
  double dataInicial = day(2026, 3, 1), dataFinal = day(2026, 3, 31);
  double almoxarifado = 1;
  int vendas = 0;  // 0 sales only, 1 transfers only, 2 both
  int empresa = 0, categoriaSaida = 0, categoriaEntrada = 0, linha = 0;
  int agruparFaturamento = 0, opcaoValor = 0, quebra = 0, apurarIcms = 0;
  QMap<QString, double> totaisVendas;  // the twelve *_V totals the period-totals query takes
  QString unidadeVendas;               // the unit of the sales row the period totals are read by
};

using Row = QMap<QString, data::Variant>;

using test::Table;

// The rows of an open query, columns and cells in order.
Table rowsOf(data::Query& query);

// A temporary ERP database with the stored routines, reached as "Data_Base" through the backend's
// driver, as the module reaches it. The rows are always written to an embedded database first; on
// the server backend they are then copied into a database of their own on the test program's
// server, so one fixture serves both.
class SalesTestDatabase {
 public:
  // Runs base.sql, each named script of tests/fixtures/sales, then `extraSql`.
  explicit SalesTestDatabase(const QStringList& fixtures, test::Backend backend = test::Backend::Embedded,
                             const QByteArray& extraSql = {});
  // Fills the embedded database with the given function instead.
  explicit SalesTestDatabase(const std::function<void(sqlite3*)>& fill,
                             test::Backend backend = test::Backend::Embedded);
  ~SalesTestDatabase();

  std::vector<Row> run(statements::sales::SalesQuery which, const Filters& filters = {});
  // The statement's rows as the window's query gives them: from its SQL, or from `source` when set.
  Table table(statements::sales::SalesQuery which, const Filters& filters,
              const data::Query::RowSource& source = {});
  // The rows of the statement's reference text, its items' figures from the ERP's routines.
  Table referenceTable(statements::sales::SalesQuery which, const Filters& filters);
  // Lists the numbers under an IN-clause key, in place of what it held, through the statements'
  // own session (on the server each session keeps its own lists).
  void fillInClause(int key, const QList<double>& numbers);
  // The embedded database; none on the server backend, whose rows no longer come from it.
  sqlite3* handle() const;
  // The URL of the server database; none on the embedded backend.
  std::string serverUrl() const;

 private:
  void open();
  void attach(test::Backend backend);

  QTemporaryDir dir_;
  sqlite3* db_ = nullptr;
  std::unique_ptr<test::ServerErpDatabase> server_;
  std::unique_ptr<data::Database> database_;
};

// The 20,000-item demo database a suite of cases compares on: written on a backend the first time
// a case asks for it, kept for the suite's other cases, dropped by the suite's TearDownTestSuite.
class DemoDatabases {
 public:
  SalesTestDatabase& on(test::Backend backend);
  void drop() { databases_.clear(); }

 private:
  std::map<test::Backend, std::unique_ptr<SalesTestDatabase>> databases_;
};

// Runs SQL scripts on an embedded database; throws std::runtime_error with SQLite's message.
void exec(sqlite3* db, const QByteArray& sql);

}  // namespace salestest
