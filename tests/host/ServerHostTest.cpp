#include "support/PrivateServer.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>

namespace {

QString runProgram(const QString& program, const QStringList& args, int& exitCode) {
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, args);
  process.waitForFinished(120000);
  exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  return QString::fromUtf8(process.readAll());
}

// The plain C host over a server session: demo data written by the tool, the module driven through
// its exports with the host's PGconn.
TEST(ServerHost, DrivesTheExportsOverAServerSession) {
  test::PrivateServer& server = test::PrivateServer::shared();
  const QString erp = QString::fromStdString(server.createDatabase("host_erp"));
  const QString other = QString::fromStdString(server.url("postgres"));
  int code = -1;
  const QString made = runProgram(QStringLiteral(DM_TOOL), {"demo-db", "--out", erp, "--items", "200"}, code);
  ASSERT_EQ(code, 0) << made.toStdString();
  const QString checks = runProgram(QStringLiteral(DM_SERVER_HOST_TEST), {erp, other}, code);
  EXPECT_EQ(code, 0) << checks.toStdString();
}

// The host closes its connection before LibExit, on either kind of database: the module's next call
// is refused without a read of the freed connection, which valgrind would report.
TEST(ServerHost, ACallAfterTheHostClosedItsConnectionReadsNoFreedMemory) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "AddressSanitizer watches these reads in this build (host_exports_c and this test's host)";
#endif
  const QString valgrind = QStandardPaths::findExecutable(QStringLiteral("valgrind"));
  if (valgrind.isEmpty()) GTEST_SKIP() << "valgrind is not installed";
  test::PrivateServer& server = test::PrivateServer::shared();
  const QString erp = QString::fromStdString(server.createDatabase("host_fechada"));
  int code = -1;
  const QString made = runProgram(QStringLiteral(DM_TOOL), {"demo-db", "--out", erp, "--items", "20"}, code);
  ASSERT_EQ(code, 0) << made.toStdString();
  const QString other = QString::fromStdString(server.url("postgres"));
  const QStringList hosts[] = {
      {QStringLiteral(DM_EMBEDDED_HOST_TEST), "host-closes-first"},
      {QStringLiteral(DM_SERVER_HOST_TEST), erp, other, "host-closes-first"},
  };
  for (const QStringList& host : hosts) {
    const QString said = runProgram(valgrind, QStringList{"--error-exitcode=99", "-q"} + host, code);
    EXPECT_EQ(code, 0) << host.first().toStdString() << "\n" << said.toStdString();
  }
}

}  // namespace
