#pragma once

#include "statements/common/StatementQueries.h"
#include "statements/common/StatementRequest.h"
#include "statements/sales/SharedItemPass.h"

namespace statements::sales {

// The sales result statement apart from its window: its queries, the checks of a request, the
// IN-clause lists, the query parameters and the choice of queries and layout for the report type.
// The window and `demonstrativo render` run the same steps.
class SalesStatement : public common::StatementQueries {
 public:
  // The printable layouts; the second of each pair prints the returns alone when there are no sales.
  enum class Layout {
    PPR_ResultadoVenda,
    ppReportDevAnalitico,
    PPR_ResultadoVendaSintetico,
    ppReportDevSintetico,
    PPR_ResultadoVendaSinteticoCliente,
    ppReportDevSinteticoCliente,
  };

  SalesStatement();

  data::Query Q_ResumoProduto;
  data::Query qryCatSaida;
  data::Query qryCatEntrada;
  data::Query qryLinha;

  // Checks `request`, fills its lists' switches and header texts and the IN-clause table, and opens
  // the queries of its report type; returns the layout to print. A check that fails is told
  // through `notify` and throws SilentAbort.
  Layout seleciona(common::StatementRequest& request, const common::Notify& notify);

  data::Query& PreparaConsulta(data::Query& query, const common::StatementRequest& request) override;

 private:
  void preparaListas(common::StatementRequest& request, const common::Notify& notify);

  SharedItemPass itemPass_;
};

}  // namespace statements::sales
