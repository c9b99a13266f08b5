#include "data/DatabaseError.h"
#include "data/sqlite/OracleTranslator.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using data::DatabaseError;
using data::sqlite::OracleTranslator;

namespace {

OracleTranslator translator() {
  static const std::set<std::string> relations = {"CLAUSULA_IN", "EMPRESA", "NALVO_SESSION",
                                                  "V_RELACAO_FATURAMENTO"};
  return OracleTranslator([](const std::string& name) { return relations.count(name) > 0; });
}

std::vector<std::string> translate(const std::string& sql) { return translator().translate(sql).statements; }

struct Case {
  const char* oracle;
  std::vector<std::string> sqlite;
};

TEST(OracleTranslator, RewritesTheDialect) {
  const Case cases[] = {
      // * and / multiply and divide as Oracle does, in one call per chain.
      {"select 5/2 X from dual", {"select ORA_MUL('/', 5, 2) X from dual"}},
      {"select a*b/c - d / -e from t",
       {"select ORA_ADD('-', ORA_MUL('*/', a, b, c), ORA_MUL('/', d, -e)) from t"}},
      // + and - add as decimals; SUM and AVG sum as decimals.
      {"select a - b + -c, (x + 1) * 2 from t",
       {"select ORA_ADD('-+', a, b, -c), ORA_MUL('*', (ORA_ADD('+', x, 1)), 2) from t"}},
      {"select avg(v), sum(distinct v) over () from t",
       {"select ORA_AVG(v), ORA_SUM(distinct v) over () from t"}},
      {"SELECT SYSDATE \"Data\" FROM DUAL", {"SELECT ORA_SYSDATE() \"Data\" FROM DUAL"}},
      {"select TRIM(USER), t.user, \"USER\" from t",
       {"select ORA_TRIM(ORA_USER()), t.user, \"USER\" from t"}},
      {"DELETE NALVO.CLAUSULA_IN WHERE CHAVE = :Chave", {"DELETE FROM CLAUSULA_IN WHERE CHAVE = :CHAVE"}},
      {"delete from nalvo.nalvo_session where name like '*BDE*%'",
       {"delete from NALVO_SESSION where name like '*BDE*%'"}},
      {"select NALVO.PKG_NALVO.Get_Empresa EMPRESA from dual",
       {"select PKG_NALVO_GET_EMPRESA() EMPRESA from dual"}},
      {"select nalvo_ven.rateio_frete_item(r.a, r.b) from NALVO_VEN.V_RELACAO_FATURAMENTO r",
       {"select RATEIO_FRETE_ITEM(r.a, r.b) from V_RELACAO_FATURAMENTO r"}},
      {"INSERT INTO NALVO.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( :CHAVE , :DADOS )",
       {"INSERT INTO CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( :CHAVE , :DADOS )"}},
      {"SELECT x FROM t WHERE k = :1", {"SELECT x FROM t WHERE k = :1"}},
      {"BEGIN NALVO.SET_NLS_PARAMETERS; END;", {"SELECT SET_NLS_PARAMETERS()"}},
      {"SET ROLE NALVO_USER IDENTIFIED BY s3cr3t", {}},
      {"BEGIN NALVO.PKG_NALVO.SET_EMPRESA(:empresa); END;", {"SELECT PKG_NALVO_SET_EMPRESA(:EMPRESA)"}},
      {"BEGIN  NALVO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;",
       {"SELECT PKG_INCONSISTENCIA_CONTABIL_GRAVA_INCONSISTENCIA()"}},
      {"begin delete nalvo.clausula_in where chave = 2; NALVO.P(1); end;",
       {"delete FROM CLAUSULA_IN where chave = 2", "SELECT P(1)"}},
      // Comments, strings and quoted names are never touched.
      {"select /*PRG# 8906*/ 'a/b' || '--x' \"quoted/ident\" -- a/b\nfrom dual",
       {"select /*PRG# 8906*/ ORA_CONCAT('a/b', '--x') \"quoted/ident\" -- a/b\nfrom dual"}},
      // || ranks with + and -, below * and /.
      {"select to_char(c,'09') || ' - ' || r.nome n from t",
       {"select ORA_CONCAT(to_char(c,'09'), ' - ', r.nome) n from t"}},
      {"select a + b || c * d, -x || (y) - 1 from t",
       {"select ORA_CONCAT(ORA_ADD('+', a, b), ORA_MUL('*', c, d)), ORA_ADD('-', ORA_CONCAT(-x, (y)), 1) "
        "from t"}},
      {"select case when a = 1 then 'x' || b else c end || d from t",
       {"select ORA_CONCAT(case when a = 1 then ORA_CONCAT('x', b) else c end, d) from t"}},
      {"select sum(v) over (partition by k) / count(*) over () from t",
       {"select ORA_MUL('/', ORA_SUM(v) over (partition by (k) IS NULL, k), count(*) over ()) from t"}},
      {"select a /* why */ || -- line\n b from t", {"select ORA_CONCAT(a /* why */ ,  -- line\n b) from t"}},
      // Nulls sort as on Oracle: last ascending, first descending, unless the key says where. A key
      // k sorts by "(k) IS NULL, k", so a window's sort (partition keys likewise) serves an ORDER BY
      // over the same keys; a bare name (perhaps an alias), a position, a key after a set operator
      // or before a RANGE frame says NULLS LAST or NULLS FIRST.
      {"select a from t order by t.a, t.b desc, c asc, 2",
       {"select a from t order by (t.a) IS NULL, t.a, (t.b) IS NULL DESC, t.b desc, c asc NULLS LAST, 2 "
        "NULLS "
        "LAST"}},
      {"select a from t ORDER BY 2 DESC NULLS LAST, a + 1 nulls first, case when a = 1 then 0 end",
       {"select a from t ORDER BY 2 DESC NULLS LAST, ORA_ADD('+', a, 1) nulls first, (case when a = 1 then 0 "
        "end) IS NULL, case when a = 1 then 0 end"}},
      {"select a from t order by t.a -- why\n, b /* b */ desc",
       {"select a from t order by (t.a) IS NULL, t.a -- why\n, b /* b */ desc NULLS FIRST"}},
      {"select sum(v) over (partition by k order by d desc rows between unbounded preceding and current row) "
       "s "
       "from t order by t.k, t.d desc",
       {"select ORA_SUM(v) over (partition by (k) IS NULL, k order by (d) IS NULL DESC, d desc rows between "
        "unbounded preceding and current row) s from t order by (t.k) IS NULL, t.k, (t.d) IS NULL DESC, t.d "
        "desc"}},
      {"select sum(v) over (order by d range between 1 preceding and current row) from t",
       {"select ORA_SUM(v) over (order by d NULLS LAST range between 1 preceding and current row) from t"}},
      // A subquery's order is seen only through a row limit: without one its ORDER BY stays as
      // written (it steers the plan); with one its nulls sort as on Oracle.
      {"select x from (select x from t order by t.x) union all select y from u order by u.y",
       {"select x from (select x from t order by t.x) union all select y from u order by u.y NULLS LAST"}},
      {"select x from (select x, sum(v) over (partition by k) s from t order by t.x desc) v order by v.x",
       {"select x from (select x, ORA_SUM(v) over (partition by (k) IS NULL, k) s from t order by t.x desc) v "
        "order by (v.x) IS NULL, v.x"}},
      // DECODE searching only texts that read as no number is a simple CASE: no call, and only the
      // result taken is worked out. Any other DECODE stays the dialect's function.
      {"select decode(u, 'KG', p, 'UN', q, 0), decode(k, 'EX', f(k)), decode(k, '5', 1, 2), decode(k, null, 1), "
       "decode(k, '', 1), decode(k, 'KG') from t",
       {"select CASE (u) WHEN 'KG' THEN p WHEN 'UN' THEN q ELSE 0 END, CASE (k) WHEN 'EX' THEN f(k) END, "
        "decode(k, '5', 1, 2), decode(k, null, 1), decode(k, '', 1), decode(k, 'KG') from t"}},
      // DECODE of constants (a bind variable against literals or NULL) chooses with DECODE's own
      // matches, which SQLite works out once; only the result taken is evaluated per row.
      {"select x from t where c = decode(:c, 0, c, :c) and u = decode(:u, null, u, 'SP', v, :u)",
       {"select x from t where c = CASE WHEN DECODE(:C, 0, 1, 0) = 1 THEN c ELSE :C END and u = CASE WHEN "
        "DECODE(:U, null, 1, 0) = 1 THEN u WHEN DECODE(:U, 'SP', 1, 0) = 1 THEN v ELSE :U END"}},
      {"select x from (select x from t order by t.x fetch first 3 rows only)",
       {"select x from (select x from t order by (t.x) IS NULL, t.x fetch first 3 rows only)"}},
  };
  for (const Case& c : cases) EXPECT_EQ(translate(c.oracle), c.sqlite) << c.oracle;
}

TEST(OracleTranslator, RejectsWhatItCannotRunFaithfully) {
  const std::pair<const char*, const char*> cases[] = {
      {"SELECT ROWNUM CODIGO_ESTADO, E.UF FROM NALVO_MAT.ESTADO E", "ROWNUM"},
      {"select * from a, b where a.k = b.k(+)", "(+)"},
      {"select k from t connect by prior k = p", "CONNECT BY"},
      {"select k from t start with k = 1", "START WITH"},
      {"merge into t using s on (t.k = s.k) when matched then update set v = 1", "MERGE"},
      {"declare x number; begin null; end;", "DECLARE"},
      {"begin x := 1; end;", ":="},
      {"begin commit; end;", "COMMIT"},
      {"select 1 from dual; select 2 from dual", "one SQL statement"},
      {"select 'open from dual", "Unterminated string"},
      {"select (1 from dual", "parentheses"},
  };
  for (const auto& [sql, named] : cases) {
    try {
      translate(sql);
      ADD_FAILURE() << "accepted: " << sql;
    } catch (const DatabaseError& e) {
      EXPECT_NE(std::string(e.what()).find(named), std::string::npos) << sql << " -> " << e.what();
    }
  }
}

TEST(OracleTranslator, BoundsItsNestingWithAClearError) {
  const auto nested = [](size_t levels) {
    return "select " + std::string(levels, '(') + "1" + std::string(levels, ')') + " from dual";
  };
  EXPECT_EQ(translate(nested(200)), std::vector<std::string>{nested(200)});
  for (size_t levels : {201, 5500}) {
    try {
      translate(nested(levels));
      ADD_FAILURE() << "accepted " << levels << " levels";
    } catch (const DatabaseError& e) {
      EXPECT_NE(std::string(e.what()).find("nested too deeply"), std::string::npos) << e.what();
    }
  }
  std::string cases = "select ";
  for (int i = 0; i < 300; ++i) cases += "case when a = 1 then ";
  EXPECT_THROW(translate(cases), DatabaseError);
}

}  // namespace
