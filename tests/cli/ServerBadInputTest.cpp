/*
 * Drives the command line tool's `sql` and `render` commands against a private PostgreSQL server
 * and checks how the runs fail. Each table row pairs an argument list with a fragment that the
 * error text must contain, and the loop passes the rows one by one to cli::tool, which hands back
 * the exit code and both output streams. The database and the login role have to exist before the
 * first row runs.
 */
#include "cli/ToolRun.h"
#include "support/PrivateServer.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <string>

namespace {

// What the tool says when the server is not there or not an ERP server: a message naming the
// cause on stderr, exit code 1, no output file written, and never the password.
TEST(ServerBadInput, ClearMessagesAndExitCodeOne) {
  test::PrivateServer& server = test::PrivateServer::shared();
  const std::string socket = server.socketFolder().string();
  server.createDatabase("sem_erp");
  server.run("postgres", "CREATE ROLE caixa LOGIN PASSWORD 'certa'");
  QTemporaryDir folder;
  const QString pdf = folder.filePath(QStringLiteral("out.pdf"));
  struct Case {
    QStringList args;
    const char* says;
  };
  // libpq takes a host that starts with a slash as a socket directory. The added `/nowhere` leaves
  // no socket to find, so the connection fails before the database name matters.
  const QString unreachable = QString::fromStdString("postgresql:///erp?host=" + socket + "/nowhere");
  const QString withoutErp =
      QString::fromStdString("postgresql:///sem_erp?host=" + socket + "&user=postgres");
  const QString wrongPassword =
      QString::fromStdString("postgresql:///sem_erp?host=" + socket + "&user=caixa&password=errada");
  const Case cases[] = {
      {{"sql", "--db", unreachable, "select 1 from dual"}, "Cannot connect to the database server"},
      {{"render", "--db", unreachable, "--report", "novo", "--type", "sintetico", "--out", pdf},
       "Cannot connect to the database server"},
      {{"sql", "--db", withoutErp, "select 1 from dual"}, "no ERP schema (NALVO)"},
      {{"render", "--db", withoutErp, "--report", "faturamento", "--type", "resumo", "--out", pdf},
       "no ERP schema (NALVO)"},
      {{"sql", "--db", wrongPassword, "select 1 from dual"}, "password authentication failed"},
  };
  for (const Case& c : cases) {
    const cli::Outcome run = cli::tool(c.args);
    EXPECT_EQ(run.exitCode, 1) << c.args.join(' ').toStdString();
    EXPECT_TRUE(run.err.contains(QLatin1String(c.says))) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(QLatin1String("errada"))) << run.err.toStdString();
  }
  // Both render cases name this same path, so one check after the loop covers them.
  EXPECT_FALSE(QFile::exists(pdf));
}

}  // namespace
