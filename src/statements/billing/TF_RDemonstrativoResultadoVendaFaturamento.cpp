#include "statements/billing/TF_RDemonstrativoResultadoVendaFaturamento.h"

TF_RDemonstrativoResultadoVendaFaturamento* F_RDemonstrativoResultadoVendaFaturamento = nullptr;

TF_RDemonstrativoResultadoVendaFaturamento::TF_RDemonstrativoResultadoVendaFaturamento(QWidget* parent)
    : TF_StatementWindow(statements::panel::Faturamento,
                         QStringLiteral("F_RDemonstrativoResultadoVendaFaturamento"), parent) {
  attachTranslation();
}
