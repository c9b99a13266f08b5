#pragma once

#include <QString>
#include <QStringList>

namespace statements::billing {

// The statements of the billing-based statement window, one per query component.
enum class BillingQuery {
  Q_Relatorio,
  Q_RelatorioSintetico,
  Q_RelatorioSinteticoCliente,
  Q_Devolucoes,
  Q_DevolucaoSintetico,
  Q_DevolucaoSinteticoCliente,
  Q_Total,
  Q_ResumoFaturamento,
  Q_RelatorioSomenteResumo,
};

// The billing-based statement, or its customer edition (TF_..FaturamentoTessal): purchase costs from
// IN-clause key 22, a net sale that deducts only commission, discount and accessory expenses, one
// product line, no price table. The edition has no Q_RelatorioSomenteResumo.
enum class BillingEdition { Faturamento, Tessal };

// The statements the analytic statement's rows are computed from (AnaliticoFaturamento.h): each
// billing item of Q_Relatorio once, and its filter echo.
enum class BillingSource { ItensRelatorio, CabecalhoRelatorio };

// The query component's name, "Q_Relatorio" and so on.
QString billingQueryName(BillingQuery which);

// The Oracle text of a statement, as lines for data::Query::sql(), with its shared parts put in.
QStringList billingStatement(BillingQuery which, BillingEdition edition = BillingEdition::Faturamento);

// The same statement with its items' average cost and payment term from the ERP's routine and
// subquery called for each item, as it was first written: the figures the joined ones are held to.
QStringList billingReferenceStatement(BillingQuery which,
                                      BillingEdition edition = BillingEdition::Faturamento);

QStringList billingSourceStatement(BillingSource which, BillingEdition edition = BillingEdition::Faturamento);

// The bind parameters the statement takes, upper case, each once, in order of first use.
QStringList billingStatementParameters(BillingQuery which,
                                       BillingEdition edition = BillingEdition::Faturamento);

// The page header's filter echo of the returns-only layouts as one row (Q_Cabecalho), bound as the
// statements above are.
QStringList cabecalhoStatement(BillingEdition edition = BillingEdition::Faturamento);

// The convert-mode quote check's statement: the currencies among those the statements above would
// read for the request (bound as they are) that have no factor into the chosen currency.
QStringList moedasSemCotacaoStatement(BillingEdition edition = BillingEdition::Faturamento);

// The customer edition's purchase-cost step (Q_ExecutaCusto): a block that writes the purchase cost of
// each product of the period's orders under IN-clause key 22 (NUMERO the cost, CARACTER the product
// code), for the companies under key 2. Run once per request, after the companies are listed.
QStringList executaCustoStatement();

}  // namespace statements::billing
