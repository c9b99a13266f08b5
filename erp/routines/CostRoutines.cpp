#include "routines/Arguments.h"
#include "routines/DatedLookup.h"
#include "routines/Lookup.h"
#include "routines/Routines.h"

#include <cmath>
#include <string>

namespace erp {
namespace {

#define COMPANY_COST_FROM                                                               \
  " FROM CUSTO_PRODUTO C JOIN PRODUTO P ON P.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO" \
  " WHERE P.CODIGO_PRODUTO = ?1 AND C.CODIGO_EMPRESA = ?2 AND C.CODIGO_ALMOXARIFADO = 0"

// The latest monthly company-wide figures up to the date, for a product given by its code.
const DatedQuery kCustoMedio = {"SELECT C.CUSTO_MEDIO" COMPANY_COST_FROM
                                " AND C.MES <= ?3 ORDER BY C.MES DESC LIMIT 1",
                                "SELECT C.MES" COMPANY_COST_FROM};
const DatedQuery kCustoMedioCapote = {"SELECT C.CUSTO_MEDIO_CAPOTE" COMPANY_COST_FROM
                                      " AND C.MES <= ?3 ORDER BY C.MES DESC LIMIT 1",
                                      "SELECT C.MES" COMPANY_COST_FROM};

// The warehouse's own figure when it has one up to the date, else the company-wide one.
#define COMPOSITE_COST_WHERE \
  " WHERE SEQUENCIAL_PRODUTO = ?1 AND CODIGO_EMPRESA = ?2 AND CODIGO_ALMOXARIFADO IN (?3, 0)"
const DatedQuery kCustoMedioComposto = {"SELECT CUSTO_MEDIO FROM CUSTO_PRODUTO" COMPOSITE_COST_WHERE
                                        " AND MES <= ?4 ORDER BY CODIGO_ALMOXARIFADO = 0, MES DESC LIMIT 1",
                                        "SELECT MES FROM CUSTO_PRODUTO" COMPOSITE_COST_WHERE};

// Product codes are text; a code that arrives as the number 12 (or 12.0) means '12'.
Argument productCode(sqlite3_value* value) {
  if (sqlite3_value_type(value) == SQLITE_FLOAT) {
    double number = sqlite3_value_double(value);
    if (number == std::floor(number) && std::fabs(number) < 1e15)
      return std::to_string(static_cast<long long>(number));
  }
  return value;
}

void companyCost(sqlite3_context* context, sqlite3_value** argv, const DatedQuery& query) {
  std::optional<double> date = dateArgument(argv[1]);
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL || !date) return sqlite3_result_null(context);
  resultForDate(context, query, *date, {productCode(argv[0]), argv[2]});
}

}  // namespace

void custoMedio(sqlite3_context* context, int, sqlite3_value** argv) {
  companyCost(context, argv, kCustoMedio);
}

void custoMedioCapote(sqlite3_context* context, int, sqlite3_value** argv) {
  companyCost(context, argv, kCustoMedioCapote);
}

// The weight argument is part of the ERP's call; the average cost is per unit of the product's
// own measure, so it does not change the figure.
void custoMedioComposto(sqlite3_context* context, int, sqlite3_value** argv) {
  std::optional<double> date = dateArgument(argv[1]);
  if (!date) return sqlite3_result_null(context);
  resultForDate(context, kCustoMedioComposto, *date, {argv[0], argv[2], argv[3]});
}

}  // namespace erp
