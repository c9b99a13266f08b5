#include "statements/billing/TF_RDemonstrativoResultadoVendaFaturamento.h"

TF_RDemonstrativoResultadoVendaFaturamento* F_RDemonstrativoResultadoVendaFaturamento = nullptr;

TF_RDemonstrativoResultadoVendaFaturamento::TF_RDemonstrativoResultadoVendaFaturamento(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("F_RDemonstrativoResultadoVendaFaturamento"));
  setWindowTitle(QStringLiteral("Demonstrativo de Resultado de Vendas"));
}
