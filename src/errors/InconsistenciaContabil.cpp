/*
 * Runs one round of the accounting check as two PL/SQL blocks around a modal listing. The listing
 * form hangs on a global pointer, which the clean-up deletes and resets before the second block
 * runs.
 */
#include "errors/InconsistenciaContabil.h"

#include "data/Query.h"
#include "errors/TF_ProcessarContabilizacaoInconsistencia.h"
#include "ui/Interaction.h"

#include <QStringList>

namespace errors {
namespace {

// The block's lines are sent joined without separators, as one line.
void executaBloco(const QStringList& linhas) {
  data::Query bloco;
  // The blanks that start the inner lines keep the words apart: joined, they give "BEGIN
  // NALVO_FIS...", where BEGIN would otherwise run into the name.
  bloco.setSql({linhas.join(QString())});
  bloco.execSql();
}

void mostraInconsistencias() {
  F_ProcessarContabilizacaoInconsistencia = new TF_ProcessarContabilizacaoInconsistencia();
  F_ProcessarContabilizacaoInconsistencia->AbreInconsistencias();
  if (!F_ProcessarContabilizacaoInconsistencia->Q_Inconsistencia.isEmpty())
    ui::interaction().execDialog(F_ProcessarContabilizacaoInconsistencia);
}

void liberaEZera() {
  // Deleting null does nothing, which covers a constructor that threw before the pointer was
  // assigned.
  delete F_ProcessarContabilizacaoInconsistencia;
  F_ProcessarContabilizacaoInconsistencia = nullptr;
  executaBloco({QStringLiteral("BEGIN"),
                QStringLiteral("  NALVO_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;"),
                QStringLiteral("  DELETE NALVO_FIS.INCONSISTENCIA_CONTABILIZACAO;"), QStringLiteral("END;")});
}

}  // namespace

void ProcessaInconsistenciaContabil() {
  executaBloco({QStringLiteral("BEGIN"),
                QStringLiteral("  NALVO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;"),
                QStringLiteral("END;")});
  try {
    mostraInconsistencias();
  } catch (...) {
    liberaEZera();
    throw;
  }
  liberaEZera();
}

}  // namespace errors
