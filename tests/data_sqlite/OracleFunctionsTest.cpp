#include "SqliteTestDb.h"

#include "data/DatabaseError.h"

#include <QDateTime>

#include <string>

using data::Variant;

namespace {

using OracleFunctions = SqliteTestDb;

struct Case {
  const char* sql;
  Variant expected;
};

TEST_F(OracleFunctions, BehaveAsOnOracle) {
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
      {"select nvl(null, 3) from dual", Variant::int32(3)},
      {"select round(2.675, 2) from dual", Variant::real(2.68)},
      {"select round(1.005, 2) from dual", Variant::real(1.01)},
      {"select round(-2.5) from dual", Variant::int32(-3)},
      {"select round(2.5) from dual", Variant::int32(3)},
      {"select round(1234.5678, -2) from dual", Variant::int32(1200)},
      {"select round(-0.0004, 3) from dual", Variant::int32(0)},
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
  };
  for (const Case& c : cases) EXPECT_EQ(single(QString::fromUtf8(c.sql)), c.expected) << c.sql;
}

TEST_F(OracleFunctions, FailLikeOracle) {
  const std::pair<const char*, const char*> cases[] = {
      {"select 1/0 from dual", "ORA-01476"},
      {"select to_number('abc') from dual", "ORA-01722"},
      {"select to_date('31/02/2024') from dual", "not a valid date"},
      {"select to_char(5, 'X9') from dual", "X9"},
      {"select nosuchfunction(1) from dual", "nosuchfunction"},
  };
  for (const auto& [sql, named] : cases) {
    try {
      session_->execute(QString::fromUtf8(sql), {});
      ADD_FAILURE() << "no error: " << sql;
    } catch (const data::DatabaseError& e) {
      EXPECT_NE(std::string(e.what()).find(named), std::string::npos) << sql << " -> " << e.what();
    }
  }
}

TEST_F(OracleFunctions, SysdateIsTheLocalClockAsADateTime) {
  const data::ResultSet rs = session_->execute(QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL"), {});
  ASSERT_EQ(rs.columns, QStringList{QStringLiteral("Data")});
  const Variant now = rs.rows.at(0).at(0);
  ASSERT_TRUE(now.isDate());
  const QDateTime local = QDateTime::currentDateTime();
  const double expected = static_cast<double>(QDate(1899, 12, 30).daysTo(local.date())) +
                          local.time().msecsSinceStartOfDay() / 86400000.0;
  EXPECT_NEAR(now.toDouble(), expected, 5.0 / 86400);
}

}  // namespace
