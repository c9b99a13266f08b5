/*
 * Builds the row of search criteria and turns its current state into a WHERE line with a value to
 * bind. A dialog passes the comparison list at construction, fills the columns with setColumns
 * once its query has field names, and calls whereLine for each search. The typed text goes into
 * the bound value, while the column name becomes part of the statement.
 */
#include "lookup/SearchPanel.h"

#include "forms/StatementLines.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace lookup {

SearchPanel::SearchPanel(const QStringList& comparisons, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Panel1"));
  grid_ = new QGridLayout(this);
  grid_->setContentsMargins(6, 4, 6, 4);

  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  ComboBox1->setMinimumWidth(140);
  ComboBox2 = new QComboBox(this);
  ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
  ComboBox2->addItems(comparisons);
  Word_Search = new QLineEdit(this);
  Word_Search->setObjectName(QStringLiteral("Word_Search"));
  grid_->addWidget(ComboBox1, 0, 0);
  grid_->addWidget(ComboBox2, 0, 1);
  grid_->addWidget(Word_Search, 0, 2);
  grid_->setColumnStretch(2, 1);

  cases_ = new QWidget(this);
  auto* caseColumn = new QVBoxLayout(cases_);
  caseColumn->setContentsMargins(0, 0, 0, 0);
  caseColumn->setSpacing(0);
  RadioMaiuscula = new QRadioButton(QStringLiteral("&Maiúsculas"), cases_);
  RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
  RadioMinuscula = new QRadioButton(QStringLiteral("Mi&núsculas"), cases_);
  RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
  RadioIdentico = new QRadioButton(QStringLiteral("&Idêntico"), cases_);
  RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
  auto* group = new QButtonGroup(this);
  for (QRadioButton* option : {RadioMaiuscula, RadioMinuscula, RadioIdentico}) {
    group->addButton(option);
    caseColumn->addWidget(option);
  }
  // One option is checked from the start, so whereLine folds to upper case until the user chooses
  // otherwise.
  RadioMaiuscula->setChecked(true);
  // Spans both rows at the right, which leaves columns 0 to 2 of the second row free for a
  // dialog's own controls.
  grid_->addWidget(cases_, 0, 3, 2, 1);
}

void SearchPanel::hideColumnAndCaseChoices() {
  for (QWidget* choice : std::initializer_list<QWidget*>{ComboBox1, ComboBox2, cases_}) choice->hide();
}

void SearchPanel::setColumns(const QStringList& columns, int defaultField, int defaultOperator) {
  ComboBox1->clear();
  ComboBox1->addItems(columns);
  // Turns the 1-based default into a combo index; 0 becomes -1, which selects nothing.
  ComboBox1->setCurrentIndex(defaultField - 1);
  ComboBox2->setCurrentIndex(defaultOperator - 1);
}

void SearchPanel::removeColumn(const QString& upperName) {
  for (int i = 0; i < ComboBox1->count(); ++i) {
    // The item is upper-cased but upperName is not, so the caller must pass it in upper case. The
    // first match is removed and the rest stay.
    if (ComboBox1->itemText(i).toUpper() == upperName) {
      ComboBox1->removeItem(i);
      return;
    }
  }
}

// Column and value are folded the same way, so the comparison ignores case; RadioIdentico leaves
// both as they are. With RadioMaiuscula, Iniciado and "ana", the line is WHERE Upper(column) LIKE
// :VALOR_PESQUISA and the value is ANA%.
Comparison SearchPanel::whereLine() const {
  const QString column = forms::quotedIdentifier(ComboBox1->currentText());
  QString expression = column;
  QString value = Word_Search->text();
  if (RadioMaiuscula->isChecked()) {
    expression = QStringLiteral("Upper(%1)").arg(column);
    value = value.toUpper();
  } else if (RadioMinuscula->isChecked()) {
    expression = QStringLiteral("Lower(%1)").arg(column);
    value = value.toLower();
  }
  const Comparison comparison = Predicado(ComboBox2->currentText(), value);
  return {QStringLiteral("WHERE ") + expression + QLatin1Char(' ') + comparison.condition, comparison.value};
}

}  // namespace lookup
