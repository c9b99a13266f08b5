#pragma once

#include "lookup/Predicado.h"

#include <QWidget>

class QComboBox;
class QGridLayout;
class QLineEdit;
class QRadioButton;

namespace lookup {

// The search criteria of the lookup dialogs: free text, search column, comparison and case option.
class SearchPanel : public QWidget {
  Q_OBJECT
 public:
  SearchPanel(const QStringList& comparisons, QWidget* parent);

  QLineEdit* Word_Search;
  QComboBox* ComboBox1;  // search column
  QComboBox* ComboBox2;  // comparison
  QRadioButton* RadioMaiuscula;
  QRadioButton* RadioMinuscula;
  QRadioButton* RadioIdentico;

  // Fills the column list, selects `defaultField` (1-based) and `defaultOperator` (1-based).
  void setColumns(const QStringList& columns, int defaultField, int defaultOperator);
  void removeColumn(const QString& upperName);

  // The WHERE line for the current criteria and the value to bind to kSearchParameter.
  Comparison whereLine() const;

  // Room for a dialog's own controls under the criteria (second row, left).
  QGridLayout* grid() const { return grid_; }

  // For a search whose column and case are fixed by the statement: only the text stays.
  void hideColumnAndCaseChoices();

 private:
  QGridLayout* grid_;
  QWidget* cases_;
};

}  // namespace lookup
