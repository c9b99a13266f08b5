/*
 * Runs a modal lookup over a caller's SELECT and gives back the chosen keys as texts. Open() sets
 * up the panels and columns from parametrosPesquisa, shows the dialog and reads the keys from the
 * row model once it is confirmed. Showing the dialog queues a first search; a search rebuilds the
 * statement from the caller's SQL, reloads the model and confirms by itself when exactly one row
 * comes back. These steps share parametrosPesquisa, so it goes back to its defaults only after a
 * cancel, a failure or the reading of the keys.
 */
#include "lookup/TF_PesquisaGlobal5Report.h"

#include "lookup/LookupKeys.h"

#include "forms/Guarded.h"
#include "forms/KeyPreview.h"
#include "forms/SilentAbort.h"
#include "forms/TF_Global_Form5.h"
#include "forms/TopToolbar.h"
#include "forms/WaitCursor.h"
#include "lookup/LookupStatement.h"
#include "lookup/SearchPanel.h"
#include "lookup/SelectionModel.h"
#include "ui/Interaction.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace lookup {

TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;
namespace {

// The grid has nine plain columns besides the tick and status columns.
constexpr int kPlainColumns = 9;

QToolButton* smallButton(QWidget* parent, const QString& name, const QString& hint, forms::Glyph glyph) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setToolTip(hint);
  button->setIcon(forms::glyphIcon(glyph));
  button->setAutoRaise(true);
  return button;
}

}  // namespace

// Builds the widgets and connections once; what differs between calls is set later by prepare()
// and showEvent().
TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("F_PesquisaGlobal5Report"));
  setWindowTitle(QStringLiteral("Pesquisa "));
  forms::applyModuleFont(*this);
  resize(526, 380);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* toolbar = new forms::TopToolbar(this);
  B_OK = toolbar->addButton(QStringLiteral("B_OK"), QStringLiteral("&OK"), QString(), forms::Glyph::Ok);
  B_Cancela = toolbar->addButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), QString(),
                                 forms::Glyph::Cancel);
  toolbar->addDivider(QStringLiteral("ToolButton1"));
  B_Localiza = toolbar->addButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
                                  QStringLiteral("Localiza um registro"), forms::Glyph::Find);
  B_Localiza->setEnabled(false);
  layout->addWidget(toolbar);

  Panel1 = new SearchPanel(comparisonsStartingWithIniciado(), this);
  pnlAtivo = new QWidget(Panel1);
  pnlAtivo->setObjectName(QStringLiteral("pnlAtivo"));
  auto* status = new QHBoxLayout(pnlAtivo);
  status->setContentsMargins(0, 0, 0, 0);
  chkAtivos = new QCheckBox(QStringLiteral("Ativos"), pnlAtivo);
  chkAtivos->setObjectName(QStringLiteral("chkAtivos"));
  chkAtivos->setChecked(true);
  chkInativos = new QCheckBox(QStringLiteral("Inativos"), pnlAtivo);
  chkInativos->setObjectName(QStringLiteral("chkInativos"));
  status->addWidget(chkAtivos);
  status->addWidget(chkInativos);
  status->addStretch(1);
  Panel1->grid()->addWidget(pnlAtivo, 1, 0, 1, 3);
  layout->addWidget(Panel1);

  rows_ = new SelectionModel(this);
  cxGrid1 = new QTableView(this);
  cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
  cxGrid1->setModel(rows_);
  cxGrid1->setSelectionMode(QAbstractItemView::NoSelection);
  cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  cxGrid1->verticalHeader()->hide();
  cxGrid1->verticalHeader()->setDefaultSectionSize(cxGrid1->fontMetrics().height() + 4);
  layout->addWidget(cxGrid1, 1);

  pnlMultiplasSelecao = new QWidget(this);
  pnlMultiplasSelecao->setObjectName(QStringLiteral("pnlMultiplasSelecao"));
  auto* bottom = new QHBoxLayout(pnlMultiplasSelecao);
  bottom->setContentsMargins(4, 2, 4, 2);
  b_SelecionarTodos = smallButton(pnlMultiplasSelecao, QStringLiteral("b_SelecionarTodos"),
                                  QStringLiteral("Selecionar Todos"), forms::Glyph::Ok);
  b_DesmarcarTodos = smallButton(pnlMultiplasSelecao, QStringLiteral("b_DesmarcarTodos"),
                                 QStringLiteral("Desmarcar Todos"), forms::Glyph::Cancel);
  b_InverterSelecao = smallButton(pnlMultiplasSelecao, QStringLiteral("b_InverterSelecao"),
                                  QStringLiteral("Inverter Seleção"), forms::Glyph::Details);
  for (QToolButton* button : {b_SelecionarTodos, b_DesmarcarTodos, b_InverterSelecao})
    bottom->addWidget(button);
  bottom->addStretch(1);
  layout->addWidget(pnlMultiplasSelecao);

  Localizar1 = new QAction(QStringLiteral("&Localizar"), this);
  Localizar1->setShortcut(Qt::Key_F3);
  addAction(Localizar1);

  connect(B_OK, &QToolButton::clicked, this, &QDialog::accept);
  connect(B_Cancela, &QToolButton::clicked, this, &QDialog::reject);
  // The keys (and the status boxes) search even while the button is disabled.
  const auto search = [this] { forms::runGuarded([this] { B_LocalizaClick(); }); };
  connect(B_Localiza, &QToolButton::clicked, this, search);
  connect(Localizar1, &QAction::triggered, this, search);
  // Uses clicked, which Qt emits for user action but not for setChecked(), so the reset of the
  // boxes in showEvent() starts no search of its own.
  for (QCheckBox* box : {chkAtivos, chkInativos}) connect(box, &QCheckBox::clicked, this, search);
  connect(Panel1->Word_Search, &QLineEdit::textChanged, this,
          [this](const QString& text) { B_Localiza->setEnabled(!text.isEmpty()); });
  connect(b_SelecionarTodos, &QToolButton::clicked, this,
          [this] { rows_->tickAll(SelectionModel::TickAll::Tick); });
  connect(b_DesmarcarTodos, &QToolButton::clicked, this,
          [this] { rows_->tickAll(SelectionModel::TickAll::Untick); });
  connect(b_InverterSelecao, &QToolButton::clicked, this,
          [this] { rows_->tickAll(SelectionModel::TickAll::Invert); });
  // Must come after setModel(), which gives the view a new selection model. The view itself
  // selects nothing, so the model is told the current row here, or -1 when there is none.
  connect(
      cxGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
      [this](const QModelIndex& current) { rows_->setCurrentRow(current.isValid() ? current.row() : -1); });
  connect(cxGrid1, &QAbstractItemView::doubleClicked, this,
          [this](const QModelIndex& index) { selectRowAndConfirm(index.row()); });
  new forms::KeyPreview(this, [this](QKeyEvent& key, QWidget& focused) { return handleKey(key, focused); });
}

// The keys are read before the reset because chosenKeys() still needs ResultField and the multiple
// flag. The cancel path has no reset of its own: done() has already made it. A confirmed call
// without rows returns an empty list, which a caller can tell from the nullopt of a cancelled or
// failed one.
std::optional<QStringList> TF_PesquisaGlobal5Report::Open() {
  try {
    prepare();
    if (ui::interaction().execDialog(this) != QDialog::Accepted) {
      Query.close();
      return std::nullopt;
    }
    QStringList keys = chosenKeys();
    resetParameters();
    Query.close();
    return keys;
  } catch (const std::exception&) {
    // A call that cannot be prepared or read ends without a list and without a message.
    resetParameters();
    Query.close();
    return std::nullopt;
  }
}

// Fits the dialog to the current settings before it is shown. The status column name is settled
// first, since the visibility of pnlAtivo, the column loop and the later searches depend on it.
void TF_PesquisaGlobal5Report::prepare() {
  pnlMultiplasSelecao->setVisible(multiple());
  if (parametrosPesquisa.nomeCampoAtivo.isEmpty() &&
      parametrosPesquisa.Sql.toUpper().contains(QLatin1String("ATIVO"))) {
    parametrosPesquisa.nomeCampoAtivo = QStringLiteral("ATIVO");
  }
  pnlAtivo->setVisible(!parametrosPesquisa.nomeCampoAtivo.isEmpty());
  // Opened without a filter so that the field names are known before the search panel is filled.
  openBaseStatement();
  B_Localiza->setVisible(true);
  Panel1->setVisible(true);
  Localizar1->setEnabled(true);

  const QStringList& names = Query.fieldNames();
  selColumn_ = -1;
  statusColumn_ = -1;
  QStringList choices;
  // Sorts the statement's columns into status, SEL and searchable ones. With SEL, ID, NOME, ATIVO
  // in multiple mode, selColumn_ becomes 0, statusColumn_ 3, and the choices are ID and NOME.
  // Outside multiple mode SEL is an ordinary choice, as is a second SEL column.
  for (int column = 0; column < names.size(); ++column) {
    const QString upper = names[column].toUpper();
    if (!parametrosPesquisa.nomeCampoAtivo.isEmpty() &&
        upper == parametrosPesquisa.nomeCampoAtivo.toUpper()) {
      statusColumn_ = column;
    } else if (multiple() && upper == QLatin1String("SEL") && selColumn_ < 0) {
      selColumn_ = column;
    } else {
      choices.append(names[column]);
    }
  }
  // Open() catches this, so a statement with ten or more plain columns ends the call without a
  // list.
  if (choices.size() > kPlainColumns) throw std::length_error("too many columns for the lookup grid");
  rows_->clear();
  // The tick column counts only when the statement has a SEL column: three choices plus SEL make 4
  // and are sized to content, three choices alone share the width.
  sizeToContents_ = choices.size() + (selColumn_ >= 0 ? 1 : 0) > 3;
  Panel1->setColumns(choices, parametrosPesquisa.DefaultField.toInt32(),
                     parametrosPesquisa.DefaultOperator.toInt32());
}

// The caller's SQL becomes an inline view named T, so a condition can be put outside it without
// touching its text. B_LocalizaClick() wraps it in the same way.
void TF_PesquisaGlobal5Report::openBaseStatement() {
  Query.setSql(
      wrappedStatement(QStringLiteral("SELECT T.*  FROM ("), parametrosPesquisa.Sql, QStringLiteral(") T ")));
  Query.open();
}

// Column numbers here are 0-based positions in the statement: ResultField 1 reads column 0 in
// single mode and column 1 in multiple mode, where SEL comes first.
QStringList TF_PesquisaGlobal5Report::chosenKeys() {
  // In multiple mode the result column is counted after SEL.
  const int column = parametrosPesquisa.ResultField.toInt32() - 1 + (multiple() ? 1 : 0);
  QStringList keys;
  if (!multiple()) {
    const int row = currentRow();
    if (row >= 0) keys.append(rows_->statementValue(row, column).toString());
    return keys;
  }
  for (int row = 0; row < rows_->rowCount(); ++row) {
    // A lone row counts as chosen without a tick, because a search that finds one row presses OK
    // without ticking it.
    if (rows_->rowCount() == 1 || rows_->ticked(row))
      keys.append(rows_->statementValue(row, column).toString());
  }
  return keys;
}

// Falls back to the first row when the grid has no current cell, and gives -1 only when there are
// no rows.
int TF_PesquisaGlobal5Report::currentRow() const {
  const QModelIndex current = cxGrid1->currentIndex();
  return current.isValid() ? current.row() : (rows_->rowCount() > 0 ? 0 : -1);
}

// The search text is kept from the last call and selected, ready to be typed over, while the
// status boxes start again at active only.
void TF_PesquisaGlobal5Report::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  Panel1->Word_Search->setFocus();
  Panel1->Word_Search->selectAll();
  chkAtivos->setChecked(true);
  chkInativos->setChecked(false);
  // After the dialog is up: the search may close it at once, which a modal run only survives
  // once its loop is running.
  QTimer::singleShot(0, this, &TF_PesquisaGlobal5Report::firstSearch);
}

// The dialog may have been closed before the timer fired; then there is nothing left to search
// for.
void TF_PesquisaGlobal5Report::firstSearch() {
  if (isVisible()) forms::runGuarded([this] { B_LocalizaClick(); });
}

// Searches from the caller's statement and the panel's criteria. No row leaves the dialog open,
// one row confirms it, several put the cursor on the first and wait for the user.
void TF_PesquisaGlobal5Report::B_LocalizaClick() {
  const bool statusShown = !parametrosPesquisa.nomeCampoAtivo.isEmpty();
  if (statusShown && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
    ui::messageBox(this, ui::Icon::Information, windowTitle(),
                   QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
    return;
  }
  {
    // The block ends the wait cursor before OK is pressed or the exception is thrown below.
    forms::WaitCursor wait;
    QStringList lines = wrappedStatement(QStringLiteral("SELECT T.*  FROM ("), parametrosPesquisa.Sql,
                                         QStringLiteral(") T "));
    const Comparison where = Panel1->whereLine();
    replaceWhereLine(lines, where.condition);
    if (statusShown) {
      // The status name is the program's own (a caller constant or "ATIVO"), never typed text.
      const bool onlyActive = chkAtivos->isChecked() && !chkInativos->isChecked();
      const bool onlyInactive = chkInativos->isChecked() && !chkAtivos->isChecked();
      // Extends the condition set by replaceWhereLine(), so it has to be appended after it. With
      // ATIVO and only the first box checked the line is " AND ATIVO = 1 "; with both checked it
      // is empty and rows of either status come back.
      lines.append(onlyActive
                       ? QStringLiteral(" AND ") + parametrosPesquisa.nomeCampoAtivo + QStringLiteral(" = 1 ")
                   : onlyInactive
                       ? QStringLiteral(" AND ") + parametrosPesquisa.nomeCampoAtivo + QStringLiteral(" = 0 ")
                       : QString());
    }
    Query.setSql(lines);
    Query.setString(kSearchParameter, where.value);
    // Emptied before the query opens, so a statement that fails leaves no rows of the previous
    // search on screen.
    rows_->clear();
    Query.open();
    rows_->load(Query, selColumn_, statusColumn_);
    layOutColumns();
  }
  if (rows_->rowCount() == 1) {
    // Cell 1 is used because column 0 holds the ticks and is hidden outside multiple mode.
    cxGrid1->setCurrentIndex(rows_->index(0, 1));
    B_OK->click();
  } else if (rows_->rowCount() > 1) {
    cxGrid1->setCurrentIndex(rows_->index(0, 1));
    // Leaves the handler by exception, so code after a call to this method does not run when
    // several rows were found.
    throw forms::SilentAbort();
  }
}

void TF_PesquisaGlobal5Report::layOutColumns() {
  // Many columns are sized to their content, a few share the grid's width.
  QHeaderView* titles = cxGrid1->horizontalHeader();
  // Sets the mode of all sections, so the exception for the tick column has to follow it.
  titles->setSectionResizeMode(sizeToContents_ ? QHeaderView::ResizeToContents : QHeaderView::Stretch);
  if (rows_->columnCount() > 0) titles->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  cxGrid1->setColumnHidden(0, !multiple());
}

// In multiple mode the double-clicked row is ticked first, so it is returned together with the
// rows ticked before.
void TF_PesquisaGlobal5Report::selectRowAndConfirm(int row) {
  if (rows_->rowCount() == 0 || row < 0) return;
  if (multiple()) rows_->setTicked(row, true);
  cxGrid1->setCurrentIndex(rows_->index(row, 1));
  B_OK->click();
}

// QDialog's accept() and reject() both end here. An accepted call keeps its settings, because
// Open() has yet to read the keys with them.
void TF_PesquisaGlobal5Report::done(int result) {
  if (result != QDialog::Accepted) resetParameters();
  QDialog::done(result);
}

bool TF_PesquisaGlobal5Report::handleKey(QKeyEvent& key, QWidget& focused) {
  return handleLookupKey(key, focused, {Panel1, cxGrid1, B_OK, B_Cancela, [this] { B_LocalizaClick(); }});
}

}  // namespace lookup
