#pragma once

#include <functional>
#include <string>
#include <vector>

namespace data::sqlite {

// What one Oracle statement becomes on SQLite.
struct Translation {
  std::vector<std::string> statements;  // run in this order
  bool block = false;                   // an anonymous BEGIN ... END; block (returns no rows)
};

// Rewrites the Oracle dialect the module's statements use into SQLite SQL, token by token: string
// literals, quoted names and comments reach SQLite as written.
//
//  - ERP schemas (NALVO, NALVO_VEN, NALVO_FIN, NALVO_MAT, NALVO_NFE, NALVO_FIS) are dropped:
//    SCHEMA.REL -> REL when REL is a table or view; SCHEMA.FUNC(args) -> FUNC(args); SCHEMA.FUNC ->
//    FUNC(); SCHEMA.PKG.FUNC[(args)] -> PKG_FUNC(args) / PKG_FUNC(); names come out upper case.
//  - SYSDATE -> ORA_SYSDATE(), USER -> ORA_USER(); ROUND, SUBSTR, TRIM, UPPER, LOWER, SUM, AVG ->
//    ORA_ROUND ... (Oracle's versions, under names of their own).
//  - a / b -> a / ORA_DIVISOR(b): floating-point division that fails on a zero divisor, as on Oracle.
//  - a + b - c -> ORA_ADD('+-', a, b, c): decimal addition (OracleArithmetic.h).
//  - a || b || c -> ORA_CONCAT(a, b, c): Oracle's null rule and precedence (same as + and -).
//    Long runs of either are split into nested calls within SQLite's argument limit.
//  - :name -> :NAME; DELETE t -> DELETE FROM t.
//  - BEGIN s1; s2; END; -> each statement; a procedure call p(args); becomes SELECT p(args).
//  - SET ROLE ... -> nothing (SQLite has no roles).
// Constructs with no faithful translation (ROWNUM, (+), CONNECT BY, MERGE, PL/SQL) throw
// DatabaseError naming them, as does more than one statement outside a block or nesting deeper
// than 200 levels.
class OracleTranslator {
 public:
  // Tells whether a table or view of that (upper-case) name exists.
  using RelationCheck = std::function<bool(const std::string& upperName)>;

  explicit OracleTranslator(RelationCheck isRelation) : isRelation_(std::move(isRelation)) {}

  Translation translate(const std::string& sql) const;

 private:
  RelationCheck isRelation_;
};

}  // namespace data::sqlite
