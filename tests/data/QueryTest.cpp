/*
 * Exercises data::Query against a fake driver: parameter binding, cursor movement, record filters
 * and closing. The fixture creates a database named Data_Base, and queries reach it by that name
 * in another case or with no name at all. A test puts a function in log->answer to choose the rows
 * a statement returns, and reads log->calls to see the SQL and parameters that arrived. The last
 * test has no fixture, so its alias leads nowhere.
 */
#include "FakeDriver.h"

#include "data/Database.h"
#include "data/DatabaseError.h"
#include "data/Query.h"

#include <gtest/gtest.h>

namespace {

// "Ana" stands in rows 1 and 3, so a filter on it must skip the row between, and the apostrophe in
// "O'Brien" exercises quoting in filter text.
data::ResultSet threeRows() {
  data::ResultSet result;
  result.columns = {"CODIGO", "NOME"};
  result.rows = {{data::Variant::int32(1), data::Variant::text("Ana")},
                 {data::Variant::int32(2), data::Variant::text("O'Brien")},
                 {data::Variant::int32(3), data::Variant::text("Ana")}};
  return result;
}

class QueryTest : public ::testing::Test {
 protected:
  // Declared before database, because members are initialised in that order and the driver is
  // built from this pointer.
  std::shared_ptr<test::FakeDriverLog> log = std::make_shared<test::FakeDriverLog>();
  data::Database database{"Data_Base", std::make_shared<test::FakeDriver>(log)};
};

TEST_F(QueryTest, BindsByNameWithoutCaseAndEmptyTextAsNull) {
  data::Query query("data_base");
  // Each << adds a line of SQL, hence the line break expected before "and c".
  query.sql() << "select * from t where a = :Empresa and b = :empresa" << "and c = :1";
  query.setFloat(":EMPRESA", 5);
  query.setString("empresa", "7");  // same parameter: the last value wins for every occurrence
  query.setString("1", "");
  query.execSql();
  ASSERT_EQ(log->calls.size(), 1u);
  const auto& call = log->calls.front();
  EXPECT_EQ(call.sql, "select * from t where a = :Empresa and b = :empresa\nand c = :1");
  // Three placeholders give two parameters: :Empresa and :empresa are one, listed under its
  // upper-case name.
  ASSERT_EQ(call.params.size(), 2u);
  EXPECT_EQ(call.params[0].first, "EMPRESA");
  EXPECT_EQ(call.params[0].second, data::Variant::text("7"));
  EXPECT_EQ(call.params[1].first, "1");
  EXPECT_TRUE(call.params[1].second.isNull());
}

TEST_F(QueryTest, NavigatesFetchedRows) {
  log->answer = [](const QString&, const data::Parameters&) { return threeRows(); };
  data::Query query;
  query.sql() << "select";
  query.open();
  EXPECT_EQ(query.recordCount(), 3);
  EXPECT_TRUE(query.bof());
  EXPECT_EQ(query.asInteger("codigo"), 1);
  query.next();
  EXPECT_EQ(query.asString("NOME"), "O'Brien");
  query.last();
  EXPECT_EQ(query.asInteger("CODIGO"), 3);
  query.next();
  EXPECT_TRUE(query.eof());
  // Past the end is a position of its own: the first prior() returns to row 3, the second reaches
  // row 2.
  query.prior();
  query.prior();
  EXPECT_EQ(query.asInteger("CODIGO"), 2);
  EXPECT_THROW(query.field("MISSING"), data::DatabaseError);
}

TEST_F(QueryTest, RecordFilterSwitchesOnAndOff) {
  log->answer = [](const QString&, const data::Parameters&) { return threeRows(); };
  data::Query query;
  query.sql() << "select";
  query.open();
  query.setFilter("NOME = 'Ana'");
  query.setFiltered(true);
  EXPECT_EQ(query.recordCount(), 2);
  query.last();
  EXPECT_EQ(query.asInteger("CODIGO"), 3);
  // Changing the text while filtering is on takes effect at once. The doubled quote stands for a
  // single one.
  query.setFilter("NOME = 'O''Brien'");
  EXPECT_EQ(query.recordCount(), 1);
  query.setFilter("CODIGO = '3'");  // another column, by its text
  EXPECT_EQ(query.recordCount(), 1);
  query.setFilter("NOME = 'Nobody'");
  EXPECT_EQ(query.recordCount(), 0);
  EXPECT_TRUE(query.eof());
  query.setFiltered(false);
  EXPECT_EQ(query.recordCount(), 3);

  // Reopened on other rows, the same filter sees the new ones.
  log->answer = [](const QString&, const data::Parameters&) {
    data::ResultSet result = threeRows();
    result.rows = {{data::Variant::int32(1), data::Variant::text("Ana")},
                   {data::Variant::int32(2), data::Variant::text("Ana")},
                   {data::Variant::int32(3), data::Variant::text("Ana")}};
    return result;
  };
  query.close();
  query.open();
  query.setFilter("NOME = 'Ana'");
  query.setFiltered(true);
  EXPECT_EQ(query.recordCount(), 3);
  // The condition may be refused by either call, as both run inside the macro.
  EXPECT_THROW(query.setFilter("NOME like 'A%'"); query.setFiltered(true), data::DatabaseError);
}

TEST_F(QueryTest, ClosingTheConnectionClosesItsQueries) {
  log->answer = [](const QString&, const data::Parameters&) { return threeRows(); };
  data::Query query;
  query.sql() << "select";
  query.open();
  ASSERT_TRUE(query.active());
  // The query is not told directly; it must lose its rows through its database.
  database.close();
  EXPECT_FALSE(query.active());
  EXPECT_EQ(query.recordCount(), 0);
}

TEST(QueryWithoutDatabase, UnknownAliasFails) {
  data::Query query("Nowhere");
  query.sql() << "select 1 from dual";
  EXPECT_THROW(query.open(), data::DatabaseError);
}

}  // namespace
