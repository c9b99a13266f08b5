/*
 * Exercises the database object and its queries on a fake driver, with no server involved. The
 * queries are created without naming a database, yet their statements reach the fixture's driver,
 * whose shared log then shows how often a connection was opened or attached and which statements
 * got through. The tests cover both ways to a connection (own parameters or a handle from
 * outside), the lookup by alias, leases between threads, interruption and closing.
 */
#include "FakeDriver.h"

#include "data/Database.h"
#include "data/DatabaseError.h"
#include "data/Query.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <thread>
#include <vector>

namespace {

class DatabaseTest : public ::testing::Test {
 protected:
  // Declared before `database` because members are initialised in order and the driver below is
  // built with this log.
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
  // The first statement opens the connection and the second one reuses it, so the hook runs once
  // as well.
  EXPECT_EQ(log->opened, 1);
  EXPECT_EQ(afterConnectRuns, 1);
  EXPECT_EQ(log->lastParams, QStringList({"SERVER NAME=erp.db", "DEFAULT COMPANY=3"}));
  // Names are matched without regard to case, and an unknown name gives an empty string.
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
  // Parameters are refused while a handle is set; setting the handle to 0 releases it and allows
  // them again.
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

// While another thread holds the connection, a statement here (or closing it) fails before it
// reaches the session; once the lease is given back the connection works here again.
TEST_F(DatabaseTest, ALeaseKeepsOtherThreadsOffTheConnection) {
  database.setHandle(42);
  data::Query query;
  query.sql() << "select 1 from dual";
  std::promise<void> leased;
  std::promise<void> giveBack;
  std::thread worker([&] {
    const data::Database::Lease lease(database);
    data::Query own;
    own.sql() << "select 2 from dual";
    own.execSql();
    leased.set_value();
    giveBack.get_future().wait();
    // Run after the main thread's attempts, so the refusals there have not disturbed the lease.
    own.execSql();  // between its statements too
  });
  // Waits until the worker holds the lease and has run its first statement; without this the
  // attempts below could come before the lease.
  leased.get_future().wait();
  // EXPECT rather than ASSERT: an early return would destroy a thread that has not been joined,
  // which ends the whole process.
  EXPECT_THROW(query.execSql(), data::DatabaseError);
  EXPECT_THROW(database.close(), data::DatabaseError);
  giveBack.set_value();
  worker.join();
  query.execSql();
  // Two statements from the worker and the last one from here. The refused one was never recorded,
  // so index 2 is this thread's.
  ASSERT_EQ(log->calls.size(), 3u);
  EXPECT_EQ(log->calls[2].sql, "select 1 from dual");
}

// An interruption reaches the session only under a lease, fails the lease's later statements too,
// and ends with the lease.
TEST_F(DatabaseTest, InterruptStopsTheLeasesStatementsUntilItEnds) {
  database.setHandle(42);
  data::Query query;
  query.sql() << "select 1 from dual";
  query.execSql();
  database.interrupt();
  EXPECT_EQ(log->interrupts, 0);
  query.execSql();
  {
    const data::Database::Lease lease(database);
    database.interrupt();
    EXPECT_EQ(log->interrupts, 1);
    EXPECT_THROW(query.execSql(), data::DatabaseError);
  }
  query.execSql();
  // One statement before the interruption without a lease, one after it and one after the lease.
  // The one refused under the lease never reached the session.
  EXPECT_EQ(log->calls.size(), 3u);
}

TEST_F(DatabaseTest, ClosingTheConnectionClosesEveryOpenQuery) {
  database.setHandle(42);
  std::vector<std::unique_ptr<data::Query>> queries;
  for (int i = 0; i < 3; ++i) {
    queries.push_back(std::make_unique<data::Query>());
    queries.back()->sql() << "select 1 from dual";
    queries.back()->open();
  }
  database.close();
  // The query objects outlive the connection; they are merely no longer active.
  for (const auto& query : queries) EXPECT_FALSE(query->active());
}

}  // namespace
