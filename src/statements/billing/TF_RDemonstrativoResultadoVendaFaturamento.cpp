/*
 * Builds the statement's window by joining the filter panel and the statement object, both set up
 * for one edition.
 */
#include "statements/billing/TF_RDemonstrativoResultadoVendaFaturamento.h"

TF_RDemonstrativoResultadoVendaFaturamento* F_RDemonstrativoResultadoVendaFaturamento = nullptr;

TF_RDemonstrativoResultadoVendaFaturamento::TF_RDemonstrativoResultadoVendaFaturamento(QWidget* parent)
    : TF_RDemonstrativoResultadoVendaFaturamento(statements::panel::Faturamento,
                                                 QStringLiteral("F_RDemonstrativoResultadoVendaFaturamento"),
                                                 statements::billing::BillingEdition::Faturamento, parent) {
  // Called here and not in the protected constructor, which the customer edition's window also
  // goes through before it attaches its own table.
  attachTranslation();
}

TF_RDemonstrativoResultadoVendaFaturamento::TF_RDemonstrativoResultadoVendaFaturamento(
    statements::panel::Form form, const QString& objectName, statements::billing::BillingEdition edition,
    QWidget* parent)
    : TF_StatementWindow(form, objectName, parent), BillingStatement(edition) {}
