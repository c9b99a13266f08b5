#include "routines/SqliteApi.h"
SQLITE_EXTENSION_INIT1

#include "routines/CloseWatch.h"
#include "routines/ConnectionState.h"
#include "routines/Routines.h"

#include <iterator>

namespace {

struct Routine {
  const char* name;
  int arguments;
  bool deterministic;
  void (*function)(sqlite3_context*, int, sqlite3_value**);
};

const Routine kRoutines[] = {
    {"PKG_NALVO_GET_EMPRESA", 0, false, erp::getEmpresa},
    {"PKG_NALVO_SET_EMPRESA", 1, false, erp::setEmpresa},
    {"SET_NLS_PARAMETERS", 0, false, erp::setNlsParameters},
    {"PERMISSAO_EMPRESA", 1, false, erp::permissaoEmpresa},
    {"PKG_ERRO_MENSAGEM_ERRO", 1, true, erp::mensagemErro},
    {"CUSTO_MEDIO", 3, false, erp::custoMedio},
    {"CUSTO_MEDIO_CAPOTE", 3, false, erp::custoMedioCapote},
    {"CUSTO_MEDIO_COMPOSTO", 5, false, erp::custoMedioComposto},
    {"RATEIO_FRETE_ITEM", 2, false, erp::rateioFreteItem},
    {"VALOR_INDICE", 2, false, erp::valorIndice},
    {"CONVERSAO_MOEDAS2", 4, false, erp::conversaoMoedas2},
    {"PKG_INCONSISTENCIA_CONTABIL_REGISTRA_INCONSISTENCIA", 6, false, erp::registraInconsistencia},
    {"PKG_INCONSISTENCIA_CONTABIL_GRAVA_INCONSISTENCIA", 0, false, erp::gravaInconsistencia},
    {"PKG_INCONSISTENCIA_CONTABIL_ZERA_INCONSISTENCIA", 0, false, erp::zeraInconsistencia},
    {"NLS_NUMERO", 1, true, erp::nlsNumero},
    {"NLS_DATA", 1, true, erp::nlsData},
};

// The IN-clause lists belong to the session: a temporary table is private to its connection, with
// its indexes.
// Values the module binds as text are read back as the session's number and date settings would.
const char* const kClausulaInSql =
    "CREATE TEMP TABLE IF NOT EXISTS CLAUSULA_IN (CHAVE INTEGER, NUMERO REAL, DATA DATE, CARACTER TEXT);"
    // The statements look a list up per item row: by code, or by product code for the purchase costs.
    "CREATE INDEX IF NOT EXISTS temp.CLAUSULA_IN_NUMERO ON CLAUSULA_IN (CHAVE, NUMERO);"
    "CREATE INDEX IF NOT EXISTS temp.CLAUSULA_IN_CARACTER ON CLAUSULA_IN (CHAVE, CARACTER);"
    "CREATE TEMP TRIGGER IF NOT EXISTS CLAUSULA_IN_NLS AFTER INSERT ON CLAUSULA_IN"
    " WHEN typeof(NEW.NUMERO) = 'text' OR typeof(NEW.DATA) = 'text'"
    " BEGIN UPDATE CLAUSULA_IN SET NUMERO = NLS_NUMERO(NUMERO), DATA = NLS_DATA(DATA) WHERE rowid = "
    "NEW.rowid; END;";

void releaseState(void* state) {
  auto* connection = static_cast<erp::ConnectionState*>(state);
  if (--connection->registrations == 0) delete connection;
}

}  // namespace

extern "C" int sqlite3_erp_init(sqlite3* db, char** errorMessage, const sqlite3_api_routines* api) {
  SQLITE_EXTENSION_INIT2(api);
  auto* state = new erp::ConnectionState;
  for (const Routine& routine : kRoutines) {
    const int flags = SQLITE_UTF8 | (routine.deterministic ? SQLITE_DETERMINISTIC : 0);
    ++state->registrations;
    int rc = sqlite3_create_function_v2(db, routine.name, routine.arguments, flags, state, routine.function,
                                        nullptr, nullptr, releaseState);
    // On failure SQLite has already called releaseState for this registration.
    if (rc != SQLITE_OK) return rc;
  }
  if (int rc = erp::watchConnectionClose(db, state, releaseState); rc != SQLITE_OK) return rc;
  return sqlite3_exec(db, kClausulaInSql, nullptr, nullptr, errorMessage);
}
