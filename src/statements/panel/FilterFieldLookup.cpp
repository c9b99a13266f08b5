/*
 * Lets the user pick a filter value from a search dialog and puts it into the field. lookup()
 * prepares the rows of the IN-clause table, builds the statement from the window's other filters,
 * runs the dialog, stores the result and finally calls leave(), so a picked value passes the same
 * check as a typed one. The IN-clause rows must be written before the dialog runs, because the
 * statement refers to them only by key.
 */
#include "data/Helpers.h"
#include "forms/TNumEdit.h"
#include "statements/panel/FilterField.h"
#include "statements/panel/LookupStatements.h"
#include "statements/panel/Lookups.h"
#include "statements/panel/TF_StatementWindow.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace statements::panel {

namespace {

// IN-clause keys through which the product lookup gets its product lines as texts: the line list's
// own key in each window.
constexpr int kNovoProductLinesKey = 25;
// The same number as the exclusion key of LinhasProdutos. The two uses can share it because each
// clears the key before writing its own rows.
constexpr int kFaturamentoProductLinesKey = 5;

QStringList nonEmptyTrimmedLines(const QString& text) {
  QStringList lines;
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    const QString trimmed = line.trimmed();
    if (!trimmed.isEmpty()) lines << trimmed;
  }
  return lines;
}

// Writes the lines under `key` as texts; returns the key, or 0 when there is no line.
int writeLines(int key, const QStringList& lines) {
  // Returning 0 makes the statement leave out its restriction; rows from an earlier call may
  // remain, but nothing refers to them then.
  if (lines.isEmpty()) return 0;
  data::LimpaClausulaIn(key);
  for (const QString& line : lines) data::InsereClausulaIn(key, data::Variant::text(line));
  return key;
}

}  // namespace

void FilterField::lookup() {
  const FieldDefinition& definition = definition_;
  if (id() == FieldId::Matriz) {
    // A customer chosen before belongs to no head office yet.
    const FilterField& cliente = window_.field(FieldId::Cliente);
    cliente.numEdit()->clear();
    cliente.label()->setText(QStringLiteral("< Todos >"));
  }
  edit_->setFocus();
  if (definition.exclusionKey != 0) excludeListed();
  const QString sql = lookupSql();

  QString result;
  if (definition.multiSelection) {
    // The report lookup returns a list, of which only the first entry is used.
    const std::optional<QStringList> chosen = lookups().pesquisaRelatorio(sql);
    if (chosen && !chosen->isEmpty()) result = chosen->first();
  } else {
    // Column and comparison are switched together: a billing column of 0 means that both defaults
    // of N apply.
    const bool billingDefaults = window_.form() != Novo && definition.defaultFieldBilling != 0;
    result = lookups()
                 .pesquisa(sql, definition.resultField,
                           billingDefaults ? definition.defaultFieldBilling : definition.defaultField,
                           billingDefaults ? definition.defaultOperatorBilling : definition.defaultOperator)
                 .toString();
  }
  // Nothing chosen: the field is left unchecked, except Uf, whose check runs at once.
  if (result.isEmpty()) {
    if (id() == FieldId::Uf) leave();
    return;
  }
  store(result);
  if (definition.store != Store::Value && id() != FieldId::Uf) edit_->setFocus();
  // May throw SilentAbort when the check refuses the stored value.
  leave();
}

QString FilterField::lookupSql() {
  LookupContext context;
  context.form = window_.form();
  context.agente = window_.codeValue(FieldId::Agente);
  context.cliente = window_.codeValue(FieldId::Cliente);
  context.pedido = window_.codeValue(FieldId::Pedido);
  context.linhaProduto = window_.codeValue(FieldId::LinhaProduto);
  // Matriz exists only in F and T, hence the pointer test. A text counts as chosen by the same
  // rule as in leaveHeadOffice().
  if (const FilterField* head = window_.findField(FieldId::Matriz)) {
    const QString matriz = head->numEdit()->text().trimmed();
    context.matrizChosen = !matriz.isEmpty() && matriz != QStringLiteral("0");
  }
  context.cnpjMatriz = window_.cnpjMatriz_;
  context.nomenclaturaRegistroExterior = window_.nomenclaturaRegistroExterior_;
  // Asked for Produto alone, since the call rewrites rows in the IN-clause table and is not a mere
  // read.
  if (id() == FieldId::Produto) context.productLinesKey = restrictProductLines();
  return lookupStatement(id(), context);
}

int FilterField::restrictProductLines() {
  const Form form = window_.form();
  if (form == Novo)
    return writeLines(kNovoProductLinesKey, nonEmptyTrimmedLines(window_.field(FieldId::Linhas).lines()));
  if (form == Faturamento) {
    const QString& vLinhaProdutos = window_.vLinhaProdutos();
    if (vLinhaProdutos.trimmed().isEmpty() || vLinhaProdutos.trimmed() == QStringLiteral("0")) return 0;
    QStringList lines;
    // Undoes the join made in leaveZeroList(): "12, 7" becomes the lines "12" and "7".
    for (const QString& code : vLinhaProdutos.split(QLatin1Char(','))) {
      if (!code.trimmed().isEmpty()) lines << code.trimmed();
    }
    return writeLines(kFaturamentoProductLinesKey, lines);
  }
  return 0;
}

void FilterField::excludeListed() {
  const int key = definition_.exclusionKey;
  QPlainTextEdit* list = memo();
  data::LimpaClausulaIn(key);
  // The "0" placeholder goes; leaving the field puts it back if nothing is chosen.
  if (list->toPlainText().trimmed() == QStringLiteral("0")) list->clear();
  for (const QString& line : nonEmptyTrimmedLines(list->toPlainText())) {
    data::InsereClausulaIn(key, data::Variant::text(line));
  }
}

void FilterField::store(const QString& result) {
  switch (definition_.store) {
    case Store::Text:
      static_cast<QLineEdit*>(edit_)->setText(result);
      break;
    case Store::Line:
      memo()->appendPlainText(result);
      break;
    case Store::Value:
      numEdit()->setValue(forms::TNumEdit::parse(result));
      break;
  }
}

}  // namespace statements::panel
