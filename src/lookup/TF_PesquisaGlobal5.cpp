/*
 * Wraps a caller's SELECT, shows its rows in a modal dialog and returns one field of the row the
 * user confirms. Open builds and opens the statement, sets up the panel and hands over to
 * runModal, which closes the query at the end. While the dialog runs, searches and title clicks
 * take the current lines from Query, edit their own part, and reopen through reopenQuery, so a
 * search keeps the chosen order. Derived classes vary this through B_LocalizaClick,
 * DBGrid1TitleClick, FormShow, handleKey and hidesRowId.
 */
#include "lookup/TF_PesquisaGlobal5.h"

#include "lookup/LookupKeys.h"

#include "forms/Guarded.h"
#include "forms/KeyPreview.h"
#include "forms/QueryGrid.h"
#include "forms/QueryModel.h"
#include "forms/SilentAbort.h"
#include "forms/StatementLines.h"
#include "forms/TF_Global_Form5.h"
#include "forms/TopToolbar.h"
#include "forms/WaitCursor.h"
#include "lookup/LookupStatement.h"
#include "lookup/SearchPanel.h"
#include "ui/Interaction.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace lookup {

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent)
    : TF_PesquisaGlobal5(comparisonsStartingWithIniciado(), parent) {}

TF_PesquisaGlobal5::TF_PesquisaGlobal5(const QStringList& comparisons, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("F_PesquisaGlobal5"));
  setWindowTitle(QStringLiteral("Pesquisa "));
  forms::applyModuleFont(*this);
  resize(540, 438);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  toolbar = new forms::TopToolbar(this);
  B_OK = toolbar->addButton(QStringLiteral("B_OK"), QStringLiteral("&OK"), QString(), forms::Glyph::Ok);
  B_Cancela = toolbar->addButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), QString(),
                                 forms::Glyph::Cancel);
  toolbar->addDivider(QStringLiteral("ToolButton1"));
  B_Localiza = toolbar->addButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
                                  QStringLiteral("Localiza um registro"), forms::Glyph::Find);
  // The field starts empty; the textChanged connection below enables the button as soon as there
  // is text.
  B_Localiza->setEnabled(false);
  layout->addWidget(toolbar);
  Panel1 = new SearchPanel(comparisons, this);
  layout->addWidget(Panel1);
  DBGrid1 = new forms::QueryGrid(Query, this);
  DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
  layout->addWidget(DBGrid1, 1);

  Localizar1 = new QAction(QStringLiteral("&Localizar"), this);
  Localizar1->setShortcut(Qt::Key_F3);
  addAction(Localizar1);

  connect(B_OK, &QToolButton::clicked, this, &QDialog::accept);
  connect(B_Cancela, &QToolButton::clicked, this, &QDialog::reject);
  // F3 searches even while the button is disabled.
  const auto search = [this] { forms::runGuarded([this] { B_LocalizaClick(); }); };
  connect(B_Localiza, &QToolButton::clicked, this, search);
  connect(Localizar1, &QAction::triggered, this, search);
  connect(Panel1->Word_Search, &QLineEdit::textChanged, this,
          [this](const QString& text) { B_Localiza->setEnabled(!text.isEmpty()); });
  connect(DBGrid1, &forms::QueryGrid::titleClicked, this,
          [this](int column) { forms::runGuarded([this, column] { DBGrid1TitleClick(column); }); });
  connect(DBGrid1, &QAbstractItemView::doubleClicked, B_OK, &QToolButton::click);
  new forms::KeyPreview(this, [this](QKeyEvent& key, QWidget& focused) { return handleKey(key, focused); });
}

data::Variant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField,
                                       int DefaultOperator, pgStyle Style, const QString& OrderField) {
  Query.close();
  // The caller's SQL becomes an inline view, so search conditions apply to its result columns and
  // its own WHERE is left alone.
  QStringList lines = wrappedStatement(QStringLiteral("SELECT * FROM ("), SQL, QStringLiteral(")"));
  if (!OrderField.isEmpty())
    lines.append(QStringLiteral("ORDER BY ") + forms::quotedIdentifier(OrderField.trimmed()));
  Query.setSql(lines);
  Query.open();
  QueryAfterOpen();

  const bool search = Style == pgWordSearch;
  B_Localiza->setVisible(search);
  Panel1->setVisible(search);
  Localizar1->setEnabled(search);
  if (search) {
    // Needs the open query for its field names. ROWID is removed afterwards, so DefaultField
    // counts the statement's columns with ROWID included.
    Panel1->setColumns(Query.fieldNames(), DefaultField, DefaultOperator);
    if (hidesRowId()) Panel1->removeColumn(QStringLiteral("ROWID"));
  }
  // Remembers the style for FormShow, which runs later, when runModal shows the dialog.
  tag_ = search ? 1 : 0;
  return runModal(ResultField);
}

data::Variant TF_PesquisaGlobal5::runModal(int ResultField) {
  data::Variant result = data::Variant::null();
  // Read before closeQuery, as the value comes from the query's current row. ResultField counts
  // from 1, so 1 reads field 0.
  if (confirmedOnARow()) result = Query.field(ResultField - 1);
  closeQuery();
  return result;
}

bool TF_PesquisaGlobal5::confirmedOnARow() {
  // The dialog runs first and the query is examined afterwards, because searches inside the dialog
  // reopen it. An accepted dialog over an empty result counts as not confirmed.
  return ui::interaction().execDialog(this) == QDialog::Accepted && Query.active() && !Query.eof();
}

void TF_PesquisaGlobal5::closeQuery() {
  Query.close();
  DBGrid1->reload();
}

void TF_PesquisaGlobal5::QueryAfterOpen() {
  DBGrid1->reload();
  const QStringList& names = Query.fieldNames();
  for (int column = 0; column < names.size(); ++column) {
    // Set for every column, not just ROWID, so hiding from an earlier statement does not carry
    // over to this one.
    DBGrid1->setColumnHidden(column, hidesRowId() && names[column].toUpper() == QLatin1String("ROWID"));
  }
  // Comes after the hiding, so the fit is made with the final set of visible columns.
  DBGrid1->fitColumns();
}

void TF_PesquisaGlobal5::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TF_PesquisaGlobal5::FormShow() {
  if (tag_ == 1) {
    Panel1->Word_Search->setFocus();
    Panel1->Word_Search->selectAll();
  } else {
    DBGrid1->setFocus();
  }
}

// Starts from the current lines and replaces the WHERE part of the last search, so conditions do
// not pile up. The value is set after the statement that names its parameter.
void TF_PesquisaGlobal5::runSearch() {
  forms::WaitCursor wait;
  QStringList lines = Query.sql();
  const Comparison where = Panel1->whereLine();
  replaceWhereLine(lines, where.condition);
  Query.setSql(lines);
  Query.setString(kSearchParameter, where.value);
  reopenQuery();
}

void TF_PesquisaGlobal5::reopenQuery() {
  try {
    Query.open();
  } catch (...) {
    // Brings the grid in line with the query after a failed open, then passes the same exception
    // on to the caller.
    DBGrid1->reload();
    throw;
  }
  QueryAfterOpen();
}

// One hit is confirmed at once, which closes the dialog. Several hits select the first row and
// leave by exception, so the code after the search in handleLookupKey does not run. With no hit it
// returns normally.
void TF_PesquisaGlobal5::B_LocalizaClick() {
  runSearch();
  if (Query.recordCount() == 1) {
    B_OK->click();
  } else if (Query.recordCount() > 1) {
    DBGrid1->goToRow(0);
    throw forms::SilentAbort();  // so a caller such as the Enter key stops here too
  }
}

void TF_PesquisaGlobal5::DBGrid1TitleClick(int column) {
  forms::WaitCursor wait;
  QStringList lines = Query.sql();
  // An index outside the field names yields an empty name from value().
  forms::orderByColumn(lines, Query.fieldNames().value(column));
  Query.setSql(lines);
  reopenQuery();
}

bool TF_PesquisaGlobal5::handleKey(QKeyEvent& key, QWidget& focused) {
  // The targets are given in the order LookupKeyTargets declares them: panel, grid, OK, cancel,
  // search.
  return handleLookupKey(key, focused, {Panel1, DBGrid1, B_OK, B_Cancela, [this] { B_LocalizaClick(); }});
}

}  // namespace lookup
