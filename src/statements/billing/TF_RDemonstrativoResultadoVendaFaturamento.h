#pragma once

#include <QDialog>

// Statement window; its filter panel, selection and layouts are built on top of this shell.
class TF_RDemonstrativoResultadoVendaFaturamento : public QDialog {
  Q_OBJECT
 public:
  explicit TF_RDemonstrativoResultadoVendaFaturamento(QWidget* parent = nullptr);
};

// The most recently created window of this statement (the module-wide variable).
extern TF_RDemonstrativoResultadoVendaFaturamento* F_RDemonstrativoResultadoVendaFaturamento;
