#include "routines/Arguments.h"
#include "routines/Lookup.h"
#include "routines/Routines.h"

namespace erp {
namespace {

// Quotes are national currency units per unit of the currency; the national currency is 1.
// Without a date the latest quote counts.
const char* const kQuoteSql =
    "SELECT CASE WHEN ?1 = (SELECT MOEDA_NACIONAL FROM CONFIG_NALVO) THEN 1 ELSE"
    " (SELECT VALOR FROM COTACAO_INDICE WHERE CODIGO_INDICE = ?1 AND (?2 IS NULL OR DATA_COTACAO <= ?2)"
    "  ORDER BY DATA_COTACAO DESC LIMIT 1) END";

Outcome quote(sqlite3_context* context, sqlite3_value* currency, sqlite3_value* date, double& result) {
  std::optional<double> day = dateArgument(date);
  if (sqlite3_value_type(date) != SQLITE_NULL && !day) {
    sqlite3_result_error(context, "ORA-01858: a non-numeric character was found where a numeric was expected",
                         -1);
    return Outcome::Error;
  }
  Argument dateArgument = day ? Argument(*day) : Argument(date);
  return queryDouble(context, kQuoteSql, {currency, dateArgument}, result);
}

}  // namespace

void valorIndice(sqlite3_context* context, int, sqlite3_value** argv) {
  double value = 0;
  Outcome outcome = quote(context, argv[0], argv[1], value);
  if (outcome == Outcome::Value)
    sqlite3_result_double(context, value);
  else if (outcome == Outcome::Null)
    sqlite3_result_null(context);
}

// Factor turning an amount of one currency into another: from the quotes of the date, or, without
// a date, from the given quote of the target currency (the source at its latest quote).
// NULL when a quote is missing.
void conversaoMoedas2(sqlite3_context* context, int, sqlite3_value** argv) {
  sqlite3_value* from = argv[0];
  sqlite3_value* to = argv[1];
  sqlite3_value* date = argv[2];
  sqlite3_value* value = argv[3];
  if (sqlite3_value_type(from) == SQLITE_NULL || sqlite3_value_type(to) == SQLITE_NULL)
    return sqlite3_result_null(context);
  if (sqlite3_value_double(from) == sqlite3_value_double(to)) return sqlite3_result_double(context, 1);
  double fromQuote = 0, toQuote = 0;
  Outcome outcome = quote(context, from, date, fromQuote);
  if (outcome != Outcome::Value) {
    if (outcome == Outcome::Null) sqlite3_result_null(context);
    return;
  }
  if (sqlite3_value_type(date) == SQLITE_NULL && sqlite3_value_type(value) != SQLITE_NULL) {
    std::optional<double> given = numberArgument(value);
    if (!given) return sqlite3_result_error(context, "ORA-01722: invalid number", -1);
    toQuote = *given;
  } else {
    outcome = quote(context, to, date, toQuote);
    if (outcome == Outcome::Error) return;
    if (outcome == Outcome::Null) return sqlite3_result_null(context);
  }
  if (toQuote == 0) return sqlite3_result_null(context);
  sqlite3_result_double(context, fromQuote / toQuote);
}

}  // namespace erp
