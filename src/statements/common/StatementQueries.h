#pragma once

#include "data/Query.h"
#include "statements/common/StatementRequest.h"

#include <QStringList>

namespace statements::common {

// The queries every statement has, by the names the ERP knows them; a statement adds its own
// summary queries beside them.
class StatementQueries {
 public:
  virtual ~StatementQueries() = default;
  StatementQueries(const StatementQueries&) = delete;
  StatementQueries& operator=(const StatementQueries&) = delete;

  data::Query Q_Relatorio;
  data::Query Q_RelatorioSintetico;
  data::Query Q_RelatorioSinteticoCliente;
  data::Query Q_Devolucoes;
  data::Query Q_DevolucaoSintetico;
  data::Query Q_DevolucaoSinteticoCliente;
  data::Query Q_Total;
  data::Query Q_Empresa;  // the companies' validation

  // Closes `query`, binds every filter parameter of `request`, opens it and returns it.
  virtual data::Query& PreparaConsulta(data::Query& query, const StatementRequest& request) = 0;

 protected:
  StatementQueries();

  // The companies' list of `request`: checked, under its IN-clause key, its switch and header text.
  // With `blankLineListsEvery` a blank line of the list inserts an unchecked 0 (every company).
  void preparaEmpresas(StatementRequest& request, const Notify& notify, bool blankLineListsEvery = false);

  // Loads the shared queries' statements from the statement's own table of them (`Which` names its
  // statements as the members are named).
  template <typename Which, typename Load>
  void loadShared(Load load) {
    Q_Relatorio.setSql(load(Which::Q_Relatorio));
    Q_RelatorioSintetico.setSql(load(Which::Q_RelatorioSintetico));
    Q_RelatorioSinteticoCliente.setSql(load(Which::Q_RelatorioSinteticoCliente));
    Q_Devolucoes.setSql(load(Which::Q_Devolucoes));
    Q_DevolucaoSintetico.setSql(load(Which::Q_DevolucaoSintetico));
    Q_DevolucaoSinteticoCliente.setSql(load(Which::Q_DevolucaoSinteticoCliente));
    Q_Total.setSql(load(Which::Q_Total));
  }
};

}  // namespace statements::common
