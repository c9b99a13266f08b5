#include "routines/Arguments.h"
#include "routines/ConnectionState.h"
#include "routines/Lookup.h"
#include "routines/Routines.h"

#include <cmath>

namespace erp {

void getEmpresa(sqlite3_context* context, int, sqlite3_value**) {
  const std::optional<double>& empresa = stateOf(context).empresa;
  if (!empresa) return sqlite3_result_null(context);
  // A whole code comes back as an integer, as the company tables hold it.
  if (*empresa == std::floor(*empresa) && std::fabs(*empresa) < 1e15)
    return sqlite3_result_int64(context, static_cast<sqlite3_int64>(*empresa));
  sqlite3_result_double(context, *empresa);
}

void setEmpresa(sqlite3_context* context, int, sqlite3_value** argv) {
  ConnectionState& state = stateOf(context);
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
    state.empresa.reset();
    return sqlite3_result_null(context);
  }
  std::optional<double> code = numberArgument(argv[0]);
  if (!code) return sqlite3_result_error(context, "ORA-06502: PL/SQL: numeric or value error", -1);
  state.empresa = *code;
  sqlite3_result_null(context);
}

void setNlsParameters(sqlite3_context* context, int, sqlite3_value**) {
  // The session already reads numbers and dates bound as text the way the module writes them
  // (see NlsText and the IN-clause trigger), so there is nothing to switch.
  sqlite3_result_null(context);
}

void permissaoEmpresa(sqlite3_context* context, int, sqlite3_value** argv) {
  double found = 0;
  Outcome outcome =
      queryDouble(context, "SELECT 1 FROM EMPRESAS_PERMITIDAS WHERE CODIGO_EMPRESA = ?1", {argv[0]}, found);
  if (outcome != Outcome::Error) sqlite3_result_int(context, outcome == Outcome::Value ? 1 : 0);
}

}  // namespace erp
