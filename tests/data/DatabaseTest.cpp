#include "FakeDriver.h"

#include "data/Database.h"
#include "data/DatabaseError.h"
#include "data/Query.h"

#include <gtest/gtest.h>

namespace {

class DatabaseTest : public ::testing::Test {
 protected:
  std::shared_ptr<test::FakeDriverLog> log = std::make_shared<test::FakeDriverLog>();
  data::Database database{"Data_Base", std::make_shared<test::FakeDriver>(log)};
  int afterConnectRuns = 0;
  void SetUp() override {
    database.afterConnect = [this](data::Database&) { ++afterConnectRuns; };
  }
};

TEST_F(DatabaseTest, OwnConnectionRunsAfterConnectOnce) {
  database.setParams({"SERVER NAME=erp.db", "DEFAULT COMPANY=3"});
  data::Query query;
  query.sql() << "select 1 from dual";
  query.execSql();
  query.execSql();
  EXPECT_EQ(log->opened, 1);
  EXPECT_EQ(afterConnectRuns, 1);
  EXPECT_EQ(log->lastParams, QStringList({"SERVER NAME=erp.db", "DEFAULT COMPANY=3"}));
  EXPECT_EQ(database.param("default company"), "3");
  EXPECT_EQ(database.param("LANGUAGE"), "");
}

TEST_F(DatabaseTest, AttachedHandleSkipsAfterConnectAndLocksParams) {
  database.setHandle(42);
  data::Query query;
  query.sql() << "select 1 from dual";
  query.execSql();
  EXPECT_EQ(log->attached, 1);
  EXPECT_EQ(log->lastHandle, 42);
  EXPECT_EQ(afterConnectRuns, 0);
  EXPECT_THROW(database.setParams({"LANGUAGE=2"}), data::DatabaseError);
  database.setHandle(0);
  database.setParams({"LANGUAGE=2"});
  database.setHandle(42);
  query.execSql();
  EXPECT_EQ(log->attached, 2);  // re-attached after the release
  EXPECT_EQ(database.params(), QStringList({"LANGUAGE=2"}));
}

TEST_F(DatabaseTest, AliasMatchesWithoutCase) {
  EXPECT_EQ(data::Database::find("DATA_BASE"), &database);
  EXPECT_EQ(data::Database::find("data_base"), &database);
  EXPECT_EQ(data::Database::find("other"), nullptr);
}

}  // namespace
