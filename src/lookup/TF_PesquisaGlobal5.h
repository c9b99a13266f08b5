#pragma once

#include "data/Query.h"
#include "data/Variant.h"
#include "lookup/Predicado.h"
#include "lookup/pgStyle.h"

#include <QDialog>

class QAction;
class QToolButton;

namespace forms {
class QueryGrid;
class TopToolbar;
}  // namespace forms

namespace lookup {

class SearchPanel;

// Picks one row of a caller's SELECT and returns one of its columns. The statement is wrapped as an
// inline view so the search and the title click can rewrite its WHERE and ORDER BY lines; the
// search value is always a bound parameter. One instance serves every call: the search text and
// the case option carry over from one call to the next.
class TF_PesquisaGlobal5 : public QDialog {
  Q_OBJECT
 public:
  explicit TF_PesquisaGlobal5(QWidget* parent = nullptr);

  // Returns column `ResultField` (1-based) of the confirmed row, Null when cancelled or when no row
  // is under the cursor.
  data::Variant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                     pgStyle Style, const QString& OrderField = QString());

  static Comparison Predicado(const QString& operador, const QString& valor) {
    return lookup::Predicado(operador, valor);
  }

  forms::TopToolbar* toolbar;
  QToolButton* B_OK;
  QToolButton* B_Cancela;
  QToolButton* B_Localiza;
  SearchPanel* Panel1;
  forms::QueryGrid* DBGrid1;
  QAction* Localizar1;  // F3
  data::Query Query;

 protected:
  TF_PesquisaGlobal5(const QStringList& comparisons, QWidget* parent);
  // Rebuilds the statement with the WHERE line of the current criteria and reopens it.
  void runSearch();
  virtual void B_LocalizaClick();
  virtual void DBGrid1TitleClick(int column);
  void showEvent(QShowEvent* event) override;
  // Whether ROWID columns are hidden and offered for search.
  virtual bool hidesRowId() const { return true; }
  virtual void FormShow();
  // Shows the dialog modally; true when it was confirmed with the query on a row.
  bool confirmedOnARow();
  // Closes the query once the dialog is done with it.
  void closeQuery();
  // Opens the query again with its current statement; a failure leaves the grid empty.
  void reopenQuery();
  // The dialog's keys, seen before the focused control; true swallows the key.
  virtual bool handleKey(QKeyEvent& key, QWidget& focused);

 private:
  data::Variant runModal(int ResultField);
  void QueryAfterOpen();
  int tag_ = 0;
};

// The module's one instance, made when the module starts and freed when it is unloaded; null
// outside that time.
extern TF_PesquisaGlobal5* F_PesquisaGlobal5;

}  // namespace lookup
