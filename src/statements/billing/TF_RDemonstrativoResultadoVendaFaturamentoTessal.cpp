#include "statements/billing/TF_RDemonstrativoResultadoVendaFaturamentoTessal.h"

TF_RDemonstrativoResultadoVendaFaturamentoTessal* F_RDemonstrativoResultadoVendaFaturamentoTessal = nullptr;

TF_RDemonstrativoResultadoVendaFaturamentoTessal::TF_RDemonstrativoResultadoVendaFaturamentoTessal(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("F_RDemonstrativoResultadoVendaFaturamentoTessal"));
  setWindowTitle(QStringLiteral("Demonstrativo de Resultado de Vendas"));
}
