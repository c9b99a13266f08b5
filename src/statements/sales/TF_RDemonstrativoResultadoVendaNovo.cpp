#include "statements/sales/TF_RDemonstrativoResultadoVendaNovo.h"

TF_RDemonstrativoResultadoVendaNovo* F_RDemonstrativoResultadoVendaNovo = nullptr;

TF_RDemonstrativoResultadoVendaNovo::TF_RDemonstrativoResultadoVendaNovo(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("F_RDemonstrativoResultadoVendaNovo"));
  setWindowTitle(QStringLiteral("Demonstrativo de Resultado de Vendas"));
}
