/*
 * Runs the lookup behind a filter field's button and puts the chosen code into the field. A click
 * first prepares the IN-clause rows that exclude codes already listed, then builds the statement
 * from the window's current filters, asks the lookup dialog, and stores the answer by the field's
 * store kind. The IN-clause rows are shared through numeric keys, so they must be written before
 * the lookup runs. A product lookup also writes its product lines there and passes their key on in
 * the lookup context.
 */
#include "data/Helpers.h"
#include "forms/TNumEdit.h"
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
constexpr int kFaturamentoProductLinesKey = 5;

// Blank lines are dropped and the rest trimmed, so "12 \n\n 7" gives "12" and "7".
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
  // An empty list returns before the clear, so rows already under the key stay as they were and
  // the 0 tells the caller not to use them.
  if (lines.isEmpty()) return 0;
  data::LimpaClausulaIn(key);
  for (const QString& line : lines) data::InsereClausulaIn(key, data::Variant::text(line));
  return key;
}

}  // namespace

void TF_StatementWindow::lookupClick(FieldId id) {
  const Field& field = fieldOf(id);
  const FieldDefinition& definition = *field.definition;
  if (id == FieldId::Matriz) {
    // A customer chosen before belongs to no head office yet.
    dbeCliente->clear();
    lblCliente->setText(QStringLiteral("< Todos >"));
  }
  field.edit->setFocus();
  if (definition.exclusionKey != 0) excludeListed(field);
  const QString sql = lookupSql(field);

  QString result;
  if (definition.multiSelection) {
    // A missing or empty choice leaves the result empty and is handled below like a cancelled
    // single lookup.
    const std::optional<QStringList> chosen = lookups().pesquisaRelatorio(sql);
    if (chosen && !chosen->isEmpty()) result = chosen->first();
  } else {
    // The billing defaults replace field and operator together, and just outside the Novo form
    // when the definition has a billing field.
    const bool billingDefaults = form_ != Novo && definition.defaultFieldBilling != 0;
    result = lookups()
                 .pesquisa(sql, definition.resultField,
                           billingDefaults ? definition.defaultFieldBilling : definition.defaultField,
                           billingDefaults ? definition.defaultOperatorBilling : definition.defaultOperator)
                 .toString();
  }
  if (result.isEmpty()) {
    // With nothing chosen the other fields keep the focus set above and are not left here.
    if (id == FieldId::Uf) leave(id);
    return;
  }
  store(field, result);
  if (definition.store != Store::Value && id != FieldId::Uf) field.edit->setFocus();
  leave(id);
}

QString TF_StatementWindow::lookupSql(const Field& field) {
  LookupContext context;
  context.form = form_;
  context.agente = codeValue(FieldId::Agente);
  context.cliente = codeValue(FieldId::Cliente);
  context.pedido = codeValue(FieldId::Pedido);
  context.linhaProduto = codeValue(FieldId::LinhaProduto);
  if (edtMatriz != nullptr) {
    const QString matriz = edtMatriz->text().trimmed();
    // A blank head office and "0" both count as none chosen.
    context.matrizChosen = !matriz.isEmpty() && matriz != QStringLiteral("0");
  }
  context.cnpjMatriz = cnpjMatriz_;
  context.nomenclaturaRegistroExterior = nomenclaturaRegistroExterior_;
  // Asked for the product field alone, because the call rewrites IN-clause rows as a side effect.
  if (field.definition->id == FieldId::Produto) context.productLinesKey = restrictProductLines();
  return lookupStatement(field.definition->id, context);
}

int TF_StatementWindow::restrictProductLines() {
  if (form_ == Novo) return writeLines(kNovoProductLinesKey, nonEmptyTrimmedLines(mmLinha->toPlainText()));
  if (form_ == Faturamento) {
    if (vLinhaProdutos_.trimmed().isEmpty() || vLinhaProdutos_.trimmed() == QStringLiteral("0")) return 0;
    QStringList lines;
    // "3, ,7" writes "3" and "7" under key 5 and returns 5.
    for (const QString& code : vLinhaProdutos_.split(QLatin1Char(','))) {
      if (!code.trimmed().isEmpty()) lines << code.trimmed();
    }
    return writeLines(kFaturamentoProductLinesKey, lines);
  }
  return 0;
}

void TF_StatementWindow::excludeListed(const Field& field) {
  const int key = field.definition->exclusionKey;
  // The cast is unchecked: a definition with an exclusion key must belong to a memo field.
  auto* memo = static_cast<QPlainTextEdit*>(field.edit);
  data::LimpaClausulaIn(key);
  // The "0" placeholder goes; leaving the field puts it back if nothing is chosen.
  if (memo->toPlainText().trimmed() == QStringLiteral("0")) memo->clear();
  for (const QString& line : nonEmptyTrimmedLines(memo->toPlainText())) {
    data::InsereClausulaIn(key, data::Variant::text(line));
  }
}

// The store kind must match the edit's real class, as the casts are unchecked. A line is added
// below those already in the memo, while text and value replace the old content.
void TF_StatementWindow::store(const Field& field, const QString& result) {
  switch (field.definition->store) {
    case Store::Text:
      static_cast<QLineEdit*>(field.edit)->setText(result);
      break;
    case Store::Line:
      static_cast<QPlainTextEdit*>(field.edit)->appendPlainText(result);
      break;
    case Store::Value:
      static_cast<forms::TNumEdit*>(field.edit)->setValue(forms::TNumEdit::parse(result));
      break;
  }
}

}  // namespace statements::panel
