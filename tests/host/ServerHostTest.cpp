#include "support/PrivateServer.h"

#include <gtest/gtest.h>

#include <QProcess>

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

}  // namespace
