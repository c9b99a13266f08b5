/*
 * Adapts the base lookup to a search button on the panel and a plainer search. The button, F3 and
 * Enter all end in the virtual B_LocalizaClick, so a derived class changes them together by
 * overriding it.
 */
#include "lookup/TF_PesquisaGlobal2.h"

#include "forms/Glyphs.h"
#include "forms/Guarded.h"
#include "forms/QueryGrid.h"
#include "lookup/SearchPanel.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QToolButton>

namespace lookup {

TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* parent)
    : TF_PesquisaGlobal5(comparisonsStartingWithContendo(), parent) {
  setObjectName(QStringLiteral("F_PesquisaGlobal2"));
  resize(705, 440);
  B_Pesquisa = new QToolButton(Panel1);
  B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
  B_Pesquisa->setText(QStringLiteral("&Pesquisar"));
  B_Pesquisa->setIcon(forms::glyphIcon(forms::Glyph::Find));
  B_Pesquisa->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  Panel1->grid()->addWidget(B_Pesquisa, 0, 4);
  connect(B_Pesquisa, &QToolButton::clicked, this,
          [this] { forms::runGuarded([this] { B_LocalizaClick(); }); });
}

// Passes no order field, leaving that argument to the base method's default.
data::Variant TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField,
                                       int DefaultOperator, pgStyle Style) {
  return TF_PesquisaGlobal5::Open(SQL, ResultField, DefaultField, DefaultOperator, Style);
}

// Leaves out the base class's look at the record count, so a search returns normally and Enter can
// go on to focus the grid.
void TF_PesquisaGlobal2::B_LocalizaClick() { runSearch(); }

void TF_PesquisaGlobal2::FormShow() {
  // The search button of this generation lives on the panel.
  B_Localiza->hide();
  // When Open has hidden the panel, the field is not visible within the dialog and the grid gets
  // the focus.
  if (Panel1->Word_Search->isVisibleTo(this) && Panel1->Word_Search->isEnabled()) {
    Panel1->Word_Search->setFocus();
  } else {
    DBGrid1->setFocus();
  }
}

}  // namespace lookup
