/*
 * Builds the customer edition's window by handing its panel form, object name and edition to the
 * statement window's protected constructor, which leaves attaching the translation to this one.
 */
#include "statements/billing/TF_RDemonstrativoResultadoVendaFaturamentoTessal.h"

TF_RDemonstrativoResultadoVendaFaturamentoTessal* F_RDemonstrativoResultadoVendaFaturamentoTessal = nullptr;

TF_RDemonstrativoResultadoVendaFaturamentoTessal::TF_RDemonstrativoResultadoVendaFaturamentoTessal(
    QWidget* parent)
    : TF_RDemonstrativoResultadoVendaFaturamento(
          statements::panel::Tessal, QStringLiteral("F_RDemonstrativoResultadoVendaFaturamentoTessal"),
          statements::billing::BillingEdition::Tessal, parent) {
  attachTranslation();
}
