// The command-line tool as a user runs it: exit codes, what reaches stdout and stderr.
#include "cli/ToolRun.h"

#include <QDate>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using cli::Outcome;
using cli::tool;

// The demo database is built once for the whole suite and shared by its tests, so a test here must
// not change rows that another one reads.
class CliTest : public ::testing::Test {
 protected:
  // Static because SetUpTestSuite runs before any fixture object exists.
  static QTemporaryDir* dir;
  static QString db;

  static void SetUpTestSuite() {
    dir = new QTemporaryDir();
    db = dir->filePath("demo.db");
    const Outcome made = tool({"demo-db", "--out", db, "--items", "300"});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
  }
  // Deleting the QTemporaryDir also removes the folder with the database in it.
  static void TearDownTestSuite() { delete dir; }
};

QTemporaryDir* CliTest::dir = nullptr;
QString CliTest::db;

TEST_F(CliTest, SqlRunsOracleStatementsUnchanged) {
  struct Case {
    QString statement;
    QString expected;  // whole stdout
  };
  // Each case pins an Oracle rule or a CSV rule: 5/2 is not an integer division, the format '09'
  // keeps a blank for the sign, DECODE takes null as equal to null, a date without a time prints
  // as the day alone, null is an empty cell and a cell holding a comma is quoted.
  const Case cases[] = {
      {"select 5/2 X from dual", "X\n2.5\n"},
      {"select to_char(5,'09') X from dual", "X\n 05\n"},
      {"select decode(null,null,'y','n') X from dual", "X\ny\n"},
      {"select NALVO.PKG_NALVO.Get_Empresa EMPRESA from dual", "EMPRESA\n1\n"},
      {"select to_date('31/12/2025') D, to_date('31/12/2025 13:30:05','dd/mm/yyyy hh24:mi:ss') T from dual",
       "D,T\n31/12/2025,31/12/2025 13:30:05\n"},
      {"select null N, 'a,b' Q from dual", "N,Q\n,\"a,b\"\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statement.toStdString());
    const Outcome run = tool({"sql", "--db", db, c.statement});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, c.expected);
  }
}

TEST_F(CliTest, SqlRunsTheModuleStatements) {
  const Outcome sysdate = tool({"sql", "--db", db, "SELECT SYSDATE \"Data\" FROM DUAL"});
  EXPECT_EQ(sysdate.exitCode, 0) << sysdate.err.toStdString();
  EXPECT_TRUE(sysdate.out.startsWith("Data\n")) << sysdate.out.toStdString();
  // The clock value cannot be known beforehand, so only the length is compared: 5 characters for
  // the heading line, 19 for the date and time and 1 for the last line break make 25.
  EXPECT_EQ(sysdate.out.size(), QString("Data\ndd/mm/yyyy hh:nn:ss\n").size());

  for (const QString& statement : {QString("DELETE NALVO.CLAUSULA_IN WHERE CHAVE = :Chave"),
                                   QString("BEGIN NALVO.SET_NLS_PARAMETERS; END;")}) {
    // Neither statement returns rows, so stdout has to stay empty, without even a heading line.
    // The second one does not use Chave, which shows that a spare parameter is no error.
    const Outcome run = tool({"sql", "--db", db, "--param", "Chave=2", statement});
    EXPECT_EQ(run.exitCode, 0) << statement.toStdString() << ": " << run.err.toStdString();
    EXPECT_EQ(run.out, "");
  }

  // The inner SUM works per group and the outer one runs as a window function over the grouped
  // result, a nesting the tool has to carry through to the embedded database.
  const Outcome window =
      tool({"sql", "--db", db, "--param", "DE=01/01/2000",
            "select CODIGO_EMPRESA, SUM(SUM(NVL(QUANTIDADE_UNITARIA,0))) OVER (PARTITION BY "
            "CODIGO_EMPRESA) TOTAL from NALVO_VEN.V_RELACAO_FATURAMENTO where DATA_FATURAMENTO >= "
            ":DE group by CODIGO_EMPRESA order by 1"});
  EXPECT_EQ(window.exitCode, 0) << window.err.toStdString();
  EXPECT_TRUE(window.out.startsWith("CODIGO_EMPRESA,TOTAL\n")) << window.out.toStdString();
  // The heading accounts for one line break, so more than one means at least one company row came
  // back.
  EXPECT_GT(window.out.count('\n'), 1);
}

// The embedded database keeps no type for an expression over dates: it prints as its day number,
// as --help says, and TO_CHAR prints the same day as a date.
TEST_F(CliTest, SqlPrintsDateExpressionsAsDayNumbersAsItsHelpSays) {
  const Outcome run = tool({"sql", "--db", db,
                            "select min(DATA_FATURAMENTO) A, to_char(min(DATA_FATURAMENTO),'dd/mm/yyyy') B "
                            "from NALVO_VEN.V_RELACAO_FATURAMENTO"});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 2) << run.out.toStdString();
  // Neither a day number nor a dd/mm/yyyy date contains a comma, so a plain split gives the two
  // cells.
  const QStringList cells = lines[1].split(',');
  ASSERT_EQ(cells.size(), 2);
  bool number = false;
  const double days = cells[0].toDouble(&number);
  ASSERT_TRUE(number) << cells[0].toStdString();
  // Day 0 is 30/12/1899, so day 2 is 01/01/1900. The cast drops any fraction, which would be the
  // time of day.
  EXPECT_EQ(QDate(1899, 12, 30).addDays(static_cast<qint64>(days)).toString("dd/MM/yyyy"), cells[1]);
  EXPECT_TRUE(tool({"sql", "--help"}).out.contains("TO_CHAR(expression, 'dd/mm/yyyy')"));
}

// Headless and without a runtime directory, as in a script or CI, a command that succeeds leaves
// stderr empty: whatever appears there is worth reading.
TEST_F(CliTest, SuccessfulHeadlessRunsPrintNothingOnStderr) {
  QProcessEnvironment headless = QProcessEnvironment::systemEnvironment();
  headless.remove("XDG_RUNTIME_DIR");
  headless.remove("DISPLAY");
  // The offscreen platform lets Qt start without a display server, which the removed DISPLAY would
  // otherwise be needed to find.
  headless.insert("QT_QPA_PLATFORM", "offscreen");
  // Both render runs write this same path, so the second also covers replacing an existing report
  // quietly.
  const QString pdf = dir->filePath("quiet.pdf");
  const QStringList period = {"--almoxarifado", "1",          "--de",  "01/01/2025",
                              "--ate",          "31/12/2026", "--out", pdf};
  const QStringList runs[] = {
      {"sql", "--db", db, "select count(*) N from NALVO_VEN.V_RELACAO_FATURAMENTO"},
      QStringList{"render", "--db", db, "--report", "novo", "--type", "analitico"} + period,
      QStringList{"render", "--db", db, "--report", "faturamento", "--type", "sintetico"} + period,
  };
  for (const QStringList& args : runs) {
    SCOPED_TRACE(args.join(' ').toStdString());
    const Outcome run = tool(args, headless);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err.toStdString(), "");
  }
}

// A text cell a spreadsheet would run as a formula opens as text; numbers, negative ones too, stay
// numbers.
TEST_F(CliTest, SqlWritesFormulaLikeTextSoASpreadsheetKeepsItText) {
  // Cells a to f are text starting with =, +, -, @, a tab or a carriage return; each gains an
  // apostrophe and is quoted, with inner quotes doubled. In g the = is not the first character, so
  // it stays bare. The text '-2' is marked while the number -5 is not, and the heading =1+1 is
  // treated like a cell.
  const Outcome run = tool({"sql", "--db", db,
                            "select '=HYPERLINK(\"http://x\",\"y\")' a, '+1' b, '-2' c, '@SUM(1)' d, "
                            "'\tx' e, '\rx' f, 'a=b' g, -5 n, -2.5 r, 1 \"=1+1\" from dual"});
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(run.out.toStdString(),
            "a,b,c,d,e,f,g,n,r,\"'=1+1\"\n"
            "\"'=HYPERLINK(\"\"http://"
            "x\"\",\"\"y\"\")\",\"'+1\",\"'-2\",\"'@SUM(1)\",\"'\tx\",\"'\rx\",a=b,-5,-2.5,1\n");
}

// The rows go to a device or disk that takes none of them: an error naming it, exit code 1.
TEST_F(CliTest, SqlOutputThatCannotBeWrittenFails) {
  QProcess process;
  process.setProcessEnvironment(cli::headlessEnvironment());
  // Opening /dev/full succeeds and each write to it fails with "No space left on device", so the
  // error only shows up once the tool writes or flushes its rows.
  process.setStandardOutputFile(QStringLiteral("/dev/full"));
  process.start(QStringLiteral(DM_TOOL), {"sql", "--db", db, "select DESCRICAO from NALVO_MAT.PRODUTO"});
  ASSERT_TRUE(process.waitForFinished(60000));
  const QString err = QString::fromUtf8(process.readAllStandardError());
  // The exit code means something only after a normal exit, so a crash is ruled out first.
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(process.exitCode(), 1) << err.toStdString();
  EXPECT_TRUE(err.contains("demonstrativo sql: cannot write the rows to /dev/full: No space left on device"))
      << err.toStdString();
}

TEST_F(CliTest, BadInputIsAClearMessageAndExitCodeOne) {
  QTemporaryDir scratch;
  const QString notSqlite = scratch.filePath("notes.txt");
  {
    QFile file(notSqlite);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("this is not a database, just some text long enough to fill a header page...");
  }
  struct Case {
    QStringList args;
    QString inMessage;
  };
  // Each message has to name the thing that was wrong: the word, function, parameter, file, option
  // or command. The comparison ignores case, so rownum may be reported as ROWNUM.
  const Case cases[] = {
      {{"sql", "--db", db, "selec 1 from dual"}, "selec"},
      {{"sql", "--db", db, "select no_such_function(1) from dual"}, "no_such_function"},
      {{"sql", "--db", db, "select rownum from dual"}, "ROWNUM"},
      {{"sql", "--db", db, "--param", "novalue", "select 1 from dual"}, "novalue"},
      {{"sql", "--db", scratch.filePath("missing.db"), "select 1 from dual"}, "missing.db"},
      {{"sql", "--db", notSqlite, "select 1 from dual"}, "notes.txt"},
      {{"sql", "select 1 from dual"}, "--db"},
      {{"frobnicate"}, "frobnicate"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const Outcome run = tool(c.args);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.contains(c.inMessage, Qt::CaseInsensitive)) << run.err.toStdString();
  }
  // SQLite creates a missing file when it opens one with its default flags, so the refusal alone
  // would not prove that none was left behind.
  EXPECT_FALSE(QFile::exists(scratch.filePath("missing.db"))) << "a missing database is never created";
}

TEST_F(CliTest, EveryCommandHasHelp) {
  for (const char* command : {"demo-db", "sql", "host"}) {
    SCOPED_TRACE(command);
    const Outcome run = tool({command, "--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.contains("--")) << run.out.toStdString();
  }
}

}  // namespace
