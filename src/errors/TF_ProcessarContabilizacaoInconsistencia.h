#pragma once

#include "data/Query.h"
#include "forms/QueryDataSet.h"
#include "forms/TF_Single_Form5.h"
#include "report/Report.h"

#include <QPrinter>

class QFrame;
class QLabel;
class QTableView;
class QToolButton;

namespace forms {
class QueryModel;
}

namespace errors {

// The accounting inconsistencies the online check recorded: a grid with their count, and a printed
// listing that carries each description whole (the grid shows its first 250 characters).
class TF_ProcessarContabilizacaoInconsistencia : public forms::TF_Single_Form5 {
  Q_OBJECT
 public:
  explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* parent = nullptr);

  // Company and period lines of the printed listing.
  QString sEmpresaContabil;
  QString sPeriodoContabil;

  data::Query Q_Inconsistencia;
  QFrame* ToolButton1;
  QToolButton* B_Imprime;
  QTableView* cxGrid1;
  QLabel* cxGrid1Total;  // footer of the "Empresa" column
  report::Report Relatorio;
  QPrinter Impressora;  // where Imprime sends the listing: the default printer

  // Closes and reopens the query, and shows its rows.
  void AbreInconsistencias();

 protected:
  void FormCreate();
  void B_ImprimeClick();
  void RelatorioBeforePrint();

 private:
  forms::QueryModel* linhas_;
  forms::QueryDataSet pipeline_;
};

// The window while the accounting error handling shows it.
extern TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia;

}  // namespace errors
