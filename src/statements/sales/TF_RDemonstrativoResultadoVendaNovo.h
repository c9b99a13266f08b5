#pragma once

#include "statements/panel/TF_StatementWindow.h"
#include "statements/sales/SalesStatement.h"

namespace statements::sales::layouts {
class SalesRun;
}

// The sales result statement window: the filter panel over the statement's checks, queries and
// layouts.
class TF_RDemonstrativoResultadoVendaNovo : public statements::panel::TF_StatementWindow,
                                            public statements::sales::SalesStatement {
  Q_OBJECT
 public:
  explicit TF_RDemonstrativoResultadoVendaNovo(QWidget* parent = nullptr);

  // Shows rdgFormatoQuebra only for "Analítico" and sizes the window for it.
  void rdgTipoRelPropertiesChange();

 protected:
  // Both toolbar buttons; `sender` tells Imprime from Visualiza.
  void B_VisualizaClick(QObject* sender) override;
  void B_ImprimeClick(QObject* sender) override { B_VisualizaClick(sender); }

  // Prints or previews the run of the last request, its queries open
  // (TF_RDemonstrativoResultadoVendaNovoImprime.cpp).
  virtual void ImprimeRelatorio(statements::sales::layouts::SalesRun& run, Output output);
};

// The most recently created window of this statement (the module-wide variable).
extern TF_RDemonstrativoResultadoVendaNovo* F_RDemonstrativoResultadoVendaNovo;
