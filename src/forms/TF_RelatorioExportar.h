#pragma once

#include "forms/SaveDialog.h"
#include "forms/TF_Consult_Form5.h"

#include <cstdint>

class QComboBox;
class QLabel;
class QLineEdit;

namespace data {
class Query;
}

namespace report {
class Report;
}

namespace forms {

class TF_Print_Form5;

// The export dialog: the user picks Excel or PDF and a path, and Salvar writes the opener's query
// or report there. It stays open after every save; Sair leaves it.
class TF_RelatorioExportar : public TF_Consult_Form5 {
  Q_OBJECT
 public:
  explicit TF_RelatorioExportar(QWidget* parent = nullptr);

  // Set by the opener before showing the dialog; not owned.
  data::Query* Q_Registro = nullptr;
  report::Report* ppRelatorio = nullptr;
  int32_t NumeroTotalColunas = 0;  // kept for the opener; the spreadsheet written has every field

  QLabel* Label1;
  QComboBox* cxComboFormaExportar;  // "Excel" or "PDF"
  QLabel* Label2;
  QLineEdit* caminho;
  QToolButton* b_arquivo;
  SaveDialog SaveDialog1{QStringLiteral("xlsx")};

 protected:
  void FormShow() override;
  void B_LocalizaClick() override;
  void b_arquivoClick();

 private:
  TF_Print_Form5* F_Print_Form5;  // never shown: it runs the export commands
};

// The dialog exportar_relatorio has open, if any.
extern TF_RelatorioExportar* F_RelatorioExportar;

}  // namespace forms
