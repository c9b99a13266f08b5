#pragma once

#include "data/Query.h"
#include "lookup/Predicado.h"
#include "lookup/TParametrosPesquisa.h"

#include <QDialog>
#include <QStringList>

#include <optional>

class QAction;
class QCheckBox;
class QTableView;
class QToolButton;

namespace lookup {

class SearchPanel;
class SelectionModel;

// The lookup of the report filters: the caller's settings come in `parametrosPesquisa`, rows can
// carry an active/inactive status (filtered by two check boxes, inactive rows in red), and in
// multiple mode the user ticks several rows. A search always starts again from the caller's
// statement, so ticks do not survive it.
class TF_PesquisaGlobal5Report : public QDialog {
  Q_OBJECT
 public:
  explicit TF_PesquisaGlobal5Report(QWidget* parent = nullptr);

  TParametrosPesquisa parametrosPesquisa;

  // The chosen keys as texts; no list when cancelled or when the call could not be prepared.
  std::optional<QStringList> Open();

  static Comparison Predicado(const QString& operador, const QString& valor) {
    return lookup::Predicado(operador, valor);
  }

  QToolButton* B_OK;
  QToolButton* B_Cancela;
  QToolButton* B_Localiza;
  SearchPanel* Panel1;
  QWidget* pnlAtivo;
  QCheckBox* chkAtivos;
  QCheckBox* chkInativos;
  QWidget* pnlMultiplasSelecao;
  QToolButton* b_SelecionarTodos;
  QToolButton* b_DesmarcarTodos;
  QToolButton* b_InverterSelecao;
  QTableView* cxGrid1;
  QAction* Localizar1;  // F3
  data::Query Query;

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  void resetParameters() { parametrosPesquisa = TParametrosPesquisa(); }
  void prepare();
  QStringList chosenKeys();
  void openBaseStatement();
  void B_LocalizaClick();
  void firstSearch();
  void layOutColumns();
  void selectRowAndConfirm(int row);
  int currentRow() const;
  bool handleKey(QKeyEvent& key, QWidget& focused);
  bool multiple() const { return parametrosPesquisa.utilizaMultiplasSelecao; }

  SelectionModel* rows_;
  int selColumn_ = -1;
  int statusColumn_ = -1;
  bool sizeToContents_ = false;
};

// The module's one instance, made when the module starts and freed when it is unloaded; null
// outside that time.
extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;

}  // namespace lookup
