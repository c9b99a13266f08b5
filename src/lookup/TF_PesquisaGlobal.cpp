/*
 * Runs a lookup over a statement the caller has already put in Query, reusing the widgets and
 * query handling of its base classes. Open shows the dialog, and it is FormShow, called while the
 * dialog appears, that sets the search parameter and opens the query. Later searches change the
 * parameter and leave the statement alone, whereas a title click rewrites the statement. On
 * confirmation the row is copied to Results before the query closes, so GetResults works
 * afterwards.
 */
#include "lookup/TF_PesquisaGlobal.h"

#include "forms/Guarded.h"
#include "forms/QueryGrid.h"
#include "forms/SilentAbort.h"
#include "forms/WaitCursor.h"
#include "lookup/SearchPanel.h"
#include "lookup/ToggledOrder.h"
#include "ui/Interaction.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

namespace lookup {

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

namespace {

// The bind parameter the caller's statement filters by.
const QString kWordSearchParameter = QStringLiteral("WordSearch");

// The parent must already have a layout, since the button is added to it here. Sharing one parent
// also makes the modes exclude each other.
QRadioButton* searchMode(QWidget* parent, const QString& name, const QString& caption, const QString& hint) {
  auto* mode = new QRadioButton(caption, parent);
  mode->setObjectName(name);
  mode->setToolTip(hint);
  parent->layout()->addWidget(mode);
  return mode;
}

}  // namespace

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* parent) : TF_PesquisaGlobal2(parent) {
  setObjectName(QStringLiteral("F_PesquisaGlobal"));
  resize(426, 336);
  // The statement fixes the column; the text is always upper-cased.
  Panel1->hideColumnAndCaseChoices();
  auto* modes = new QWidget(Panel1);
  auto* row = new QHBoxLayout(modes);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(new QLabel(QStringLiteral("Modo de Pesquisa:"), modes));
  RadioConteudo = searchMode(modes, QStringLiteral("RadioConteudo"), QStringLiteral("Conteúdo"),
                             QStringLiteral("Considera o conteúdo do campo para executar a pesquisa"));
  RadioIniciado = searchMode(modes, QStringLiteral("RadioIniciado"), QStringLiteral("Iniciado por"),
                             QStringLiteral("Considera o início do campo para executar a pesquisa"));
  RadioFinalizado = searchMode(modes, QStringLiteral("RadioFinalizado"), QStringLiteral("Finalizado por"),
                               QStringLiteral("Considera o final do campo para executar a pesquisa"));
  RadioConteudo->setChecked(true);
  row->addStretch(1);
  // Second row of the panel, across the three columns of the hidden choices and the text field.
  Panel1->grid()->addWidget(modes, 1, 0, 1, 3);
  // F3 searches only while the focus is in the grid.
  removeAction(Localizar1);
  Localizar1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  DBGrid1->addAction(Localizar1);
}

// The field values are read while the query is still open. A cancelled call leaves Results as the
// last confirmed one filled it.
data::Variant TF_PesquisaGlobal::Open() {
  data::Variant result = data::Variant::null();
  if (confirmedOnARow()) {
    result = Query.field(ResultField - 1);
    Results.clear();
    for (int column = 0; column < Query.fieldNames().size(); ++column) Results.push_back(Query.field(column));
  }
  closeQuery();
  return result;
}

data::Variant TF_PesquisaGlobal::GetResults(int index) const {
  if (index < 1 || index > static_cast<int>(Results.size())) return data::Variant::null();
  return Results[static_cast<size_t>(index - 1)];
}

// Replaces the base behaviour entirely. The parameter must be set before the query opens, and it
// is set here only when the search panel is shown.
void TF_PesquisaGlobal::FormShow() {
  B_Localiza->hide();
  Panel1->Word_Search->clear();
  Panel1->setVisible(WordSearch);
  if (WordSearch) {
    Panel1->Word_Search->setFocus();
    setSearchParameter();
  } else {
    DBGrid1->setFocus();
  }
  forms::runGuarded([this] { reopenQuery(); });
}

// For " ana " the bound text is ANA% with RadioIniciado, %ANA with RadioFinalizado and %ANA%
// otherwise. An empty field leaves just the wildcards.
void TF_PesquisaGlobal::setSearchParameter() {
  const QString text = Panel1->Word_Search->text().trimmed().toUpper();
  const QString any = QStringLiteral("%");
  Query.setString(kWordSearchParameter, RadioIniciado->isChecked()     ? text + any
                                        : RadioFinalizado->isChecked() ? any + text
                                                                       : any + text + any);
}

void TF_PesquisaGlobal::B_LocalizaClick() {
  forms::WaitCursor wait;
  setSearchParameter();
  reopenQuery();
}

void TF_PesquisaGlobal::DBGrid1TitleClick(int column) {
  const QStringList previous = Query.sql();
  try {
    // Lives inside the try block, so the wait cursor object is gone before the error message
    // appears.
    forms::WaitCursor wait;
    Query.setSql(toggledOrder(Query.text(), Query.fieldNames().value(column)).split(QLatin1Char('\n')));
    reopenQuery();
    return;
  } catch (const std::exception&) {
    // Told below, with the statement the user had before.
  }
  ui::messageBox(this, ui::Icon::Error, QApplication::applicationName(), QStringLiteral("Erro no filtro!"));
  // Brings back the statement from before the click and its rows, then leaves by SilentAbort
  // instead of returning normally.
  Query.setSql(previous);
  reopenQuery();
  throw forms::SilentAbort();
}

bool TF_PesquisaGlobal::handleKey(QKeyEvent& key, QWidget& focused) {
  const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
  // Tested first, because Enter in the panel means search while Enter in the grid confirms. If the
  // search throws, the focus stays where it was.
  if (enter && Panel1->isAncestorOf(&focused)) {
    forms::runGuarded([this] {
      B_LocalizaClick();
      DBGrid1->setFocus();
    });
    return true;
  }
  // Confirming and cancelling by key work only in the grid; elsewhere Esc must not reach the
  // dialog's own cancel either.
  if (key.key() == Qt::Key_Escape) {
    if (&focused == DBGrid1) B_Cancela->click();
    return true;
  }
  // Keys pressed outside the grid are left to normal handling, including Enter on a button.
  if (&focused != DBGrid1) return false;
  if (enter) {
    B_OK->click();
    return true;
  }
  return false;
}

}  // namespace lookup
