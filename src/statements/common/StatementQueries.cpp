/*
 * Sets up the companies' validation query and runs the request's company list through it, storing
 * the resulting switch and header text in `selecao` for later steps to read.
 */
#include "statements/common/StatementQueries.h"

#include "statements/common/MultiValueFilter.h"

namespace statements::common {

StatementQueries::StatementQueries() { Q_Empresa.sql() << QString::fromUtf8(kEmpresas.validationSql); }

void StatementQueries::preparaEmpresas(StatementRequest& request, const Notify& notify,
                                       bool blankLineListsEvery) {
  // Works on a copy, so the blank-line option applies to this call alone.
  MultiValueKey key = kEmpresas;
  key.blankLineListsEvery = blankLineListsEvery;
  const MultiValueResult empresas =
      aplicaFiltroMultiplo(key, request.empresas, QStringLiteral("dbeEmpresa"), Q_Empresa, request, notify);
  request.selecao.empresa = empresas.flag;
  request.selecao.empresas = empresas.header;
}

}  // namespace statements::common
