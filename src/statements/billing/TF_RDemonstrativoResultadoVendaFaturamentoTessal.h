#pragma once

#include <QDialog>

// Statement window; its filter panel, selection and layouts are built on top of this shell.
class TF_RDemonstrativoResultadoVendaFaturamentoTessal : public QDialog {
  Q_OBJECT
 public:
  explicit TF_RDemonstrativoResultadoVendaFaturamentoTessal(QWidget* parent = nullptr);
};

// The most recently created window of this statement (the module-wide variable).
extern TF_RDemonstrativoResultadoVendaFaturamentoTessal* F_RDemonstrativoResultadoVendaFaturamentoTessal;
