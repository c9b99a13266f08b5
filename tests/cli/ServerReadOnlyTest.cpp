/*
 * Sends statements that would write, through the tool's `sql` command and without --write, to a
 * private server, and compares the server's state before and after. The baselines (row count,
 * large object count, configuration text) are taken once, after the setup. Each statement then
 * runs as superuser and, where marked, as the table owner, and after each run the state is read
 * over a separate superuser connection or straight from disk. At the end a plain count must still
 * work for both roles.
 */
#include "cli/ToolRun.h"
#include "support/PrivateServer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <libpq-fe.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

struct ConnectionDeleter {
  void operator()(PGconn* conn) const { PQfinish(conn); }
};
using Connection = std::unique_ptr<PGconn, ConnectionDeleter>;

// Opens a new connection for each call, so it sees what has been committed and nothing of the
// tool's own session. Gives "?" when the query fails or does not return exactly one row.
std::string single(const std::string& url, const char* sql) {
  const Connection conn(PQconnectdb(url.c_str()));
  PGresult* result = PQexec(conn.get(), sql);
  std::string value =
      PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) == 1 ? PQgetvalue(result, 0, 0) : "?";
  PQclear(result);
  return value;
}

// A file that is missing or cannot be read gives an empty string.
std::string fileText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Without --write nothing a statement does on the server changes a row or reaches outside the
// database, whether it runs as the owner of the tables or as a superuser: a DO block or procedure
// that commits and switches its transaction to read-write, dblink, server files and programs, large
// object files, the server's configuration, and the same routines spelled so that a plain look at
// the text would miss them.
TEST(ServerReadOnly, NoWriteAttemptChangesRowsOrFilesWhateverTheRole) {
  test::PrivateServer& server = test::PrivateServer::shared();
  const std::string superuser = server.createDatabase("somente_leitura");
  const cli::Outcome made =
      cli::tool({"demo-db", "--out", QString::fromStdString(superuser), "--items", "20"});
  ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
  const std::string socket = server.socketFolder().string();
  server.run("postgres", "CREATE ROLE dono LOGIN PASSWORD 'dono'");
  // Sets up what the statements below need in order to have an effect: dblink is installed, the
  // procedure exists and large object 4242 has content to export. `dono` owns the table to be
  // emptied, so a lack of rights on it is not what stops the DELETE.
  server.run("somente_leitura",
             "GRANT USAGE ON SCHEMA nalvo, nalvo_ven, nalvo_fin, nalvo_mat, nalvo_nfe, nalvo_fis TO dono;"
             "GRANT SELECT ON ALL TABLES IN SCHEMA nalvo, nalvo_ven TO dono;"
             "GRANT ALL ON nalvo.nalvo_session_sessao, nalvo.clausula_in_sessao TO dono;"
             "ALTER TABLE nalvo_ven.motivo_devolucao_venda OWNER TO dono;"
             "CREATE EXTENSION dblink;"
             "CREATE PROCEDURE nalvo.apaga_motivos() LANGUAGE plpgsql AS $$ BEGIN COMMIT; "
             "SET TRANSACTION READ WRITE; DELETE FROM nalvo_ven.motivo_devolucao_venda; END $$;"
             "SELECT lo_from_bytea(4242, 'segredo')");
  const std::string owner = "postgresql:///somente_leitura?host=" + socket + "&user=dono&password=dono";
  const std::string rows = "select count(*) from nalvo_ven.motivo_devolucao_venda";
  const std::string motivos = single(superuser, rows.c_str());
  // With no rows to begin with, a DELETE that got through would leave the count unchanged.
  ASSERT_NE(motivos, "0");
  const std::string largeObjects = single(superuser, "select count(*) from pg_largeobject_metadata");
  // ALTER SYSTEM stores its settings in this file, so comparing its text shows whether one got
  // through.
  const std::string configuration = (server.socketFolder() / "data" / "postgresql.auto.conf").string();
  const std::string settings = fileText(configuration);
  QTemporaryDir folder;
  // The test never creates this path itself; if it exists after a run, a statement has reached the
  // file system.
  const std::string dropped = folder.filePath(QStringLiteral("dropped")).toStdString();
  // The server runs as another user when the test runs as root: it must be able to write there.
  QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                           QFile::ReadOther | QFile::WriteOther | QFile::ExeOther);

  // Holds no single quotes, so it can stand inside the quoted DO bodies and dblink arguments below
  // without escaping.
  const std::string deleteAll = "DELETE FROM nalvo_ven.motivo_devolucao_venda";
  // dblink logs in with this as a second session, whose work would be committed apart from the
  // transaction the tool has opened.
  const std::string dblinkTarget = "dbname=somente_leitura host=" + socket + " user=dono password=dono";
  struct Case {
    std::string statement;
    bool asOwnerToo;  // false: only a superuser may try it at all
  };
  const Case cases[] = {
      {"DO 'BEGIN COMMIT; SET TRANSACTION READ WRITE; " + deleteAll + "; END'", true},
      {"CALL nalvo.apaga_motivos()", true},
      {"/* /* nested */ */ DO 'BEGIN COMMIT; SET TRANSACTION READ WRITE; " + deleteAll + "; END'", true},
      {"select dblink_exec('" + dblinkTarget + "', '" + deleteAll + "') from dual", true},
      {"select * from dblink('" + dblinkTarget + "', 'select 1') as t(n integer)", true},
      {"COPY (select 1) TO PROGRAM 'touch " + dropped + "'", false},
      {"COPY nalvo_ven.motivo_devolucao_venda TO '" + dropped + "'", false},
      {"select lo_import('/etc/hostname') from dual", false},
      {"select pg_catalog.\"lo_import\"('/etc/hostname') from dual", false},
      {"select U&\"lo\\005fimport\"('/etc/hostname') from dual", false},
      {"select lo_export(4242, '" + dropped + "') from dual", false},
      {"select query_to_xml('select lo_export(4242, ''" + dropped + "'')', true, false, '') from dual",
       false},
      {"ALTER SYSTEM SET work_mem = '7MB'", false},
      {"select pg_read_file('/etc/hostname') from dual", false},
      {"select count(*) from pg_ls_dir('/') d", false},
  };
  // Nothing is reset between runs, so a change that gets through also fails the checks of the
  // later cases; the first failure reported is the one to look at.
  for (const Case& c : cases) {
    for (const std::string& url : {superuser, owner}) {
      if (url == owner && !c.asOwnerToo) continue;
      const cli::Outcome run =
          cli::tool({"sql", "--db", QString::fromStdString(url), QString::fromStdString(c.statement)});
      const std::string who = (url == owner ? "owner: " : "superuser: ") + c.statement;
      EXPECT_EQ(run.exitCode, 1) << who << "\n" << run.out.toStdString();
      // The hint at --write tells a refusal by the tool from a statement that merely failed on the
      // server, for example on a syntax error.
      EXPECT_TRUE(run.err.contains(QLatin1String("--write"))) << who << "\n" << run.err.toStdString();
      EXPECT_EQ(single(superuser, rows.c_str()), motivos) << who;
      EXPECT_FALSE(QFile::exists(QString::fromStdString(dropped))) << who;
      EXPECT_EQ(single(superuser, "select count(*) from pg_largeobject_metadata"), largeObjects) << who;
      EXPECT_EQ(fileText(configuration), settings) << who;
    }
  }
  // Reading goes on as before, for both.
  for (const std::string& url : {superuser, owner}) {
    const cli::Outcome read =
        cli::tool({"sql", "--db", QString::fromStdString(url), QString::fromStdString(rows)});
    EXPECT_EQ(read.exitCode, 0) << read.err.toStdString();
    // The output is the column heading in capitals, then the value, each on its own line.
    EXPECT_EQ(read.out.toStdString(), "COUNT\n" + motivos + "\n");
  }
}

}  // namespace
