/*
 * Collects accounting inconsistencies in the connection's state until they are either written to
 * INCONSISTENCIA_CONTABILIZACAO or discarded. The three SQL functions share one pending list, so
 * findings registered on one connection are not seen by another. Each returns NULL on success.
 */
#include "routines/ConnectionState.h"
#include "routines/Lookup.h"
#include "routines/Routines.h"

namespace erp {

void registraInconsistencia(sqlite3_context* context, int, sqlite3_value** argv) {
  // SQLite's argument values last only for the call, so each is duplicated. The arguments must
  // come in the order of the struct's fields.
  PendingInconsistency finding{
      OwnedValue(sqlite3_value_dup(argv[0])), OwnedValue(sqlite3_value_dup(argv[1])),
      OwnedValue(sqlite3_value_dup(argv[2])), OwnedValue(sqlite3_value_dup(argv[3])),
      OwnedValue(sqlite3_value_dup(argv[4])), OwnedValue(sqlite3_value_dup(argv[5]))};
  stateOf(context).pendingInconsistencies.push_back(std::move(finding));
  sqlite3_result_null(context);
}

void gravaInconsistencia(sqlite3_context* context, int, sqlite3_value**) {
  std::vector<PendingInconsistency>& pending = stateOf(context).pendingInconsistencies;
  for (const PendingInconsistency& finding : pending) {
    // A failed insert returns before the clear below; an empty list inserts nothing.
    if (!executeStatement(
            context,
            "INSERT INTO INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO,"
            " DESCRICAO_ERRO) VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
            {finding.empresa.get(), finding.data.get(), finding.chave.get(), finding.especie.get(),
             finding.documento.get(), finding.descricao.get()}))
      return;
  }
  // Recorded findings leave the session, so a second call does not record them twice.
  pending.clear();
  sqlite3_result_null(context);
}

void zeraInconsistencia(sqlite3_context* context, int, sqlite3_value**) {
  stateOf(context).pendingInconsistencies.clear();
  sqlite3_result_null(context);
}

}  // namespace erp
