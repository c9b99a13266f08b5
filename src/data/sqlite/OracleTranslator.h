#pragma once

#include <functional>
#include <string>
#include <vector>

namespace data::sqlite {

// The database a statement is translated for.
enum class Target { Sqlite, Postgres };

// What one Oracle statement becomes on the target.
struct Translation {
  std::vector<std::string> statements;  // run in this order
  bool block = false;                   // an anonymous BEGIN ... END; block (returns no rows)
  // PostgreSQL: per statement, the upper-case bind name behind each $n (SQLite keeps the names).
  std::vector<std::vector<std::string>> bindNames = {};
};

// Rewrites the Oracle dialect the module's statements use into SQLite SQL, token by token: string
// literals, quoted names and comments reach SQLite as written.
//
//  - ERP schemas (NALVO, NALVO_VEN, NALVO_FIN, NALVO_MAT, NALVO_NFE, NALVO_FIS) are dropped:
//    SCHEMA.REL -> REL when REL is a table or view; SCHEMA.FUNC(args) -> FUNC(args); SCHEMA.FUNC ->
//    FUNC(); SCHEMA.PKG.FUNC[(args)] -> PKG_FUNC(args) / PKG_FUNC(); names come out upper case.
//  - SYSDATE -> ORA_SYSDATE(), USER -> ORA_USER(); ROUND, SUBSTR, TRIM, UPPER, LOWER, SUM, AVG ->
//    ORA_ROUND ... (Oracle's versions, under names of their own).
//  - a * b / c -> ORA_MUL('*/', a, b, c): text operands read as Oracle reads them, floating-point
//    division that fails on a zero divisor, as on Oracle (OracleArithmetic.h).
//  - a + b - c -> ORA_ADD('+-', a, b, c): decimal addition (OracleArithmetic.h).
//  - a || b || c -> ORA_CONCAT(a, b, c): Oracle's null rule and precedence (same as + and -).
//    Long runs of any of them are split into nested calls within SQLite's argument limit.
//  - :name -> :NAME; DELETE t -> DELETE FROM t.
//  - ORDER BY keys (windows included) sort nulls as Oracle does, last ascending and first
//    descending: k -> (k) IS NULL, k (a window's PARTITION BY keys too, so its sort still serves an
//    ORDER BY over the same keys); a bare name, a position, a key after a set operator or before a
//    RANGE frame gets NULLS LAST / NULLS FIRST. A key that names its place is kept.
//  - BEGIN s1; s2; END; -> each statement; a procedure call p(args); becomes SELECT p(args).
//  - SET ROLE ... -> nothing (SQLite has no roles).
//
// For PostgreSQL with orafce (its oracle schema first on the search path), which already has
// Oracle's DATE, DUAL, TO_CHAR, TO_DATE and TRUNC, only this differs:
//  - DECODE(e, s1, r1, ..., d) -> CASE WHEN (e) IS NOT DISTINCT FROM (s1) THEN r1 ... ELSE d END, and
//    NVL -> COALESCE: any number of pairs, values of mixed types.
//  - ROUND(x[, n]) -> ROUND(CAST(x AS NUMERIC)[, n]): half away from zero, also for doubles.
//  - ERP schemas stay (the server has them): SCHEMA.FUNC -> SCHEMA.FUNC(); SCHEMA.PKG.FUNC[(args)]
//    -> SCHEMA.PKG_FUNC(args) / SCHEMA.PKG_FUNC().
//  - SYSDATE -> ORACLE.SYSDATE(), USER -> UPPER(CURRENT_USER); MINUS -> EXCEPT.
//  - a / b -> a / CAST(b AS NUMERIC): no integer division.
//  - a || b || c -> NULLIF(CONCAT(a, b, c), ''): Oracle's null rule; long runs nested as above.
//  - :name -> $n, one number per name (Translation::bindNames).
//  - DELETE, blocks and SET ROLE as above.
// Constructs with no faithful translation (ROWNUM, (+), CONNECT BY, MERGE, PL/SQL) throw
// DatabaseError naming them, as does more than one statement outside a block or nesting deeper
// than 200 levels.
class OracleTranslator {
 public:
  // Tells whether a table or view of that (upper-case) name exists.
  using RelationCheck = std::function<bool(const std::string& upperName)>;

  explicit OracleTranslator(RelationCheck isRelation, Target target = Target::Sqlite)
      : isRelation_(std::move(isRelation)), target_(target) {}

  Translation translate(const std::string& sql) const;

 private:
  RelationCheck isRelation_;
  Target target_;
};

}  // namespace data::sqlite
