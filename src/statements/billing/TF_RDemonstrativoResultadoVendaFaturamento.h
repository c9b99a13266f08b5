#pragma once

#include "statements/billing/BillingStatement.h"
#include "statements/panel/TF_StatementWindow.h"

#include <memory>

namespace statements::billing::layouts {
class BillingRun;
}

// The billing-based sales result statement window: the filter panel with its currency inputs,
// head office, price tables and product-line list, over the statement's checks, queries and
// layouts.
class TF_RDemonstrativoResultadoVendaFaturamento : public statements::panel::TF_StatementWindow,
                                                   public statements::billing::BillingStatement {
  Q_OBJECT
 public:
  explicit TF_RDemonstrativoResultadoVendaFaturamento(QWidget* parent = nullptr);

  // The run that prints `layout` of the last request to `output`, built over its open queries as
  // the last part of the step that opens them (inside its snapshot); null prints nothing
  // (TF_RDemonstrativoResultadoVendaFaturamentoImprime.cpp).
  virtual std::unique_ptr<statements::billing::layouts::BillingRun> PreparaImpressao(Layout layout,
                                                                                     Output output);

 protected:
  // A window of the statement's `edition` over the panel of `form`; the derived window joins its
  // own translation table.
  TF_RDemonstrativoResultadoVendaFaturamento(statements::panel::Form form, const QString& objectName,
                                             statements::billing::BillingEdition edition, QWidget* parent);

  // Both toolbar buttons; `sender` tells Imprime from Visualiza.
  void B_VisualizaClick(QObject* sender) override;
  void B_ImprimeClick(QObject* sender) override { B_VisualizaClick(sender); }
};

// The most recently created window of this statement (the module-wide variable).
extern TF_RDemonstrativoResultadoVendaFaturamento* F_RDemonstrativoResultadoVendaFaturamento;
