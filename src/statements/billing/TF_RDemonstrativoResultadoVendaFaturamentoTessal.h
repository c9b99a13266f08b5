#pragma once

#include "statements/billing/TF_RDemonstrativoResultadoVendaFaturamento.h"

// The customer edition of the billing-based statement window: one product line, no price tables,
// purchase costs worked out at each request; Visualiza and Imprime run as the statement's.
class TF_RDemonstrativoResultadoVendaFaturamentoTessal : public TF_RDemonstrativoResultadoVendaFaturamento {
  Q_OBJECT
 public:
  explicit TF_RDemonstrativoResultadoVendaFaturamentoTessal(QWidget* parent = nullptr);
};

// The most recently created window of this statement (the module-wide variable).
extern TF_RDemonstrativoResultadoVendaFaturamentoTessal* F_RDemonstrativoResultadoVendaFaturamentoTessal;
