/*
 * Tests the SQLite driver from the caller's side: on a lent in-memory connection, on database
 * files, and on a connection that outlives its session. In the first group exec prepares tables
 * directly on the handle while Oracle-style statements go through the session, so both work on one
 * database. The routines those statements call are C functions registered on the same handle, and
 * one of them leaves rows in CALLS for the tests to read back. The file tests open sessions by
 * path and use a second raw connection to hold locks.
 */
#include "SqliteTestDb.h"

#include "data/DatabaseError.h"
#include "data/sqlite/SqliteSession.h"

#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <utility>

using data::Variant;

namespace {

// Stand-in for a stored procedure of the ERP: records its argument (or that it ran).
void recordCall(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  sqlite3* db = sqlite3_context_db_handle(ctx);
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO CALLS VALUES (?1)", -1, &stmt, nullptr);
  if (argc > 0) {
    // The value is bound with its storage type unchanged, so an integer 3 stays distinct from a
    // real 3.0.
    sqlite3_bind_value(stmt, 1, argv[0]);
  } else {
    sqlite3_bind_text(stmt, 1, "ran", -1, SQLITE_STATIC);
  }
  sqlite3_step(stmt);
  sqlite3_finalize(stmt);
  sqlite3_result_null(ctx);
}

void failing(sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_error(ctx, "routine failed", -1); }

class SqliteDriverTest : public SqliteTestDb {
 protected:
  void SetUp() override {
    SqliteTestDb::SetUp();
    // CALLS.VALUE has no declared type, so SQLite stores what it is given without converting it.
    // VENDA holds 40 for agent 1 and 5 for agent 2, 45 in all, the figures that the tests below
    // count on.
    exec(
        "CREATE TABLE CLAUSULA_IN (CHAVE INTEGER, NUMERO NUMBER, DATA DATE, CARACTER VARCHAR2(100));"
        "CREATE TABLE CALLS (VALUE);"
        "CREATE TABLE VENDA (AGENTE INTEGER, VALOR NUMBER);"
        "INSERT INTO VENDA VALUES (1, 10), (1, 30), (2, 5);");
    // SQLite finds functions by name and argument count. A call to NALVO.PKG_NALVO.SET_EMPRESA(x)
    // has to arrive here: the schema is dropped, and package and routine are joined by an
    // underscore.
    sqlite3_create_function(db_, "PKG_NALVO_SET_EMPRESA", 1, SQLITE_UTF8, nullptr, recordCall, nullptr,
                            nullptr);
    sqlite3_create_function(db_, "SET_NLS_PARAMETERS", 0, SQLITE_UTF8, nullptr, recordCall, nullptr, nullptr);
    sqlite3_create_function(db_, "FALHA", 0, SQLITE_UTF8, nullptr, failing, nullptr, nullptr);
  }
  int64_t count(const char* table) {
    return single(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))).toInt64();
  }
};

TEST_F(SqliteDriverTest, BindsByNameWithoutCaseAndStoresOracleValues) {
  const QString insert = QStringLiteral(
      "INSERT INTO NALVO.CLAUSULA_IN (CHAVE, NUMERO, DATA, CARACTER) VALUES (:Chave, :n, :d, :c)");
  // The keys differ in case from the placeholders, CHAVE for :Chave and N for :n, and must still
  // match.
  session_->execute(insert, {{"CHAVE", Variant::int32(2)},
                             {"N", Variant::real(1.5)},
                             {"d", Variant::date(45366.5)},
                             {"c", Variant::text("")}});
  const data::ResultSet rs = session_->execute(
      QStringLiteral("select chave, numero, data, caracter, :missing m from nalvo.clausula_in"), {});
  ASSERT_EQ(rs.rows.size(), 1u);
  EXPECT_EQ(rs.columns, (QStringList{"CHAVE", "NUMERO", "DATA", "CARACTER", "m"}));
  // Empty text is NULL as on Oracle; a parameter without a value binds NULL; DATE columns are date-times.
  EXPECT_EQ(rs.rows[0], (data::Row{Variant::int32(2), Variant::real(1.5), Variant::date(45366.5),
                                   Variant::null(), Variant::null()}));

  // SQLite's grammar wants FROM after DELETE, so this Oracle form works only if the driver
  // rewrites it.
  const data::ResultSet deleted = session_->execute(
      QStringLiteral("DELETE NALVO.CLAUSULA_IN WHERE CHAVE = :Chave"), {{"chave", Variant::int32(2)}});
  EXPECT_EQ(deleted.rowsAffected, 1);
  EXPECT_EQ(count("CLAUSULA_IN"), 0);
}

TEST_F(SqliteDriverTest, WholeNumbersMatchCodesKeptAsText) {
  exec("CREATE TABLE PRODUTO (CODIGO_PRODUTO VARCHAR2(20)); INSERT INTO PRODUTO VALUES ('9'), ('12');");
  const QString sql = QStringLiteral("select count(*) n from produto where codigo_produto = :codigo");
  // SQLite turns a number into text to compare it with a text column. A real 12 would become
  // '12.0' and miss '12', so a whole number has to be bound as an integer; 12.5 matches neither
  // code.
  EXPECT_EQ(session_->execute(sql, {{"CODIGO", Variant::real(12)}}).rows[0][0], Variant::int32(1));
  EXPECT_EQ(session_->execute(sql, {{"CODIGO", Variant::real(12.5)}}).rows[0][0], Variant::int32(0));
  // With both numbers bound as integers, SQLite would divide 5 by 2 and get 2. The result must
  // still be 2.5, as Oracle has no integer division.
  EXPECT_EQ(session_
                ->execute(QStringLiteral("select :a / :b q from dual"),
                          {{"A", Variant::real(5)}, {"B", Variant::real(2)}})
                .rows[0][0],
            Variant::real(2.5));
}

TEST_F(SqliteDriverTest, RunsAnonymousBlocksAsOneUnit) {
  session_->execute(QStringLiteral("BEGIN NALVO.SET_NLS_PARAMETERS; END;"), {});
  const data::ResultSet rs = session_->execute(
      QStringLiteral("BEGIN NALVO.PKG_NALVO.SET_EMPRESA(:empresa); END;"), {{"EMPRESA", Variant::real(3)}});
  EXPECT_TRUE(rs.columns.isEmpty());
  // The text reads 3 and not 3.0, so the whole real reached the routine as an integer.
  EXPECT_EQ(single(QStringLiteral("select group_concat(value, ';') from calls")), Variant::text("ran;3"));

  // CALLS already holds two rows. The insert of 9 would make three, but FALHA then fails and takes
  // the whole block back.
  EXPECT_THROW(session_->execute(QStringLiteral("BEGIN DELETE NALVO.CLAUSULA_IN WHERE 1 = 1; "
                                                "INSERT INTO CALLS VALUES (9); NALVO.FALHA; END;"),
                                 {}),
               data::DatabaseError);
  EXPECT_EQ(count("CALLS"), 2) << "the insert before the failing call is undone";
}

TEST_F(SqliteDriverTest, RunsWindowSums) {
  const data::ResultSet rs = session_->execute(
      QStringLiteral("SELECT AGENTE, VALOR, SUM(VALOR) OVER (PARTITION BY AGENTE) TOTAL_AGENTE,\n"
                     "       VALOR / SUM(VALOR) OVER () * 100 PERC\n"
                     "  FROM VENDA ORDER BY AGENTE, VALOR"),
      {});
  ASSERT_EQ(rs.rows.size(), 3u);
  EXPECT_EQ(rs.rows[0][2], Variant::int32(40));
  EXPECT_EQ(rs.rows[2][2], Variant::int32(5));
  // 10 / 45 * 100 is about 22.2; dividing as integers would give 0.
  EXPECT_DOUBLE_EQ(rs.rows[0][3].toDouble(), 10.0 / 45 * 100);
}

TEST_F(SqliteDriverTest, SortsNullsAsOracleDoes) {
  exec("INSERT INTO VENDA VALUES (NULL, 7), (3, NULL);");
  // Joins the first column of the result into one string, with - for NULL, so a whole order can be
  // compared at once.
  const auto column = [this](const char* sql) {
    QStringList values;
    const data::RowStore rows = session_->execute(QString::fromLatin1(sql), {}).rows;
    for (size_t r = 0; r < rows.size(); ++r)
      values << (rows.cell(r, 0).isNull() ? QStringLiteral("-") : rows.cell(r, 0).toString());
    return values.join(QLatin1Char(' '));
  };
  // SQLite alone counts NULL as the smallest value, first when ascending. Oracle puts it last when
  // ascending and first when descending, while an explicit NULLS FIRST is kept.
  EXPECT_EQ(column("SELECT AGENTE FROM VENDA ORDER BY AGENTE, VALOR"), "1 1 2 3 -");
  EXPECT_EQ(column("SELECT AGENTE FROM VENDA ORDER BY AGENTE DESC, VALOR"), "- 3 2 1 1");
  EXPECT_EQ(column("SELECT AGENTE FROM VENDA ORDER BY AGENTE NULLS FIRST, VALOR"), "- 1 1 2 3");
  // The running sum reaches the row without a value last, as on Oracle.
  EXPECT_EQ(column("SELECT SUM(VALOR) OVER (ORDER BY VALOR ROWS UNBOUNDED PRECEDING) FROM VENDA ORDER BY 1"),
            "5 12 22 52 52");
}

TEST_F(SqliteDriverTest, ErrorsNameTheStatement) {
  try {
    session_->execute(QStringLiteral("select nada\nfrom tabela_inexistente"), {});
    FAIL();
  } catch (const data::DatabaseError& e) {
    EXPECT_NE(std::string(e.what()).find("tabela_inexistente"), std::string::npos) << e.what();
    // SQLite's message names only the table, so finding the first line shows that the statement's
    // own text was added.
    EXPECT_NE(std::string(e.what()).find("select nada"), std::string::npos) << e.what();
  }
}

TEST_F(SqliteDriverTest, AStatementRunAgainTakesEachRunsBindsAndTheSchemaOfItsTime) {
  const QString byAgent = QStringLiteral("SELECT SUM(VALOR) FROM NALVO_VEN.VENDA WHERE AGENTE = :AGENTE");
  for (const auto& [agent, total] : {std::pair{1, 40}, {2, 5}, {1, 40}})
    EXPECT_EQ(single(byAgent, {{QStringLiteral("agente"), Variant::int32(agent)}}).toInt64(), total);

  // Before the table exists, SCHEMA.NAME reads as a routine; once the host creates it, as the table.
  // A temporary table changes only the temporary schema.
  for (const char* create : {"CREATE TABLE LATER (K INTEGER)", "CREATE TEMP TABLE LATER_TEMP (K INTEGER)"}) {
    // Counted from the right, the pieces are INTEGER), (K and then the table name, whether or not
    // TEMP comes before it.
    const QString table = QString::fromLatin1(create).section(QLatin1Char(' '), -3, -3);
    SCOPED_TRACE(create);
    const QString later = "SELECT COUNT(*) FROM NALVO." + table;
    EXPECT_THROW(session_->execute(later, {}), data::DatabaseError);
    // The table is made on the raw handle, so the session is not told; the same text that just
    // failed must be read anew.
    exec(create);
    EXPECT_EQ(single(later).toInt64(), 0);
  }
}

// The directory and the databases in it are removed with the fixture, so each test starts without
// files.
class SqliteFiles : public ::testing::Test {
 protected:
  QString path(const char* name) const { return dir_.filePath(QLatin1String(name)); }
  QString createDatabase(const char* name) const {
    sqlite3* db = nullptr;
    sqlite3_open(path(name).toUtf8().constData(), &db);
    sqlite3_exec(db, "CREATE TABLE T (K INTEGER)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return path(name);
  }
  static QStringList params(const QString& file, const QString& extension = {}) {
    return {"SERVER NAME=" + file, QStringLiteral("USER NAME=vendas"), "ERP EXTENSION=" + extension};
  }
  QTemporaryDir dir_;
};

TEST_F(SqliteFiles, OpensOnlyExistingDatabaseFiles) {
  data::sqlite::SqliteDriver driver;
  QFile text(path("texto.db"));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write(QByteArray(4096, 'x'));
  text.close();
  const std::pair<QString, const char*> cases[] = {
      {path("falta.db"), "not found"},
      {path("texto.db"), "not a database"},
  };
  for (const auto& [file, named] : cases) {
    try {
      driver.open(params(file));
      ADD_FAILURE() << "opened " << file.toStdString();
    } catch (const data::DatabaseError& e) {
      EXPECT_NE(std::string(e.what()).find(named), std::string::npos) << e.what();
    }
  }
  // sqlite3_open creates a missing file unless told not to, hence this check.
  EXPECT_FALSE(QFile::exists(path("falta.db"))) << "a missing database is never created";
  EXPECT_THROW(driver.open(params(createDatabase("a.db"), QStringLiteral("/nao/existe.so"))),
               data::DatabaseError);
}

TEST_F(SqliteFiles, EachSessionHasItsOwnTemporaryDataAndUser) {
  data::sqlite::SqliteDriver driver;
  const QString file = createDatabase("b.db");
  auto first = driver.open(params(file));
  auto second = driver.open(params(file));
  first->execute(QStringLiteral("CREATE TEMP TABLE LISTA (K)"), {});
  first->execute(QStringLiteral("INSERT INTO LISTA VALUES (1)"), {});
  EXPECT_EQ(first->execute(QStringLiteral("select count(*) from lista"), {}).rows[0][0], Variant::int32(1));
  // A temporary table belongs to one connection, so the second session on the same file must not
  // know it.
  EXPECT_THROW(second->execute(QStringLiteral("select count(*) from lista"), {}), data::DatabaseError);
  EXPECT_EQ(second->execute(QStringLiteral("select user from dual"), {}).rows[0][0], Variant::text("VENDAS"));
}

TEST_F(SqliteFiles, ALockedDatabaseIsReportedAsSuch) {
  data::sqlite::SqliteDriver driver;
  const QString file = createDatabase("c.db");
  sqlite3* holder = nullptr;
  sqlite3_open(file.toUtf8().constData(), &holder);
  // In SQLite's default journal mode an exclusive lock also keeps readers out, so the driver meets
  // it as soon as it reads the file.
  sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
  try {
    driver.open(params(file));
    ADD_FAILURE() << "opened a locked database";
  } catch (const data::DatabaseError& e) {
    EXPECT_NE(std::string(e.what()).find("locked"), std::string::npos) << e.what();
  }
  sqlite3_close(holder);
}

// A statement of the module's own connection that waits for a lock stops waiting when interrupted
// (SQLite's own wait sleeps through sqlite3_interrupt): long before its wait would end, and while
// the lock is still held.
TEST_F(SqliteFiles, AnInterruptionEndsTheWaitForALock) {
  data::sqlite::SqliteDriver driver;
  const QString file = createDatabase("d.db");
  // The session is opened before the lock is taken, because open fails on a locked database.
  const std::unique_ptr<data::Session> session = driver.open(params(file));
  dynamic_cast<data::sqlite::SqliteSession&>(*session).waitForLocksUpTo(600000);
  sqlite3* holder = nullptr;
  sqlite3_open(file.toUtf8().constData(), &holder);
  // Asserted before the thread exists: returning while a std::thread is still joinable would
  // terminate the program.
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  std::atomic<bool> ended = false;
  // Written by the thread without a lock, so it may be read only after join.
  std::string failure;
  std::thread waiting([&] {
    try {
      session->execute(QStringLiteral("SELECT K FROM T"), {});
    } catch (const data::DatabaseError& error) {
      failure = error.what();
    }
    ended = true;
  });
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!ended && std::chrono::steady_clock::now() < giveUp) {
    // Repeated, because sqlite3_interrupt has no effect on a statement that has not started yet
    // when it comes.
    session->interrupt();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Taken while the lock is still held; after the rollback the statement could end simply because
  // the lock was gone.
  const bool endedWhileLocked = ended;
  // Frees a statement that is still waiting, so that join returns even when interrupting did not
  // work.
  sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
  waiting.join();
  EXPECT_TRUE(endedWhileLocked);
  EXPECT_NE(failure.find("locked"), std::string::npos) << failure;
}

}  // namespace

namespace {

// The module is unloaded while the host keeps its connection: nothing may point into the module.
TEST(SqliteBorrowedConnection, ReleasingTheSessionTakesTheModulesFunctionsOff) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
  // Asks the raw connection and not the session; -1 means that the query failed or gave no row.
  auto count = [db](const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    const int n = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
    sqlite3_finalize(stmt);
    return n;
  };
  {
    // The driver is a temporary that is gone after this line, so the session must not depend on
    // it. The enclosing block ends the session before the checks that follow.
    auto session = data::sqlite::SqliteDriver().attach(reinterpret_cast<intptr_t>(db));
    EXPECT_EQ(session->execute("select decode(1, 1, 2) x from dual", {}).rows[0][0], data::Variant::int32(2));
    EXPECT_EQ(count("select count(*) from pragma_function_list where name = 'ora_concat'"), 1);
  }
  EXPECT_EQ(count("select count(*) from pragma_function_list where name like 'ora_%' or name = 'decode'"), 0);
  EXPECT_EQ(count("select upper('abc') = 'ABC'"), 1) << "SQLite's own UPPER applies again";
  // sqlite3_close gives SQLITE_BUSY while prepared statements are left, so SQLITE_OK shows that
  // the session finalized its own.
  EXPECT_EQ(sqlite3_close(db), SQLITE_OK);
}

}  // namespace
