/*
 * Runs Oracle SQL through the SQLite session of the shared fixture and checks what comes back:
 * values, error texts, the clock and time zone independence. Most tests are tables of a query and
 * its expected outcome, walked by one loop, so a new case is one more row. The queries are written
 * in Oracle's dialect, so a failure can come from the translation or from the functions it calls.
 * The time zone test changes the environment of the whole process and must put it back before it
 * ends.
 */
#include "SqliteTestDb.h"

#include "data/DatabaseError.h"

#include <QDateTime>

#include <cstdlib>
#include <ctime>

#include <string>

using data::Variant;

namespace {

using OracleFunctions = SqliteTestDb;

// The expected value also records the kind of number: 7/7 is listed as the real 1, while 6 * 7 is
// the 32-bit integer 42.
struct Case {
  const char* sql;
  Variant expected;
};

TEST_F(OracleFunctions, BehaveAsOnOracle) {
  // Dates are days from 30/12/1899 with the time as a fraction: 01/01/1800 is -36522 and 06:00
  // adds 0.25. A number mask keeps one position for the sign, so 5 with '09' gives a blank and 05,
  // and 123, too wide for two digits, fills all three positions with #. In the sliding sum the
  // frames give 0.1, 0.3 and 0.5, so the last is right only if 0.1 was taken off exactly.
  const Case cases[] = {
      {"select 5/2 X from dual", Variant::real(2.5)},
      {"select 7/7 from dual", Variant::real(1)},
      {"select 10 / nullif(0, 0) from dual", Variant::null()},
      {"select to_char(5,'09') from dual", Variant::text(" 05")},
      {"select to_char(-5,'09') from dual", Variant::text("-05")},
      {"select to_char(42,'000000') from dual", Variant::text(" 000042")},
      {"select to_char(1234.5,'9,999.99') from dual", Variant::text(" 1,234.50")},
      {"select to_char(0.5,'99.99') from dual", Variant::text("   .50")},
      {"select to_char(5,'FM09') from dual", Variant::text("05")},
      {"select to_char(123,'09') from dual", Variant::text("###")},
      {"select to_char(2.5) from dual", Variant::text("2.5")},
      {"select to_char(0.5) from dual", Variant::text(".5")},
      {"select decode(null,null,'y','n') from dual", Variant::text("y")},
      {"select decode(2,1,'a',2,'b') from dual", Variant::text("b")},
      {"select decode(3,1,'a') from dual", Variant::null()},
      {"select decode(3,1,'a','z') from dual", Variant::text("z")},
      {"select decode('2',2,'num') from dual", Variant::text("num")},
      // Searched texts that read as no number match the same text only: never NULL, '' or a number.
      {"select decode('UN', 'KG', 'a', 'UN', 'b', 'c') from dual", Variant::text("b")},
      {"select decode(null, 'KG', 'a', 'c') from dual", Variant::text("c")},
      {"select decode('', 'KG', 'a') from dual", Variant::null()},
      {"select decode(5, 'KG', 'a', 'c') from dual", Variant::text("c")},
      {"select nvl(null, 3) from dual", Variant::int32(3)},
      {"select round(2.675, 2) from dual", Variant::real(2.68)},
      {"select round(1.005, 2) from dual", Variant::real(1.01)},
      {"select round(-2.5) from dual", Variant::int32(-3)},
      {"select round(2.5) from dual", Variant::int32(3)},
      {"select round(1234.5678, -2) from dual", Variant::int32(1200)},
      {"select round(-0.0004, 3) from dual", Variant::int32(0)},
      // A value that already has the places stays; beyond 15 digits it keeps its first 15.
      {"select round(-1234.25, 3) from dual", Variant::real(-1234.25)},
      {"select round(123456789012.3456, 4) from dual", Variant::real(123456789012.346)},
      {"select round(0.1 + 0.2, 3) from dual", Variant::real(0.3)},
      {"select trunc(-2.7) from dual", Variant::int32(-2)},
      {"select trunc(2.789, 2) from dual", Variant::real(2.78)},
      {"select to_number('12,5') from dual", Variant::real(12.5)},
      {"select substr('abcdef', 0, 2) from dual", Variant::text("ab")},
      {"select substr('abcdef', -3) from dual", Variant::text("def")},
      {"select substr('abcdef', 7) from dual", Variant::null()},
      {"select substr('ação', 2, 2) from dual", Variant::text("çã")},
      {"select upper('ação') from dual", Variant::text("AÇÃO")},
      {"select lower('AÇÃO') from dual", Variant::text("ação")},
      {"select trim('  a b  ') from dual", Variant::text("a b")},
      {"select null || 'x' from dual", Variant::text("x")},
      {"select null || null from dual", Variant::null()},
      {"select 'n' || 5 || null || 2.5 from dual", Variant::text("n52.5")},
      {"select case when 'a' like 'A' then 1 else 0 end from dual", Variant::int32(0)},
      {"select case when 'abc' like 'a%' then 1 else 0 end from dual", Variant::int32(1)},
      {"select to_date('01/01/1800') from dual", Variant::date(-36522)},
      {"select trunc(to_date('15/03/2024 13:45:00','dd/mm/yyyy hh24:mi:ss')) from dual",
       Variant::date(45366)},
      {"select trunc(to_date('15/03/2024', 'dd/mm/yyyy'), 'MM') from dual", Variant::date(45352)},
      {"select to_date('15/03/2024 06:00') from dual", Variant::date(45366.25)},
      {"select to_char(to_date('05/03/2024 07:08:09','dd/mm/yyyy hh24:mi:ss'),'dd/mm/yyyy hh24:mi:ss') from "
       "dual",
       Variant::text("05/03/2024 07:08:09")},
      {"select to_char(to_date('05/03/2024'),'mm/yyyy') from dual", Variant::text("03/2024")},
      {"select to_char(to_date('05/03/2024')) from dual", Variant::text("05/03/2024")},
      {"select to_date('05/03/2024') - to_date('01/03/2024') from dual", Variant::real(4)},
      // Arithmetic on decimals: whole numbers stay exact integers, text converts as on Oracle, NULL
      // and '' propagate; sums of decimals cancel to exactly 0.
      {"select 1 + 2 - 4 from dual", Variant::int32(-1)},
      {"select 9223372036854775807 + 1 from dual", Variant::real(9.22337203685478e18)},
      {"select 1.5 + 1.5 from dual", Variant::real(3)},
      {"select '2,5' + 1 from dual", Variant::real(3.5)},
      {"select 1 + null from dual", Variant::null()},
      {"select 1 - '' from dual", Variant::null()},
      {"select 0.7 + 0.1 from dual", Variant::real(0.8)},
      {"select sum(v) from (select 0.1 v from dual union all select 0.2 from dual union all select -0.3 from "
       "dual)",
       Variant::real(0)},
      {"select sum(v) from (select 2 v from dual union all select 3 from dual)", Variant::int32(5)},
      {"select sum(v) from (select null v from dual)", Variant::null()},
      {"select avg(v) from (select 0.1 v from dual union all select 0.2 from dual)", Variant::real(0.15)},
      // A sliding frame takes its terms off again.
      {"select max(s) from (select sum(v) over (order by v rows between 1 preceding and current row) s from "
       "(select 0.1 v from dual union all select 0.2 from dual union all select 0.3 from dual))",
       Variant::real(0.5)},
      {"select trunc(0.7 + 0.1, 1) from dual", Variant::real(0.8)},
      {"select trunc(1.5, 2147483648) from dual", Variant::real(1.5)},
      {"select round(1.5, -2147483649) from dual", Variant::int32(0)},
      // * and / read text operands as Oracle does; whole numbers multiply exactly while they fit.
      {"select '12,5' * 2 from dual", Variant::real(25)},
      {"select 6 * 7 from dual", Variant::int32(42)},
      {"select 7 * 2 / 4 from dual", Variant::real(3.5)},
      {"select 4000000000 * 4000000000 from dual", Variant::real(1.6e19)},
      {"select null * 'abc' from dual", Variant::null()},
      {"select round(123.456, 1e300) from dual", Variant::real(123.456)},
      {"select substr('abcdef', 2, 1e300) from dual", Variant::text("bcdef")},
      {"select substr('abcdef', -1e300) from dual", Variant::null()},
  };
  // The literals hold accented letters, so they are decoded as UTF-8 before they reach the
  // session.
  for (const Case& c : cases) EXPECT_EQ(single(QString::fromUtf8(c.sql)), c.expected) << c.sql;
}

// Several of these would pass silently in plain SQLite, which answers NULL for 1/0, reads 'abc' as
// 0 in arithmetic, and turns the NaN of 9e999 - 9e999 or 0 * 9e999 into NULL.
TEST_F(OracleFunctions, FailLikeOracle) {
  // The second text is a fragment the message must contain, so a bare code suffices where the
  // wording doesn't matter. The overflow rows approach the limit from different sides: 1e308 * 10
  // leaves the range of a double, while 1e100 * 1e100 fits a double but not Oracle's NUMBER, and
  // 5e125 + 5e125 reaches 1e126 from two operands that are in range. Day 3e6 falls about 8213
  // years after 1899, past the year 9999.
  const std::pair<const char*, const char*> cases[] = {
      {"select 1/0 from dual", "ORA-01476"},
      {"select to_number('abc') from dual", "ORA-01722"},
      {"select to_date('31/02/2024') from dual", "not a valid date"},
      {"select to_char(5, 'X9') from dual", "X9"},
      {"select nosuchfunction(1) from dual", "nosuchfunction"},
      // Every registered function checks its argument count and types.
      {"select decode() from dual", "ORA-00938: not enough arguments for function DECODE"},
      {"select decode(1, 2) from dual", "ORA-00938"},
      {"select nvl(1) from dual", "ORA-00938: not enough arguments for function NVL"},
      {"select nvl(1, 2, 3) from dual", "ORA-00939: too many arguments for function NVL"},
      {"select round(1, 2, 3) from dual", "ORA-00939: too many arguments for function ROUND"},
      {"select substr('a') from dual", "ORA-00938: not enough arguments for function SUBSTR"},
      {"select trunc() from dual", "ORA-00938"},
      {"select to_char() from dual", "ORA-00938"},
      {"select upper('a', 'b') from dual", "ORA-00939"},
      {"select sum() from dual", "ORA-00909"},
      {"select round('abc') from dual", "ORA-01722"},
      {"select 'abc' + 1 from dual", "ORA-01722"},
      {"select sum('x') from dual", "ORA-01722"},
      // A text amount fails every operator, where SQLite's own would take it for 0.
      {"select 'abc' * 2 from dual", "ORA-01722"},
      {"select 2 * nvl('abc', 0) from dual", "ORA-01722"},
      {"select 'abc' / 2 from dual", "ORA-01722"},
      {"select to_number('inf') from dual", "ORA-01722"},
      // An infinity (9e999 in SQLite) or a value beyond Oracle's NUMBER is an overflow, never a
      // figure or NULL.
      {"select 9e999 + 1 from dual", "ORA-01426: numeric overflow (inf)"},
      {"select 9e999 - 9e999 from dual", "ORA-01426"},
      {"select round(9e999, 2) from dual", "ORA-01426"},
      {"select trunc(-9e999) from dual", "ORA-01426"},
      {"select sum(v) from (select 9e999 v from dual)", "ORA-01426"},
      {"select avg(v) from (select 1 v from dual union all select 9e999 from dual)", "ORA-01426"},
      {"select 0 * 9e999 from dual", "ORA-01426"},
      {"select 1e308 * 10 from dual", "ORA-01426"},
      {"select 1e100 * 1e100 from dual", "ORA-01426"},
      {"select 5e125 + 5e125 from dual", "ORA-01426"},
      {"select nvl(9e999, 0) x from dual", "ORA-01426: numeric overflow (inf) in column x"},
      {"select upper(x'41') from dual", "ORA-00932"},
      {"select trunc(x'41') from dual", "ORA-00932"},
      // Dates outside Oracle's years fail instead of printing garbage.
      {"select to_char(9e15, 'dd/mm/yyyy hh24:mi:ss') from dual", "ORA-01841"},
      {"select to_char(-9e15, 'dd/mm/yyyy') from dual", "ORA-01841"},
      {"select to_date(9e15) from dual", "ORA-01841"},
      {"select trunc(to_date(3e6), 'MM') from dual", "ORA-01841"},
  };
  for (const auto& [sql, named] : cases) {
    try {
      session_->execute(QString::fromUtf8(sql), {});
      // Reached only when the query did not throw; the failure is recorded and the loop goes on to
      // the next row.
      ADD_FAILURE() << "no error: " << sql;
    } catch (const data::DatabaseError& e) {
      EXPECT_NE(std::string(e.what()).find(named), std::string::npos) << sql << " -> " << e.what();
    }
  }
}

// SQLite takes at most 127 arguments a call; the translator nests longer runs.
TEST_F(OracleFunctions, LongRunsOfOperandsWork) {
  // Each text starts with its first operand, so the 299 rounds below make 300 operands, well over
  // the limit for one call.
  std::string concat = "select 'a'", sum = "select 0.1", product = "select 3";
  for (int i = 1; i < 300; ++i) {
    concat += " || 'a'";
    sum += " + 0.1";
    // Odd rounds multiply and even rounds divide: 150 doublings against 149 halvings leave one
    // doubling, so 3 ends as 6. The order matters too, since the running value only moves between
    // 3 and 6 and never overflows.
    product += i % 2 ? " * 2" : " / 2";
  }
  EXPECT_EQ(single(QString::fromStdString(concat + " from dual")),
            Variant::text(QString(300, QLatin1Char('a'))));
  // Adding 0.1 three hundred times in binary drifts away from 30, so this also checks that nested
  // calls keep the sum decimal.
  EXPECT_EQ(single(QString::fromStdString(sum + " from dual")), Variant::real(30));
  EXPECT_EQ(single(QString::fromStdString(product + " from dual")), Variant::real(6));
}

TEST_F(OracleFunctions, SysdateIsTheLocalClockAsADateTime) {
  const data::ResultSet rs = session_->execute(QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL"), {});
  // The quoted alias must keep its mixed case as the column name.
  ASSERT_EQ(rs.columns, QStringList{QStringLiteral("Data")});
  const Variant now = rs.rows.at(0).at(0);
  ASSERT_TRUE(now.isDate());
  const QDateTime local = QDateTime::currentDateTime();
  // Builds the same day count by hand: whole days since 30/12/1899 plus the milliseconds of the
  // day over 86400000, so 18:00 adds 0.75.
  const double expected = static_cast<double>(QDate(1899, 12, 30).daysTo(local.date())) +
                          local.time().msecsSinceStartOfDay() / 86400000.0;
  // The clock is read again after the query, so the two differ slightly; five seconds of slack
  // covers that, yet a UTC time would miss by hours in most zones.
  EXPECT_NEAR(now.toDouble(), expected, 5.0 / 86400);
}

// Dates carry no time zone: a midnight that the workstation's zone skips (Brazil's daylight saving
// began at 00:00 until 2019) is still that day at 00:00.
TEST_F(OracleFunctions, DatesIgnoreTheWorkstationsTimeZone) {
  const char* const earlier = std::getenv("TZ");
  // Copied before setenv, which may invalidate the memory that getenv pointed to. The pointer
  // itself is later tested only for null, to tell an unset TZ from an empty one.
  const std::string restore = earlier ? earlier : "";
  setenv("TZ", "America/Sao_Paulo", 1);
  // Makes the C library read TZ again, so the new zone takes effect in this running process.
  tzset();
  // In this zone 04/11/2018 had no 00:00, as clocks jumped to 01:00, so a conversion through local
  // time could show 01:00 or the day before. The rows reach a midnight by parsing, by truncating
  // to the day, and by truncating to the month and adding 3 days, which takes 20/10/2019 to 01/10
  // and then 04/10.
  const Case cases[] = {
      {"select to_char(to_date('04/11/2018', 'dd/mm/yyyy'), 'dd/mm/yyyy hh24:mi') from dual",
       Variant::text("04/11/2018 00:00")},
      {"select to_char(trunc(to_date('04/11/2018 10:00', 'dd/mm/yyyy hh24:mi'), 'DD'), 'dd/mm/yyyy hh24:mi') "
       "from dual",
       Variant::text("04/11/2018 00:00")},
      {"select to_char(trunc(to_date('20/10/2019', 'dd/mm/yyyy'), 'MM') + 3, 'dd/mm/yyyy hh24:mi') from dual",
       Variant::text("04/10/2019 00:00")},
  };
  // A non-fatal check, so a mismatch still lets the lines below restore the zone for the tests
  // that follow.
  for (const Case& c : cases) EXPECT_EQ(single(c.sql), c.expected) << c.sql;
  if (earlier)
    setenv("TZ", restore.c_str(), 1);
  else
    unsetenv("TZ");
  // Needed a second time, or the C library could go on using the São Paulo rules after the
  // variable is restored.
  tzset();
}

}  // namespace
