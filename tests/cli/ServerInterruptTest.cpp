/*
 * Interrupts a running report with a real signal and checks both how the tool ends and what it
 * leaves on disk. Three parties share one demo database: a holder session keeps a table locked,
 * the tool runs into that lock, and a watcher session sees it waiting. The order matters: lock,
 * start the tool, see it wait, send the signal, wait for the exit, and only then release the lock.
 * The round is repeated with a new folder and a new holder for each signal.
 */
#include "cli/ToolRun.h"
#include "support/PrivateServer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <libpq-fe.h>

#include <csignal>
#include <memory>
#include <string>
#include <utility>

namespace {

struct ConnectionDeleter {
  void operator()(PGconn* conn) const { PQfinish(conn); }
};
using Connection = std::unique_ptr<PGconn, ConnectionDeleter>;

// Gives the first column of a one-row result as text, and "" on an error or any other row count.
// The text is copied before PQclear frees the memory that PQgetvalue points into.
std::string single(PGconn* conn, const char* sql) {
  PGresult* result = PQexec(conn, sql);
  std::string value =
      PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) == 1 ? PQgetvalue(result, 0, 0) : "";
  PQclear(result);
  return value;
}

// A file that cannot be opened reads as empty, which differs from the "earlier" expected below, so
// a deleted output fails the comparison as well.
QByteArray contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Ctrl+C, SIGTERM or SIGHUP while the server works on a statement: the server is told to stop it,
// so the tool ends at once (not when the statement would have ended), says so, and leaves the
// earlier outputs as they were. The statement is held up by a lock another session keeps on the
// invoice items, so it is surely running (waiting) when the signal comes.
TEST(ServerInterrupt, ASignalStopsTheServersStatementAndLeavesTheEarlierOutputs) {
  test::PrivateServer& server = test::PrivateServer::shared();
  const QString url = QString::fromStdString(server.createDatabase("interrompida"));
  const cli::Outcome made = cli::tool({"demo-db", "--out", url, "--items", "2000"});
  ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
  const Connection watcher(PQconnectdb(url.toUtf8().constData()));
  const char* const waiting =
      "SELECT count(*) FROM pg_stat_activity WHERE application_name = 'demonstrativo' AND wait_event_type = "
      "'Lock'";

  for (const auto& [signal, name] : {std::pair{SIGINT, "SIGINT"}, {SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}}) {
    SCOPED_TRACE(name);
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("out.pdf")),
                  csv = folder.filePath(QStringLiteral("out.csv"));
    for (const QString& earlier : {pdf, csv}) {
      QFile file(earlier);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write("earlier");
    }

    const Connection holder(PQconnectdb(url.toUtf8().constData()));
    // ACCESS EXCLUSIVE conflicts even with the lock of a plain SELECT. It lasts until the
    // transaction ends, hence the BEGIN and the ROLLBACK further down.
    PQclear(PQexec(holder.get(), "BEGIN; LOCK TABLE nalvo_nfe.item_nota IN ACCESS EXCLUSIVE MODE"));
    QProcess process;
    process.setProcessEnvironment(cli::headlessEnvironment());
    process.start(
        QStringLiteral(DM_TOOL),
        {"render", "--db", url, "--report", "faturamento", "--type", "sintetico", "--empresa", "1",
         "--almoxarifado", "1", "--de", "01/12/2026", "--ate", "31/12/2026", "--out", pdf, "--rows", csv});
    ASSERT_TRUE(process.waitForStarted());
    bool held = false;
    // Polls for at most 600 x 50 ms = 30 s, and gives up early when the tool has already exited,
    // so that its error text is shown at once.
    for (int i = 0; i < 600 && !held && process.state() == QProcess::Running; ++i) {
      QThread::msleep(50);
      held = single(watcher.get(), waiting) == "1";
    }
    ASSERT_TRUE(held) << QString::fromUtf8(process.readAllStandardError()).toStdString();

    ASSERT_EQ(kill(static_cast<pid_t>(process.processId()), signal), 0);
    const bool ended = process.waitForFinished(20000);
    // Released only after the wait: with the lock gone earlier, the statement could finish by
    // itself and the exit would prove nothing about the signal.
    PQclear(PQexec(holder.get(), "ROLLBACK"));
    if (!ended) process.kill();
    ASSERT_TRUE(ended) << "the statement went on until the lock was released";
    const QString err = QString::fromUtf8(process.readAllStandardError());
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << err.toStdString();
    // The same code for all three signals: 130 is the shell's 128 + 2 for SIGINT, and SIGTERM and
    // SIGHUP do not get their own numbers.
    EXPECT_EQ(process.exitCode(), 130) << err.toStdString();
    EXPECT_TRUE(err.contains("demonstrativo render: interrupted\n")) << err.toStdString();
    EXPECT_TRUE(err.contains("nothing was written; " + pdf + ", " + csv + " left as before"))
        << err.toStdString();
    EXPECT_EQ(contents(pdf), "earlier");
    EXPECT_EQ(contents(csv), "earlier");
    // Only the PDF and the CSV may be there; hidden files are counted so that a dot-named
    // temporary file would show up.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 2)
        << "nothing left beside them";
  }
}

}  // namespace
