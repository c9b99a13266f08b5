#pragma once

#include "statements/panel/TF_StatementWindow.h"

// The customer edition of the billing-based statement window: one product line, no price tables.
class TF_RDemonstrativoResultadoVendaFaturamentoTessal : public statements::panel::TF_StatementWindow {
  Q_OBJECT
 public:
  explicit TF_RDemonstrativoResultadoVendaFaturamentoTessal(QWidget* parent = nullptr);
};

// The most recently created window of this statement (the module-wide variable).
extern TF_RDemonstrativoResultadoVendaFaturamentoTessal* F_RDemonstrativoResultadoVendaFaturamentoTessal;
