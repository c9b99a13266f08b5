#pragma once

#include "forms/TF_Single_Form5.h"

#include <QPrinter>

class QFrame;

namespace forms {

class QueryGrid;

// Consultation windows: a grid over a query, a search command and title-click ordering.
class TF_Consult_Form5 : public TF_Single_Form5 {
  Q_OBJECT
 public:
  explicit TF_Consult_Form5(QWidget* parent = nullptr);

  QFrame* ToolButton1;
  QToolButton* B_Localiza;
  QToolButton* b_detalhe;
  QToolButton* b_imprime;
  QToolButton* b_grafico;
  QPrinter PrintDialog1;  // the printer the print dialog sets up

  // Orders the grid's query by the clicked column: everything from the ORDER BY marker on is
  // replaced (a statement without markers gets the WHERE marker first), then the query reopens.
  void CliqueTitulo(QueryGrid& grid, int column);

 protected:
  // Descendants add their search after calling this.
  virtual void B_LocalizaClick();
};

}  // namespace forms
