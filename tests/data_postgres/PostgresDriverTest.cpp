/*
 * Runs the PostgreSQL driver against a real server and checks what its callers see: bound
 * parameters, the kinds of values read, blocks, error messages, rows private to a session, log-in
 * and text encoding. The fixture opens a new session for each test, while the database behind it
 * is made once and shared. Statements in Oracle's style go through Session::execute. Where a
 * failure is expected, failureOf turns it into text, so a test can look for part of the message
 * and then go on with the same session.
 */
#include "data_postgres/ErpServerDb.h"

#include "data/DatabaseError.h"
#include "data/postgres/PostgresDriver.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <libpq-fe.h>

#include <cstdlib>
#include <functional>
#include <string>

using data::Variant;

namespace {

QString serverName(const std::string& url) { return QString::fromStdString("SERVER NAME=" + url); }

// Catches DatabaseError only; another kind of exception escapes and fails the test. When nothing
// is thrown, the fixed text returned contains none of the fragments the tests look for, so their
// checks fail and print it.
std::string failureOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const data::DatabaseError& error) {
    return error.what();
  }
  return "(no failure)";
}

class PostgresDriverTest : public ::testing::Test {
 protected:
  // A new session each time keeps settings, such as the current company, and a dropped connection
  // from reaching the next test.
  void SetUp() override { session_ = test::openServerSession(); }

  // Returns the first cell of a result that should have one row. The count is checked with EXPECT
  // because ASSERT cannot be used in a function that returns a value; the test below then avoids
  // reading a row that is not there.
  Variant single(const QString& sql, const data::Parameters& params = {}) {
    const data::ResultSet rs = session_->execute(sql, params);
    EXPECT_EQ(rs.rows.size(), 1u) << sql.toStdString();
    return rs.rows.empty() ? Variant() : rs.rows[0][0];
  }

  std::unique_ptr<data::Session> session_;
};

TEST_F(PostgresDriverTest, BindsByNameWithoutCaseAndReadsTheModulesValues) {
  session_->execute(QStringLiteral("DELETE NALVO.CLAUSULA_IN WHERE CHAVE = :Chave"),
                    {{"chave", Variant::int32(9)}});
  // The names given differ in case from the placeholders on purpose: "CHAVE" fills :Chave and "N"
  // fills :n.
  session_->execute(
      QStringLiteral(
          "INSERT INTO NALVO.CLAUSULA_IN (CHAVE, NUMERO, DATA, CARACTER) VALUES (:Chave, :n, :d, :c)"),
      {{"CHAVE", Variant::int32(9)},
       {"N", Variant::real(1.5)},
       {"d", Variant::date(46357.75)},
       {"c", Variant::text("")}});
  // Unquoted names come back in upper case, while the quoted "Data" keeps its case, both as a
  // column name and as the table's alias. The key was stored from an int32 and is looked up here
  // with a real.
  const data::ResultSet rs = session_->execute(
      QStringLiteral("select chave, numero, data, caracter, :missing m, \"Data\".data \"Data\" "
                     "from nalvo.clausula_in \"Data\" where chave = :chave"),
      {{"chave", Variant::real(9)}});
  ASSERT_EQ(rs.rows.size(), 1u);
  EXPECT_EQ(rs.columns, QStringList({"CHAVE", "NUMERO", "DATA", "CARACTER", "M", "Data"}));
  EXPECT_EQ(rs.rows[0][0], Variant::int32(9));
  EXPECT_EQ(rs.rows[0][1], Variant::real(1.5));
  EXPECT_EQ(rs.rows[0][2], Variant::date(46357.75));  // 01/12/2026 18:00
  EXPECT_TRUE(rs.rows[0][3].isNull()) << "an empty text is NULL, as on Oracle";
  EXPECT_TRUE(rs.rows[0][4].isNull()) << "an unbound parameter is NULL";
}

TEST_F(PostgresDriverTest, ReadsNumbersTextAndBlobsAsTheEmbeddedDatabaseDoes) {
  const data::ResultSet rs =
      session_->execute(QStringLiteral("select 12.00 whole, 3000000000 big, 0.1 + 0.2 tenths, 'ação' text, "
                                       "decode(1, 1, 'sim') decoded, :blob bytes from dual"),
                        {{"blob", Variant::bytes(QByteArray("\x00\x01\xff", 3))}});
  ASSERT_EQ(rs.rows.size(), 1u);
  // 12.00 has no fraction, so it is read as a whole number.
  EXPECT_EQ(rs.rows[0][0], Variant::int32(12));
  // 3000000000 is above 2147483647, the largest int32, so it needs the wider kind.
  EXPECT_EQ(rs.rows[0][1], Variant::int64(3000000000));
  // The server adds in decimals and gives exactly 0.3; adding 0.1 and 0.2 as doubles would give a
  // slightly different value and fail this equality.
  EXPECT_EQ(rs.rows[0][2], Variant::real(0.3));
  EXPECT_EQ(rs.rows[0][3], Variant::text(QStringLiteral("ação")));
  EXPECT_EQ(rs.rows[0][4], Variant::text(QStringLiteral("sim")));
  // The length is given explicitly because the data starts with a zero byte, which would otherwise
  // end it.
  EXPECT_EQ(rs.rows[0][5], Variant::bytes(QByteArray("\x00\x01\xff", 3)));
}

// NUMERIC knows NaN, infinities and magnitudes far beyond Oracle's NUMBER: none reaches the module as
// a figure; the statement fails as on Oracle and the session goes on.
TEST_F(PostgresDriverTest, NumbersNoOracleNumberCanBeFailTheStatement) {
  // Each statement is paired with a fragment its message must contain. In the last one only the
  // first of two rows holds NaN, and the whole statement must still fail.
  const std::pair<const char*, const char*> cases[] = {
      {"select cast('NaN' as numeric) n from dual", "ORA-01722: invalid number (nan)"},
      {"select cast('Infinity' as numeric) n from dual", "ORA-01426: numeric overflow (inf)"},
      {"select cast('-Infinity' as double precision) n from dual", "ORA-01426: numeric overflow (-inf)"},
      {"select 1e200 n from dual", "ORA-01426: numeric overflow (1e+200)"},
      {"select 1 a, cast('NaN' as numeric) n from dual union all select 2, 3 from dual", "ORA-01722"},
  };
  for (const auto& [sql, named] : cases) {
    const std::string failure = failureOf([&] { session_->execute(QString::fromUtf8(sql), {}); });
    EXPECT_NE(failure.find(named), std::string::npos) << sql << " -> " << failure;
  }
  EXPECT_EQ(single(QStringLiteral("select 1 from dual")), Variant::int32(1)) << "the session goes on";
}

TEST_F(PostgresDriverTest, RunsAnonymousBlocksAsOneUnitAndKeepsTheSessionsCompany) {
  // The company set inside the block has to last beyond it, since the next statement reads it
  // back. It is bound as a real 7 and returns as int32, being whole.
  session_->execute(QStringLiteral("BEGIN NALVO.PKG_NALVO.SET_EMPRESA(:empresa); END;"),
                    {{"empresa", Variant::real(7)}});
  EXPECT_EQ(single(QStringLiteral("select NALVO.PKG_NALVO.Get_Empresa EMPRESA from dual")),
            Variant::int32(7));

  session_->execute(QStringLiteral("DELETE NALVO.CLAUSULA_IN WHERE CHAVE = 8"), {});
  const std::string failure = failureOf([this] {
    // The first insert is valid and the second divides by zero, so the failure comes when the
    // block has already written a row.
    session_->execute(
        QStringLiteral("BEGIN\n INSERT INTO NALVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (8, :n);\n"
                       " INSERT INTO NALVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (8, 1 / 0);\nEND;"),
        {{"n", Variant::real(1)}});
  });
  EXPECT_NE(failure.find("division by zero"), std::string::npos) << failure;
  EXPECT_EQ(single(QStringLiteral("select count(*) from nalvo.clausula_in where chave = 8")),
            Variant::int32(0))
      << "the block's first insert is undone with it";
  EXPECT_EQ(single(QStringLiteral("select 1 from dual")), Variant::int32(1)) << "the session goes on";
}

TEST_F(PostgresDriverTest, ErrorsCarryTheServersMessageAndTheStatement) {
  const std::string failure = failureOf(
      [this] { session_->execute(QStringLiteral("select nada from nalvo_fis.empresa\nwhere 1 = 1"), {}); });
  EXPECT_NE(failure.find("column \"nada\" does not exist"), std::string::npos) << failure;
  // The fragment stops at the statement's line break, so the check does not depend on how later
  // lines are shown.
  EXPECT_NE(failure.find("in: select nada from nalvo_fis.empresa"), std::string::npos) << failure;
}

// The module binds every IN-clause value as text, numbers written with a decimal comma; a number
// column reads them as the session's settings do on Oracle (and on the embedded database), a text
// column keeps them as written.
TEST_F(PostgresDriverTest, InClauseNumbersBoundAsTextReadWithTheDecimalComma) {
  const QString clear = QStringLiteral("DELETE NALVO.CLAUSULA_IN WHERE CHAVE = 7");
  // Both "1234,5" and "1234.5" give 1234.5 in the number column, and " 7 " loses its blanks and
  // reads as a whole number. In the text column "1,5" stays as it is.
  const struct {
    const char* column;
    const char* bound;
    Variant expected;
  } cases[] = {
      {"NUMERO", "1234,5", Variant::real(1234.5)}, {"NUMERO", "1234.5", Variant::real(1234.5)},
      {"NUMERO", "-0,25", Variant::real(-0.25)},   {"NUMERO", " 7 ", Variant::int32(7)},
      {"NUMERO", "5,101", Variant::real(5.101)},   {"CARACTER", "1,5", Variant::text("1,5")},
  };
  for (const auto& c : cases) {
    // Emptied before each case, because single() expects exactly one row.
    session_->execute(clear, {});
    // A column name cannot be a bound parameter, so it is put into the text; the value itself is
    // bound.
    session_->execute(
        QStringLiteral("INSERT INTO NALVO.CLAUSULA_IN ( CHAVE , %1 ) VALUES ( :CHAVE , :DADOS )")
            .arg(QLatin1String(c.column)),
        {{"CHAVE", Variant::int32(7)}, {"DADOS", Variant::text(c.bound)}});
    EXPECT_EQ(
        single(
            QStringLiteral("select %1 from nalvo.clausula_in where chave = 7").arg(QLatin1String(c.column))),
        c.expected)
        << c.bound;
  }
  // Two commas, or no digits at all, make no number: the server's own complaint must come through
  // instead of a guessed value.
  for (const char* refused : {"12,3,4", "abc"}) {
    const std::string failure = failureOf([&] {
      session_->execute(
          QStringLiteral("INSERT INTO NALVO.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( 7 , :DADOS )"),
          {{"DADOS", Variant::text(refused)}});
    });
    EXPECT_NE(failure.find("invalid input syntax for type numeric"), std::string::npos) << failure;
  }
  session_->execute(clear, {});
}

// Each session hands its own lists to its queries: another session's rows under the same list
// number never show, and emptying a list leaves the other session's alone. Likewise for the host's
// session rows.
TEST_F(PostgresDriverTest, SessionsNeverSeeEachOthersListsOrHandOverRows) {
  auto other = test::openServerSession();
  const QString clear = QStringLiteral("DELETE NALVO.CLAUSULA_IN WHERE CHAVE = :Chave");
  const QString insert =
      QStringLiteral("INSERT INTO NALVO.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( :CHAVE , :DADOS )");
  // The first half matches no row, so only the list's numbers come back. The order makes the
  // checks by row position dependable.
  const QString read = QStringLiteral(
      "select codigo_empresa from nalvo_fis.empresa where 1 = 0 union all "
      "select numero from nalvo.clausula_in where chave = 2 order by 1");
  session_->execute(clear, {{"Chave", Variant::int32(2)}});
  other->execute(clear, {{"Chave", Variant::int32(2)}});
  for (const char* code : {"1", "3"})
    session_->execute(insert, {{"CHAVE", Variant::int32(2)}, {"DADOS", Variant::text(code)}});
  other->execute(insert, {{"CHAVE", Variant::int32(2)}, {"DADOS", Variant::text("2")}});

  // Had the other session's 2 been visible, there would be three rows with 2 in the middle.
  data::ResultSet mine = session_->execute(read, {});
  ASSERT_EQ(mine.rows.size(), 2u);
  EXPECT_EQ(mine.rows[0][0], Variant::int32(1));
  EXPECT_EQ(mine.rows[1][0], Variant::int32(3));
  // Deletes the same list number in the other session; the two rows here must survive it.
  other->execute(clear, {{"Chave", Variant::int32(2)}});
  EXPECT_EQ(session_->execute(read, {}).rows.size(), 2u);
  EXPECT_TRUE(other->execute(read, {}).rows.empty());

  // The host's hand-over rows, read and deleted at DBSync, are the session's own as well.
  session_->execute(
      QStringLiteral(
          "INSERT INTO NALVO.NALVO_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('*BDE*LANGUAGE', '3', 1)"),
      {});
  // The asterisks are ordinary characters to LIKE; only the percent sign is a wildcard.
  const QString handOver = QStringLiteral("select c_value from nalvo.nalvo_session where name like '*BDE*%'");
  EXPECT_TRUE(other->execute(handOver, {}).rows.empty());
  other->execute(QStringLiteral("delete nalvo.nalvo_session where name like '*BDE*%'"), {});
  const data::ResultSet kept = session_->execute(handOver, {});
  ASSERT_EQ(kept.rows.size(), 1u);
  EXPECT_EQ(kept.rows[0][0], Variant::text("3"));
  session_->execute(QStringLiteral("delete nalvo.nalvo_session where name like '*BDE*%'"), {});
}

// After log-in a session finds its lists by the key it keeps in its settings; a setting naming
// another session (copied, or left over) is not taken for its own.
TEST_F(PostgresDriverTest, LoggedInSessionsKeepTheirOwnListsWhateverTheirSettingsSay) {
  auto other = test::openServerSession();
  const QString insert = QStringLiteral("INSERT INTO NALVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (6, :n)");
  const QString read = QStringLiteral("select numero from nalvo.clausula_in where chave = 6");
  // Both sessions log in and then clear list 6, in that order, so the clearing already works on
  // the lists they use after log-in.
  for (data::Session* session : {session_.get(), other.get()}) {
    session->execute(QStringLiteral("BEGIN NALVO.SET_NLS_PARAMETERS; END;"), {});
    session->execute(QStringLiteral("DELETE NALVO.CLAUSULA_IN WHERE CHAVE = 6"), {});
  }
  session_->execute(insert, {{"n", Variant::int32(1)}});
  other->execute(insert, {{"n", Variant::int32(2)}});
  EXPECT_EQ(single(read), Variant::int32(1));
  const data::ResultSet others = other->execute(read, {});
  ASSERT_EQ(others.rows.size(), 1u);
  EXPECT_EQ(others.rows[0][0], Variant::int32(2));

  const data::ResultSet otherKey =
      other->execute(QStringLiteral("select current_setting('nalvo.sessao') from dual"), {});
  ASSERT_EQ(otherKey.rows.size(), 1u);
  // The last argument, false, makes the setting last for the session and not just the transaction,
  // so it is still in place for the read below. Taken at its word, it would make that read return
  // the other session's 2.
  session_->execute(QStringLiteral("select set_config('nalvo.sessao', :k, false) from dual"),
                    {{"k", otherKey.rows[0][0]}});
  EXPECT_EQ(single(read), Variant::int32(1)) << "still its own list only";
}

TEST(PostgresConnectionTest, RefusesWhatIsNoErpServerWithAClearMessage) {
  test::PrivateServer& server = test::PrivateServer::shared();
  // The flag decides whether the database gets the orafce extension: the first lacks it, the
  // second has it but no ERP schema, so each stops at a different check.
  const std::string noOrafce = server.createDatabase("sem_orafce", false);
  const std::string noErp = server.createDatabase("sem_erp", true);
  struct Case {
    std::string url;
    std::string says;
  };
  // The third URL names a socket folder where no server listens, so the failure comes from
  // connecting and not from the checks on the database.
  const Case cases[] = {
      {noOrafce, "no orafce extension"},
      {noErp, "no ERP schema (NALVO)"},
      {"postgresql:///erp?host=" + (server.socketFolder() / "nowhere").string(),
       "Cannot connect to the database server"},
  };
  for (const Case& c : cases) {
    const std::string failure =
        failureOf([&c] { data::postgres::PostgresDriver().open({serverName(c.url)}); });
    EXPECT_NE(failure.find(c.says), std::string::npos) << c.url << ": " << failure;
  }
}

// Passwords come from the site's settings or from libpq's password file, and never show in a message.
TEST(PostgresConnectionTest, TakesThePasswordFromTheSettingsOrThePasswordFile) {
  test::PrivateServer& server = test::PrivateServer::shared();
  // Called for its effect: it creates the "erp" database that the URL below names.
  test::erpServerUrl();
  server.run("postgres", "CREATE ROLE vendedor LOGIN PASSWORD 'certa'; GRANT postgres TO vendedor");
  const std::string url = "postgresql:///erp?host=" + server.socketFolder().string();

  const std::string wrong = failureOf([&url] {
    data::postgres::PostgresDriver().open({serverName(url), "USER NAME=vendedor", "PASSWORD=errada"});
  });
  EXPECT_NE(wrong.find("password authentication failed for user \"vendedor\""), std::string::npos) << wrong;
  // The message may name the user but must not repeat the password that was tried.
  EXPECT_EQ(wrong.find("errada"), std::string::npos) << wrong;
  EXPECT_NO_THROW(
      data::postgres::PostgresDriver().open({serverName(url), "USER NAME=vendedor", "PASSWORD=certa"}));

  QTemporaryDir folder;
  QFile passwords(folder.filePath("pgpass"));
  ASSERT_TRUE(passwords.open(QIODevice::WriteOnly));
  // libpq reads host, port, database, user and password from each line; an asterisk matches any
  // value.
  passwords.write("*:*:erp:vendedor:certa\n");
  // Closing writes out the buffered line before libpq reads the file.
  passwords.close();
  // On Unix, libpq ignores a password file that group or others can access.
  passwords.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  setenv("PGPASSFILE", passwords.fileName().toLocal8Bit().constData(), 1);
  EXPECT_NO_THROW(data::postgres::PostgresDriver().open({serverName(url), "USER NAME=vendedor"}));
  // The variable belongs to the whole process, so it is removed before other tests connect.
  unsetenv("PGPASSFILE");
}

// Text crosses the connection as UTF-8 whatever the connection asked for: a client_encoding in the
// URL, PGCLIENTENCODING, or the host's own setting on the connection it hands over, which gets its
// setting back when the module lets go of it.
TEST(PostgresEncodingTest, TextIsUtf8WhateverTheConnectionAskedFor) {
  const std::string url = test::erpServerUrl();
  // Joins the option with "&" if the URL already has parameters, otherwise with "?".
  const std::string latin1 =
      url + (url.find('?') == std::string::npos ? "?" : "&") + "client_encoding=LATIN1";
  // Plays the connection a host program would hand over: opened and closed by the test, and only
  // lent to the driver.
  PGconn* host = PQconnectdb(latin1.c_str());
  ASSERT_EQ(PQstatus(host), CONNECTION_OK);
  struct Case {
    const char* how;
    std::function<std::unique_ptr<data::Session>()> open;
  };
  // The functions run inside the loop, not here, so PGCLIENTENCODING is set only while its own
  // session opens.
  const Case cases[] = {
      {"client_encoding in the URL",
       [&] { return data::postgres::PostgresDriver().open({serverName(latin1)}); }},
      {"PGCLIENTENCODING",
       [&] {
         setenv("PGCLIENTENCODING", "LATIN1", 1);
         auto session = data::postgres::PostgresDriver().open({serverName(url)});
         unsetenv("PGCLIENTENCODING");
         return session;
       }},
      {"the host's connection",
       [&] { return data::postgres::PostgresDriver().attach(reinterpret_cast<intptr_t>(host)); }},
  };
  const QString text = QStringLiteral("Depósito Norte");
  // A second connection, outside the driver, reads what was stored. Text garbled the same way on
  // writing and on reading would still match when read back through the driver.
  PGconn* plain = PQconnectdb(url.c_str());
  for (const Case& c : cases) {
    auto session = c.open();
    session->execute(QStringLiteral("DELETE NALVO.CLAUSULA_IN WHERE CHAVE = 31"), {});
    session->execute(QStringLiteral("INSERT INTO NALVO.CLAUSULA_IN (CHAVE, CARACTER) VALUES (31, :c)"),
                     {{"c", Variant::text(text)}});
    const data::ResultSet read = session->execute(
        QStringLiteral("select caracter, 'Câmara Fria' literal from nalvo.clausula_in where chave = 31"), {});
    ASSERT_EQ(read.rows.size(), 1u) << c.how;
    EXPECT_EQ(read.rows[0][0], Variant::text(text)) << c.how;
    EXPECT_EQ(read.rows[0][1], Variant::text(QStringLiteral("Câmara Fria"))) << c.how;
    // Counts rows in the table itself, whichever session wrote them, so a row left by an earlier
    // case would spoil the count of 1.
    PGresult* stored = PQexec(plain,
                              "SELECT count(*) FROM nalvo.clausula_in_sessao WHERE chave = 31 AND "
                              "caracter = 'Depósito Norte'");
    EXPECT_STREQ(PQgetvalue(stored, 0, 0), "1") << c.how << ": the server holds the text as written";
    PQclear(stored);
    // Removes the row while its session is still open, ready for the next case.
    session->execute(QStringLiteral("DELETE NALVO.CLAUSULA_IN WHERE CHAVE = 31"), {});
  }
  // The attached session ended with its turn of the loop, so its release of the connection has
  // already happened. The connection must still be open to be asked.
  EXPECT_STREQ(PQparameterStatus(host, "client_encoding"), "LATIN1") << "the host's setting is back";
  PQfinish(plain);
  PQfinish(host);
}

TEST_F(PostgresDriverTest, SaysSoWhenTheServerDropsTheConnection) {
  const Variant pid = single(QStringLiteral("select pg_backend_pid() pid from dual"));
  // The server process is ended from another connection, so the session learns of it only when it
  // sends its next statement.
  test::PrivateServer::shared().run("postgres",
                                    "SELECT pg_terminate_backend(" + std::to_string(pid.toInt64()) + ")");
  const std::string failure =
      failureOf([this] { session_->execute(QStringLiteral("select 1 from dual"), {}); });
  EXPECT_NE(failure.find("Lost the connection to the database server"), std::string::npos) << failure;
}

}  // namespace
