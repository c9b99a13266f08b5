/*
 * Checks the translator's PostgreSQL output in two ways: as text, by comparing the statements and
 * bind names it returns, and by effect, by running Oracle queries through a server session and
 * comparing the values. The text tests share one helper and need no database. The last test sends
 * its queries to an in-memory SQLite session as well and holds both backends to the same expected
 * answer, apart from values that exist only on the server.
 */
#include "data_postgres/ErpServerDb.h"

#include "data/DatabaseError.h"
#include "data/sqlite/OracleTranslator.h"
#include "data/sqlite/SqliteDriver.h"

#include <gtest/gtest.h>

#include <QDate>

#include <sqlite3.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

using data::Variant;
using data::sqlite::OracleTranslator;
using data::sqlite::Target;

namespace {

// The lookup is case-sensitive and the set holds upper-case names without a schema, so a name
// passed in any other form counts as no relation.
data::sqlite::Translation translate(const std::string& sql) {
  static const std::set<std::string> relations = {"CLAUSULA_IN", "EMPRESA", "V_RELACAO_FATURAMENTO"};
  return OracleTranslator([](const std::string& name) { return relations.count(name) > 0; }, Target::Postgres)
      .translate(sql);
}

// The expected side is a list because one Oracle text can give several statements, as a BEGIN
// block does.
struct Case {
  const char* oracle;
  std::vector<std::string> postgres;
};

// What orafce already gives (TRUNC, TO_CHAR, DUAL, +, -) passes as written.
TEST(ServerTranslation, RewritesOnlyWhatOrafceLacks) {
  // PostgreSQL divides integers as integers, so 5/2 would give 2; casting the divisor to NUMERIC
  // gives 2.5. DECODE needs IS NOT DISTINCT FROM because = never matches NULL with NULL. CONCAT
  // skips NULL terms but returns '' when all are NULL, and NULLIF turns that '' into Oracle's
  // NULL.
  const Case cases[] = {
      {"select 5/2 X, trunc(d) from dual", {"select 5/CAST(2 AS NUMERIC) X, trunc(d) from dual"}},
      {"select a - b + -c, nvl(x, 0) from t", {"select a - b + -c, COALESCE(x, 0) from t"}},
      {"select decode(a, 1, b, null, c + 1, d) from t",
       {"select CASE WHEN (a) IS NOT DISTINCT FROM (1) THEN b WHEN (a) IS NOT DISTINCT FROM (null) THEN c + "
        "1 "
        "ELSE d END from t"}},
      {"select round(avg(x)), round(y / 2, 3) from t",
       {"select round(CAST(avg(x) AS NUMERIC)), round(CAST(y / CAST(2 AS NUMERIC) AS NUMERIC),3) from t"}},
      {"select a || b || 'c' from t", {"select NULLIF(CONCAT(a, b, 'c'), '') from t"}},
      {"SELECT SYSDATE \"Data\", USER FROM DUAL",
       {"SELECT ORACLE.SYSDATE() \"Data\", UPPER(CURRENT_USER) FROM DUAL"}},
      {"select NALVO.PKG_NALVO.Get_Empresa EMPRESA from dual",
       {"select NALVO.PKG_NALVO_GET_EMPRESA() EMPRESA from dual"}},
      {"select nalvo_fin.valor_indice(2, d), Nalvo.Set_Nls_Parameters from nalvo_ven.v_relacao_faturamento",
       {"select nalvo_fin.valor_indice(2, d), Nalvo.Set_Nls_Parameters() from "
        "nalvo_ven.v_relacao_faturamento"}},
      {"select a from t minus select a from u", {"select a from t EXCEPT select a from u"}},
      {"DELETE NALVO.CLAUSULA_IN WHERE CHAVE = :Chave", {"DELETE FROM NALVO.CLAUSULA_IN WHERE CHAVE = $1"}},
  };
  for (const Case& c : cases) EXPECT_EQ(translate(c.oracle).statements, c.postgres) << c.oracle;
}

// One number per name, however often and in whatever case it is written; each statement of a
// block numbers its own.
TEST(ServerTranslation, NumbersTheBindNamesPerStatement) {
  // Numbers follow first appearance: :a takes $1, :B takes $2, :A reuses $1, and :1 takes $3
  // because its digit is only a name, not a position.
  const data::sqlite::Translation single = translate("select :a, :B, :A, :1 from dual");
  EXPECT_EQ(single.statements, std::vector<std::string>{"select $1, $2, $1, $3 from dual"});
  EXPECT_EQ(single.bindNames, (std::vector<std::vector<std::string>>{{"A", "B", "1"}}));

  const data::sqlite::Translation block = translate(
      "BEGIN NALVO.PKG_NALVO.SET_EMPRESA(:empresa); DELETE NALVO.CLAUSULA_IN WHERE CHAVE = :c; END;");
  EXPECT_TRUE(block.block);
  EXPECT_EQ(block.statements, (std::vector<std::string>{"SELECT NALVO.PKG_NALVO_SET_EMPRESA($1)",
                                                        "DELETE FROM NALVO.CLAUSULA_IN WHERE CHAVE = $1"}));
  // Entry i holds the names for statement i, in $ order, so a caller can bind each statement from
  // its own list.
  EXPECT_EQ(block.bindNames, (std::vector<std::vector<std::string>>{{"EMPRESA"}, {"C"}}));
}

// The translated text gives Oracle's answers on the server.
TEST(ServerTranslation, GivesOraclesResultsOnTheServer) {
  const auto session = test::openServerSession();
  // The date 46357.75 is 01/12/2026 at 18:00, counted in days from 30/12/1899: truncating leaves
  // 46357, adding 0.5 gives noon, and subtracting the truncated day leaves 0.75.
  const data::ResultSet rs = session->execute(
      QStringLiteral(
          "select 5/2 half, 'a' || null || 'b' joined, null || null nothing, "
          "trunc(:d) + 0.5 noon, :d - trunc(:d) fraction, user who, "
          "to_char(:d, 'dd/mm/yyyy') dia, to_char(5, '09') mask, "
          "round(cast(44.5 as double precision)) rounded, decode(:n, 1, 10, 2, 20, 3, 30, 4, 40, 0) decoded "
          "from dual"),
      {{"d", Variant::date(46357.75)}, {"n", Variant::real(4)}});
  // A fatal check, because the lines below index row 0.
  ASSERT_EQ(rs.rows.size(), 1u);
  EXPECT_EQ(rs.rows[0][0], Variant::real(2.5));
  EXPECT_EQ(rs.rows[0][1], Variant::text("ab"));
  EXPECT_TRUE(rs.rows[0][2].isNull());
  EXPECT_EQ(rs.rows[0][3], Variant::date(46357.5));
  EXPECT_EQ(rs.rows[0][4], Variant::real(0.75));
  // USER becomes UPPER(CURRENT_USER), so this holds only while the test session runs as the role
  // postgres.
  EXPECT_EQ(rs.rows[0][5], Variant::text("POSTGRES"));
  EXPECT_EQ(rs.rows[0][6], Variant::text("01/12/2026"));
  EXPECT_EQ(rs.rows[0][7], Variant::text(" 05"));
  // PostgreSQL rounds a double precision 44.5 to the even 44; the translator's cast to NUMERIC
  // makes it 45.
  EXPECT_EQ(rs.rows[0][8], Variant::int32(45)) << "half away from zero, as Oracle rounds";
  EXPECT_EQ(rs.rows[0][9], Variant::int32(40)) << "more pairs than orafce's DECODE takes";
  EXPECT_TRUE(session->execute(QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL"), {}).rows[0][0].isDate());
}

// A chain of || terms of a length.
std::string chain(int terms, const char* term) {
  std::string text = term;
  // Starts at 1 because the text already holds the first term; chain(3, "'a'") gives 'a' || 'a' ||
  // 'a'.
  for (int t = 1; t < terms; ++t) text += std::string(" || ") + term;
  return text;
}

// Dates and long || chains give the embedded database's answers on the server: a date outside
// Oracle's years -4712 to 9999 fails with ORA-01841 (the server reaches further, and to +-infinity),
// a date before Christ keeps its era, and a chain of any length runs.
TEST(ServerTranslation, FarDatesAndLongChainsGiveTheEmbeddedDatabasesAnswers) {
  sqlite3* memory = nullptr;
  ASSERT_EQ(sqlite3_open(":memory:", &memory), SQLITE_OK);
  const auto embedded = data::sqlite::SqliteDriver().attach(reinterpret_cast<intptr_t>(memory));
  const auto server = test::openServerSession();
  const QDate dayZero(1899, 12, 30);
  struct Row {
    std::string select;
    // An empty optional is not the same as a Variant holding NULL: the chain of nulls must succeed
    // and return NULL.
    std::optional<Variant> value;  // none: fails with ORA-01841
    bool serverOnly = false;       // the embedded database has no such value
  };
  // Going back 1721200 days from year 1 is about 4712.5 years and lands in 4713 BC, just outside
  // the range, while 30000 days lands in November of 83 BC, which QDate writes as year -83. A
  // chain of 101 terms is one more than the 100 arguments PostgreSQL takes in a call by default,
  // and 250 also passes SQLite's 127.
  const Row rows[] = {
      {"trunc(to_date('31/12/9999', 'dd/mm/yyyy') + 1, 'MM')", std::nullopt},
      {"trunc(to_date('01/01/0001', 'dd/mm/yyyy') - 1721200, 'YYYY')", std::nullopt},
      {"trunc(to_date('01/01/0001', 'dd/mm/yyyy') - 30000, 'MM')",
       Variant::date(static_cast<double>(dayZero.daysTo(QDate(-83, 11, 1))))},
      {"cast('infinity' as date)", std::nullopt, true},
      {"cast('-infinity' as date)", std::nullopt, true},
      {"cast('10000-01-01' as timestamp)", std::nullopt, true},
      {chain(101, "'a'"), Variant::text(QString(101, QLatin1Char('a')))},
      {chain(250, "'a'") + " || null", Variant::text(QString(250, QLatin1Char('a')))},
      {chain(150, "null"), Variant::null()},
  };
  for (const Row& c : rows) {
    const QString sql = QString::fromStdString("select " + c.select + " v from dual");
    for (data::Session* session : {embedded.get(), server.get()}) {
      if (c.serverOnly && session == embedded.get()) continue;
      const char* backend = session == embedded.get() ? "embedded: " : "server: ";
      try {
        const data::ResultSet rs = session->execute(sql, {});
        ASSERT_EQ(rs.rows.size(), 1u) << backend << c.select;
        // A row that should have failed but returned a value is caught here, since its empty
        // optional makes the condition false.
        EXPECT_TRUE(c.value && rs.rows[0][0] == *c.value)
            << backend << c.select << " gives " << rs.rows[0][0].toString().toStdString();
      } catch (const data::DatabaseError& error) {
        EXPECT_FALSE(c.value) << backend << c.select << ": " << error.what();
        EXPECT_NE(std::string(error.what()).find("ORA-01841"), std::string::npos) << backend << error.what();
      }
    }
  }
  sqlite3_close(memory);
}

}  // namespace
