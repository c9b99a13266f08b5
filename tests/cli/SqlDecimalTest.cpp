// Figures through `demonstrativo sql` as Oracle's decimal numbers give them: zero tests, halves
// rounded away from zero, sums that cancel, and printed values of at most 15 significant digits.
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Builds a small demo database once, then runs the tool anew for each statement and compares the
// first value it prints. The statements select from dual alone, so the answers do not depend on
// the demo rows.
TEST(SqlDecimal, FiguresAreOraclesDecimalOnes) {
  QTemporaryDir dir;
  const QString db = dir.filePath("demo.db");
  QProcess demo;
  demo.start(QStringLiteral(DM_TOOL), {"demo-db", "--out", db, "--items", "20"});
  ASSERT_TRUE(demo.waitForFinished(120000));
  ASSERT_EQ(demo.exitCode(), 0) << demo.readAllStandardError().toStdString();

  struct Case {
    const char* statement;
    const char* oracle;  // Oracle's answer, as the tool prints it
  };
  // Most rows are sums that binary doubles get slightly wrong. 21281.55 * 0.981 is exactly
  // 20877.20055, but as a double it falls just below, so a plain rounding to four places would
  // give 20877.2005 instead of 20877.2006. Likewise 0.7 + 0.1 is a little under 0.8 as a double,
  // and trunc of ten times that would give 7 instead of 8. Ten times 0.1 must add up to exactly 1.
  const Case cases[] = {
      {"select round(21281.55*0.981, 4) from dual", "20877.2006"},
      {"select -14 + 12.34 + 1.5 + 0.16 from dual", "0"},
      {"select case when -14 + 12.34 + 1.5 + 0.16 = 0 then 'zero' else 'nonzero' end from dual", "zero"},
      {"select 0.1 + 0.2 from dual", "0.3"},
      {"select case when 0.1 + 0.2 = 0.3 then 'equal' else 'different' end from dual", "equal"},
      {"select round(1.005, 2) from dual", "1.01"},
      {"select round(-2.5) from dual", "-3"},
      {"select trunc(2.675, 2) from dual", "2.67"},
      {"select trunc((0.7 + 0.1) * 10) from dual", "8"},
      {"select sum(v) from (select 0.1 v from dual union all select 0.1 from dual union all select 0.1 from "
       "dual "
       "union all select 0.1 from dual union all select 0.1 from dual union all select 0.1 from dual union "
       "all "
       "select 0.1 from dual union all select 0.1 from dual union all select 0.1 from dual union all select "
       "0.1 "
       "from dual)",
       "1"},
      {"select 20877.21 - 20877.2 from dual", "0.01"},
      {"select case when 1000000.01 - 1000000 = 0.01 then 'equal' else 'different' end from dual", "equal"},
      {"select 1.1 * 1.1 from dual", "1.21"},
      {"select 123456789012.345 + 0 from dual", "123456789012.345"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statement);
    QProcess run;
    run.start(QStringLiteral(DM_TOOL), {"sql", "--db", db, QString::fromUtf8(c.statement)});
    ASSERT_TRUE(run.waitForFinished(60000));
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    const QStringList lines = QString::fromUtf8(run.readAllStandardOutput()).split(QLatin1Char('\n'));
    // Stops this test before lines[1] is read when the tool printed no value line.
    ASSERT_GE(lines.size(), 2);
    // lines[0] is the column heading; the value is on the second line.
    EXPECT_EQ(lines[1], QString::fromUtf8(c.oracle));
  }
}

}  // namespace
