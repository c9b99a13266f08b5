/*
 * Builds a throwaway ERP database for the sales statement tests and runs those statements on it
 * with bound filters. Each construction goes through the same stages: open an SQLite file and
 * register the routines on it, fill it, then attach a driver that either works on that same handle
 * or talks to a server copy made from it. The order matters, because the copy is taken from
 * whatever the file holds when the driver is attached. After that, the query methods create a
 * fresh query, set its text, bind through one shared helper and read the rows out.
 */
#include "SalesTestDatabase.h"

#include "data/Query.h"
#include "data/postgres/PostgresDriver.h"
#include "data/sqlite/SqliteDriver.h"
#include "demo/Generator.h"
#include "routines/ErpExtension.h"
#include "schema/Schema.h"

#include <QDate>
#include <QFile>

#include <stdexcept>

namespace salestest {

// SQLite runs the statements of a script one by one and stops at the first error, so the ones
// before it stay applied unless the script opened a transaction itself.
void exec(sqlite3* db, const QByteArray& sql) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &message) != SQLITE_OK) {
    // The text is copied before sqlite3_free releases the buffer it came from; the exception
    // outlives that buffer.
    const std::string text = message ? message : "unknown error";
    sqlite3_free(message);
    throw std::runtime_error(text);
  }
}

namespace {

QByteArray fixture(const QString& name) {
  QFile file(QStringLiteral(DM_SOURCE_DIR "/tests/fixtures/sales/%1.sql").arg(name));
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("missing fixture " + name.toStdString());
  return file.readAll();
}

}  // namespace

// Counts whole days from 30/12/1899, so 1 March 2026 gives 46082 and 31 March 2026 gives 46112.
// QDate::daysTo returns 0 when a date is invalid, so a mistyped day turns into day 0 and not an
// error.
double day(int year, int month, int dayOfMonth) {
  return static_cast<double>(QDate(1899, 12, 30).daysTo(QDate(year, month, dayOfMonth)));
}

SalesTestDatabase::SalesTestDatabase(const QStringList& fixtures, test::Backend backend,
                                     const QByteArray& extraSql) {
  open();
  erp::createSchema(db_);
  // The base script goes first so that the named fixtures, and then the extra SQL, can build on
  // its rows.
  for (const QString& name : QStringList{QStringLiteral("base")} + fixtures) exec(db_, fixture(name));
  if (!extraSql.isEmpty()) exec(db_, extraSql);
  attach(backend);
}

SalesTestDatabase::SalesTestDatabase(const std::function<void(sqlite3*)>& fill, test::Backend backend) {
  open();
  fill(db_);
  attach(backend);
}

SalesTestDatabase::~SalesTestDatabase() {
  // On the embedded backend the Database works on the raw db_ handle, so it is closed and dropped
  // before that handle. The temporary folder is a member and goes after this body, once the file
  // in it is closed.
  if (database_) database_->close();
  database_.reset();
  server_.reset();
  sqlite3_close_v2(db_);
}

sqlite3* SalesTestDatabase::handle() const {
  if (server_) throw std::logic_error("the server backend's rows are not in the embedded database");
  return db_;
}

std::string SalesTestDatabase::serverUrl() const {
  if (!server_) throw std::logic_error("the embedded backend has no server");
  return server_->url();
}

void SalesTestDatabase::open() {
  if (sqlite3_open_v2(dir_.filePath(QStringLiteral("erp.db")).toUtf8().constData(), &db_,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    throw std::runtime_error("cannot create the test database");
  }
  char* message = nullptr;
  // Called directly on the open connection, not loaded as an extension. SQLite ties registered
  // functions to one connection, so the scripts and the embedded driver must both use this db_ to
  // reach them.
  if (sqlite3_erp_init(db_, &message, nullptr) != SQLITE_OK) {
    const std::string text = message ? message : "unknown error";
    sqlite3_free(message);
    throw std::runtime_error("ERP routines: " + text);
  }
}

void SalesTestDatabase::attach(test::Backend backend) {
  if (backend == test::Backend::Embedded) {
    database_ = std::make_unique<data::Database>(QStringLiteral("Data_Base"),
                                                 std::make_shared<data::sqlite::SqliteDriver>());
    database_->setHandle(reinterpret_cast<intptr_t>(db_));
    return;
  }
  // Made only after the fill, because it takes its rows from db_. From here on server_ being set
  // is what marks the server backend, and handle() and serverUrl() decide by it.
  server_ = std::make_unique<test::ServerErpDatabase>(db_);
  database_ = std::make_unique<data::Database>(QStringLiteral("Data_Base"),
                                               std::make_shared<data::postgres::PostgresDriver>());
  database_->setParams({QString::fromStdString("SERVER NAME=" + server_->url())});
}

// Deletes the key's old numbers, then inserts the new ones one row at a time. An empty list
// therefore just clears the key.
void SalesTestDatabase::fillInClause(int key, const QList<double>& numbers) {
  data::Query empty;
  empty.setSql({QStringLiteral("DELETE NALVO.CLAUSULA_IN WHERE CHAVE = :CHAVE")});
  empty.setFloat(QStringLiteral("CHAVE"), key);
  empty.execSql();
  data::Query insert;
  insert.setSql({QStringLiteral("INSERT INTO NALVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (:CHAVE, :NUMERO)")});
  insert.setFloat(QStringLiteral("CHAVE"), key);
  // The key stays bound from one execution to the next; only the number changes.
  for (double number : numbers) {
    insert.setFloat(QStringLiteral("NUMERO"), number);
    insert.execSql();
  }
}

namespace {

// Binds what the window binds for `which`, and opens the query.
void bindAndOpen(data::Query& query, statements::sales::SalesQuery which, const Filters& f) {
  // Both tables are indexed by Filters::vendas, which must be 0, 1 or 2: 0 binds "V" and a blank,
  // 1 a blank and "R", 2 "V" and "R". The side switched off gets a space because Oracle would take
  // an empty string as NULL.
  static const char* const kVendas[] = {"V", " ", "V"};
  static const char* const kTransferencia[] = {" ", "R", "R"};
  query.setFloat(QStringLiteral("p_codigo_representante"), f.agente);
  query.setFloat(QStringLiteral("codigo_cliente"), f.cliente);
  query.setFloat(QStringLiteral("sequencial_pedido"), f.pedido);
  query.setFloat(QStringLiteral("codigo_produto"), f.produto);
  query.setDateTime(QStringLiteral("p_data_inicial"), f.dataInicial);
  query.setDateTime(QStringLiteral("p_data_final"), f.dataFinal);
  query.setFloat(QStringLiteral("cfop"), f.cfop);
  query.setString(QStringLiteral("uf_cliente"), f.uf.trimmed());
  query.setFloat(QStringLiteral("agrupar_faturamento"), f.agruparFaturamento);
  query.setFloat(QStringLiteral("codigo_almoxarifado"), f.almoxarifado);
  query.setString(QStringLiteral("VENDAS"), QString::fromLatin1(kVendas[f.vendas]));
  query.setString(QStringLiteral("TRANSFERENCIA"), QString::fromLatin1(kTransferencia[f.vendas]));
  query.setFloat(QStringLiteral("EMPRESA"), f.empresa);
  query.setFloat(QStringLiteral("CATEGORIA_SAIDA"), f.categoriaSaida);
  query.setFloat(QStringLiteral("CATEGORIA_ENTRADA"), f.categoriaEntrada);
  query.setFloat(QStringLiteral("LINHA"), f.linha);
  query.setFloat(QStringLiteral("OPCAO_VALOR"), f.opcaoValor);
  if (which == statements::sales::SalesQuery::Q_Relatorio) query.setFloat(QStringLiteral("QUEBRA"), f.quebra);
  query.setFloat(QStringLiteral("APURAR_ICMS"), f.apurarIcms);
  // The map's keys are the parameter names themselves. It is empty by default, so a test of the
  // period totals has to fill it first.
  for (auto it = f.totaisVendas.begin(); it != f.totaisVendas.end(); ++it)
    query.setFloat(it.key(), it.value());
  if (which == statements::sales::SalesQuery::Q_Total)
    query.setString(QStringLiteral("UNIDADE_V"), f.unidadeVendas);
  query.open();
}

}  // namespace

// Moves the query to its first row itself, so it must already be open. Cells are read by position,
// which keeps columns that share a name apart; a query without rows still yields its column names.
Table rowsOf(data::Query& query) {
  Table table{query.fieldNames(), {}};
  for (query.first(); !query.eof(); query.next()) {
    std::vector<data::Variant> row;
    for (int c = 0; c < table.columns.size(); ++c) row.push_back(query.field(c));
    table.rows.push_back(std::move(row));
  }
  return table;
}

std::vector<Row> SalesTestDatabase::run(statements::sales::SalesQuery which, const Filters& f) {
  data::Query query;
  query.setSql(statements::sales::salesStatement(which));
  bindAndOpen(query, which, f);
  std::vector<Row> rows;
  for (query.first(); !query.eof(); query.next()) {
    Row row;
    // Keys are upper-cased so tests can look a column up without knowing how the driver spells it.
    // Columns with the same name collapse into one entry holding the last value.
    for (const QString& name : query.fieldNames()) row.insert(name.toUpper(), query.field(name));
    rows.push_back(row);
  }
  return rows;
}

Table SalesTestDatabase::table(statements::sales::SalesQuery which, const Filters& f,
                               const data::Query::RowSource& source) {
  data::Query query;
  query.setRowSource(source);
  query.setSql(statements::sales::salesStatement(which));
  bindAndOpen(query, which, f);
  return rowsOf(query);
}

Table SalesTestDatabase::referenceTable(statements::sales::SalesQuery which, const Filters& f) {
  data::Query query;
  query.setSql(statements::sales::salesReferenceStatement(which));
  bindAndOpen(query, which, f);
  return rowsOf(query);
}

SalesTestDatabase& DemoDatabases::on(test::Backend backend) {
  // The first request for a backend inserts a null pointer here, and the block below fills it. If
  // building the database throws, the entry stays null and the next call tries again. The returned
  // reference holds until drop().
  std::unique_ptr<SalesTestDatabase>& db = databases_[backend];
  if (!db) {
    db = std::make_unique<SalesTestDatabase>(
        [](sqlite3* handle) {
          erp::demo::Options options;
          options.items = 20000;
          erp::demo::generate(handle, options);
        },
        backend);
  }
  return *db;
}

}  // namespace salestest
