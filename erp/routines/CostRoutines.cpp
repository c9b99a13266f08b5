#include "routines/Arguments.h"
#include "routines/ConnectionState.h"
#include "routines/Lookup.h"
#include "routines/Routines.h"

#include <cmath>
#include <string>

namespace erp {
namespace {

// A figure holds from its month on: each query lists a product's months (MES, figure) in the order
// of preference, and the figure for a date is the first one of a month up to that date.

// The monthly company-wide figures, newest first, for a product given by its code.
const char* const kCustoMedioSql =
    "SELECT C.MES, C.CUSTO_MEDIO FROM CUSTO_PRODUTO C JOIN PRODUTO P ON P.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO"
    " WHERE P.CODIGO_PRODUTO = ?1 AND C.CODIGO_EMPRESA = ?2 AND C.CODIGO_ALMOXARIFADO = 0"
    " ORDER BY C.MES DESC";
const char* const kCustoMedioCapoteSql =
    "SELECT C.MES, C.CUSTO_MEDIO_CAPOTE FROM CUSTO_PRODUTO C JOIN PRODUTO P ON P.SEQUENCIAL_PRODUTO = "
    "C.SEQUENCIAL_PRODUTO"
    " WHERE P.CODIGO_PRODUTO = ?1 AND C.CODIGO_EMPRESA = ?2 AND C.CODIGO_ALMOXARIFADO = 0"
    " ORDER BY C.MES DESC";

// The warehouse's own figures first, then the company-wide ones, newest first.
const char* const kCustoMedioCompostoSql =
    "SELECT MES, CUSTO_MEDIO FROM CUSTO_PRODUTO WHERE SEQUENCIAL_PRODUTO = ?1 AND CODIGO_EMPRESA = ?2"
    " AND CODIGO_ALMOXARIFADO IN (?3, 0) ORDER BY CODIGO_ALMOXARIFADO = 0, MES DESC";

// Product codes are text; a code that arrives as the number 12 (or 12.0) means '12'.
Argument productCode(sqlite3_value* value) {
  if (sqlite3_value_type(value) == SQLITE_FLOAT) {
    double number = sqlite3_value_double(value);
    if (number == std::floor(number) && std::fabs(number) < 1e15)
      return std::to_string(static_cast<long long>(number));
  }
  return value;
}

// Reads the months of a figure; false when that failed (reported through the context). A month
// that is not a number is never on or before a day number, so it is left out.
bool readMonths(sqlite3_context* context, const char* sql, std::initializer_list<Argument> args,
                RoutineMemo::DatedRows& months) {
  bool copied = true;
  const bool read = forEachRow(context, sql, args, [&](sqlite3_stmt* stmt) {
    const int type = sqlite3_column_type(stmt, 0);
    if (type != SQLITE_INTEGER && type != SQLITE_FLOAT) return;
    OwnedValue figure(sqlite3_value_dup(sqlite3_column_value(stmt, 1)));
    if (!figure) copied = false;
    months.push_back({sqlite3_column_double(stmt, 0), std::move(figure)});
  });
  if (read && !copied) sqlite3_result_error_nomem(context);
  return read && copied;
}

// Makes the figure for the date the function's result (NULL when no month is early enough). A
// product's months are read once while the memo holds.
void figureForDate(sqlite3_context* context, const char* sql, std::initializer_list<Argument> args,
                   double date) {
  RoutineMemo& memo = stateOf(context).memo;
  const bool memoised = memo.usable(sqlite3_context_db_handle(context));
  std::string key = memoised ? memoKey(sql, args) : std::string();
  const RoutineMemo::DatedRows* months = memoised ? memo.dated(key) : nullptr;
  RoutineMemo::DatedRows read;
  if (!months) {
    if (!readMonths(context, sql, args, read)) return;
    months = memoised ? &memo.keepDated(std::move(key), std::move(read)) : &read;
  }
  for (const RoutineMemo::DatedRow& month : *months) {
    if (month.date <= date) return sqlite3_result_value(context, month.value.get());
  }
  sqlite3_result_null(context);
}

void companyCost(sqlite3_context* context, sqlite3_value** argv, const char* sql) {
  std::optional<double> date = dateArgument(argv[1]);
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL || !date) return sqlite3_result_null(context);
  figureForDate(context, sql, {productCode(argv[0]), argv[2]}, *date);
}

}  // namespace

void custoMedio(sqlite3_context* context, int, sqlite3_value** argv) {
  companyCost(context, argv, kCustoMedioSql);
}

void custoMedioCapote(sqlite3_context* context, int, sqlite3_value** argv) {
  companyCost(context, argv, kCustoMedioCapoteSql);
}

// The weight argument is part of the ERP's call; the average cost is per unit of the product's
// own measure, so it does not change the figure.
void custoMedioComposto(sqlite3_context* context, int, sqlite3_value** argv) {
  std::optional<double> date = dateArgument(argv[1]);
  if (!date) return sqlite3_result_null(context);
  figureForDate(context, kCustoMedioCompostoSql, {argv[0], argv[2], argv[3]}, *date);
}

}  // namespace erp
