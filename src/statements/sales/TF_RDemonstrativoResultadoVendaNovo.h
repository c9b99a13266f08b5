#pragma once

#include "statements/panel/TF_StatementWindow.h"
#include "statements/sales/SalesStatement.h"

#include <memory>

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

  // The run that prints `layout` of the last request to `output`, built over its open queries as
  // the last part of the step that opens them (inside its snapshot); null prints nothing
  // (TF_RDemonstrativoResultadoVendaNovoImprime.cpp).
  virtual std::unique_ptr<statements::sales::layouts::SalesRun> PreparaImpressao(Layout layout,
                                                                                 Output output);
};

// The most recently created window of this statement (the module-wide variable).
extern TF_RDemonstrativoResultadoVendaNovo* F_RDemonstrativoResultadoVendaNovo;
