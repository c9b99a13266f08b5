#pragma once

#include "statements/billing/BillingQueries.h"
#include "statements/common/StatementQueries.h"
#include "statements/common/StatementRequest.h"

#include <QtGlobal>

namespace statements::billing {

// The billing-based statement apart from its window: its queries, the checks of a request (with
// the currency and its quotes), the IN-clause lists, the query parameters and the choice of
// queries and layout for the report kind. The window and `demonstrativo render` run the same steps.
class BillingStatement : public common::StatementQueries {
 public:
  // The printable layouts; the ppReportDev ones print the returns alone when there are no sales.
  enum class Layout {
    PPR_ResultadoVenda,
    PPR_ResultadoVendaSintetico,
    PPR_ResultadoVendaSinteticoCliente,
    PPR_ResultadoVendaResumo,
    ppReportDevAnalitico,
    ppReportDevSintetico,
    ppReportDevSinteticoCliente,
  };

  explicit BillingStatement(BillingEdition edition = BillingEdition::Faturamento);

  // The statement or its customer edition; the queries and layouts follow it.
  BillingEdition edition() const { return edition_; }

  data::Query Q_ResumoFaturamento;
  data::Query Q_RelatorioSomenteResumo;  // not in the customer edition
  data::Query Q_TabelaPreco;             // not in the customer edition
  data::Query Q_ExecutaCusto;            // the customer edition's purchase-cost step
  data::Query Q_Cabecalho;               // the returns-only layouts' page header texts, one row

  // Checks `request`, fills its lists' switches, header texts and currency name and the IN-clause
  // table, and opens the queries of its report kind; returns the layout to print. A check that
  // fails is told through `notify` and throws SilentAbort. The customer edition also works out the
  // period's purchase costs, and prints the empty returns-only layout where the statement stops
  // for want of data.
  Layout seleciona(common::StatementRequest& request, const common::Notify& notify);

  data::Query& PreparaConsulta(data::Query& query, const common::StatementRequest& request) override;

  // How long the last purchase-cost step took, in milliseconds (told apart by render --timings).
  qint64 duracaoCustoMs() const { return duracaoCustoMs_; }

 private:
  BillingEdition edition_;
  qint64 duracaoCustoMs_ = 0;

  void preparaListas(common::StatementRequest& request, const common::Notify& notify);
  void preparaLinhas(common::StatementRequest& request, const common::Notify& notify);
  // The customer edition's lists (CustomerEditionSelection.cpp): the companies, a blank line
  // standing for every one, the purchase costs of the period under key 22, and the one product line.
  void preparaListasEdicao(common::StatementRequest& request, const common::Notify& notify);
  void executaCusto(const common::StatementRequest& request);
  void verificaCotacoes(const common::StatementRequest& request, const common::Notify& notify);
};

}  // namespace statements::billing
