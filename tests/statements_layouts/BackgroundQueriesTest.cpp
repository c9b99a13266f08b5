// Visualiza's queries run off the user-interface thread: the window answers while they run, Cancela
// stops them at once, the next Visualiza works, and the connection is never used by two threads at
// a time. The queries are held by a lock another connection keeps on the database file.
#include "SalesTestDatabase.h"
#include "SalesWindow.h"
#include "data/Database.h"
#include "data/DatabaseError.h"
#include "data/Query.h"
#include "data/sqlite/SqliteDriver.h"
#include "forms/Guarded.h"
#include "support/ScriptedInteraction.h"
#include "support/WrappedSessions.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// What the sessions saw: statements from two threads at once, and statements off and on the test's
// (the window's) thread.
struct Watch {
  std::thread::id userInterface = std::this_thread::get_id();
  std::atomic<int> running = 0;
  std::atomic<bool> twoAtOnce = false;
  std::atomic<int> offThread = 0;
  std::atomic<int> onThread = 0;
  std::atomic<bool> waitingOffThread = false;
};

class WatchedSession final : public test::ForwardingSession {
 public:
  WatchedSession(std::unique_ptr<data::Session> inner, std::shared_ptr<Watch> watch)
      : ForwardingSession(std::move(inner)), watch_(std::move(watch)) {}
  data::ResultSet execute(const QString& sql, const data::Parameters& params) override {
    if (watch_->running++ > 0) watch_->twoAtOnce = true;
    const bool off = std::this_thread::get_id() != watch_->userInterface;
    if (off) {
      ++watch_->offThread;
      watch_->waitingOffThread = true;
    } else {
      ++watch_->onThread;
    }
    const struct Done {
      Watch& watch;
      ~Done() {
        --watch.running;
        watch.waitingOffThread = false;
      }
    } done{*watch_};
    return ForwardingSession::execute(sql, params);
  }

 private:
  std::shared_ptr<Watch> watch_;
};

// Another connection's exclusive transaction on the database file: no statement can read it.
class Lock {
 public:
  explicit Lock(const QString& file) {
    sqlite3_open(file.toUtf8().constData(), &db_);
    if (sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK)
      throw std::runtime_error(sqlite3_errmsg(db_));
  }
  ~Lock() { release(); }
  void release() {
    if (db_ == nullptr) return;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
  }
  bool held() const { return db_ != nullptr; }

 private:
  sqlite3* db_ = nullptr;
};

// The sales window on the module's own connection to the test database (its wait for a lock is the
// module's to stop), every statement watched.
class BackgroundQueries : public ::testing::Test {
 protected:
  void SetUp() override {
    forms::setErrorHandler([this](const std::exception& error) { errors.push_back(error.what()); });
    data::Database* database = data::Database::find(QStringLiteral("Data_Base"));
    database->setDriver(std::make_shared<test::WrappingDriver>(
        std::make_shared<data::sqlite::SqliteDriver>(),
        [watch = watch](std::unique_ptr<data::Session> session) -> std::unique_ptr<data::Session> {
          return std::make_unique<WatchedSession>(std::move(session), watch);
        }));
    database->setHandle(0);
    database->setParams(
        {QStringLiteral("SERVER NAME=") + file, QStringLiteral("ERP EXTENSION=" DM_ERP_EXTENSION)});
    data::Query opening;  // the connection is open before the lock: opening it waits as SQLite does
    opening.sql() << QStringLiteral("select 1 from dual");
    opening.open();
    fillSalesWindow(window, salestest::day(2026, 3, 1), salestest::day(2026, 3, 31));
    window.setPdfOutput(pdf);
  }
  void TearDown() override { forms::setErrorHandler({}); }

  // Clicks Visualiza and, once one of its statements has been held for a second, the window's events
  // running meanwhile, runs `held` (once). Returns when the command has ended.
  void visualizaHeld(const std::function<void()>& held) {
    bool done = false;
    QTimer script;
    script.setInterval(10);
    QObject::connect(&script, &QTimer::timeout, [&] {
      if (done || !watch->waitingOffThread || !window.L_Status->text().endsWith(QStringLiteral(": 1 s")))
        return;
      done = true;
      held();
    });
    script.start();
    watch->onThread = 0;
    window.B_Visualiza->click();
    ASSERT_TRUE(done) << "the window's events stood still while the queries ran";
    EXPECT_EQ(watch->onThread, 0) << "statements of Visualiza on the window's thread";
  }

  test::ScriptedInteraction seam;
  std::vector<std::string> errors;
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("visualiza.pdf"));
  salestest::SalesTestDatabase db{{QStringLiteral("agrupar_data")}};
  const QString file = QString::fromUtf8(sqlite3_db_filename(db.handle(), "main"));
  const std::shared_ptr<Watch> watch = std::make_shared<Watch>();
  TF_RDemonstrativoResultadoVendaNovo window;
};

TEST_F(BackgroundQueries, TheWindowAnswersWhileTheQueriesRunAndCancelaStopsThem) {
  Lock lock(file);
  struct Seen {
    bool hourglass = false;
    bool cancelShown = false;
    bool fieldsOff = false;
    QString status;
    bool uiStatementRefused = false;
  } seen;
  QElapsedTimer sinceCancel;
  visualizaHeld([&] {
    seen = {test::hourglassShown(), window.B_Cancela->isVisible(), !window.clientArea()->isEnabled(),
            window.L_Status->text(), false};
    window.B_Visualiza->click();  // the command guard keeps a second one out
    data::Query query;            // a statement of this thread, as a field's leave check would run
    query.sql() << QStringLiteral("select 1 from dual");
    try {
      query.open();
    } catch (const data::DatabaseError&) {
      seen.uiStatementRefused = true;
    }
    sinceCancel.start();
    window.B_Cancela->click();
  });
  const qint64 stoppedAfter = sinceCancel.isValid() ? sinceCancel.elapsed() : -1;
  EXPECT_TRUE(seen.hourglass);
  EXPECT_TRUE(seen.cancelShown);
  EXPECT_TRUE(seen.fieldsOff);
  EXPECT_EQ(seen.status, "Executando as consultas: 1 s");
  EXPECT_TRUE(seen.uiStatementRefused);
  // Interrupted while the lock is still held; SQLite's own wait for it would last 5 s.
  EXPECT_TRUE(lock.held());
  EXPECT_GE(stoppedAfter, 0);
  EXPECT_LT(stoppedAfter, 1000);
  EXPECT_EQ(window.L_Status->text(), "Consulta cancelada");
  EXPECT_FALSE(window.B_Cancela->isVisible());
  EXPECT_TRUE(window.clientArea()->isEnabled());
  EXPECT_FALSE(QFileInfo::exists(pdf));
  EXPECT_TRUE(seam.messages.empty());
  EXPECT_TRUE(errors.empty()) << errors.front();

  lock.release();
  watch->onThread = 0;
  window.B_Visualiza->click();
  EXPECT_EQ(watch->onThread, 0) << "statements of Visualiza on the window's thread";
  EXPECT_TRUE(QFileInfo(pdf).size() > 0) << "the next Visualiza prints";
  EXPECT_FALSE(window.L_Status->isVisible());
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_GT(watch->offThread.load(), 0);
  EXPECT_FALSE(watch->twoAtOnce) << "two threads ran statements on the connection at once";
}

// The close box while the queries run stops them first; the window closes once they have stopped.
TEST_F(BackgroundQueries, ClosingTheWindowStopsTheQueriesFirst) {
  Lock lock(file);
  bool openWhileStopping = false;
  visualizaHeld([&] {
    window.close();
    openWhileStopping = window.isVisible();
  });
  EXPECT_TRUE(openWhileStopping);
  EXPECT_TRUE(lock.held());
  QApplication::processEvents();
  EXPECT_FALSE(window.isVisible());
  EXPECT_FALSE(QFileInfo::exists(pdf));
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_FALSE(watch->twoAtOnce);
}

}  // namespace
