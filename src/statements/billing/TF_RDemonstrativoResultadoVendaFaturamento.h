#pragma once

#include "statements/panel/TF_StatementWindow.h"

// The billing-based sales result statement window: the filter panel with its currency inputs,
// head office, price tables and product-line list.
class TF_RDemonstrativoResultadoVendaFaturamento : public statements::panel::TF_StatementWindow {
  Q_OBJECT
 public:
  explicit TF_RDemonstrativoResultadoVendaFaturamento(QWidget* parent = nullptr);
};

// The most recently created window of this statement (the module-wide variable).
extern TF_RDemonstrativoResultadoVendaFaturamento* F_RDemonstrativoResultadoVendaFaturamento;
