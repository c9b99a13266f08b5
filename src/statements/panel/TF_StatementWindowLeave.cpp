/*
 * Checks a filter field when it is left and puts its description, or the text for "all", in the
 * label beside it. leave() picks the check from the field's definition; a check reads the edit,
 * looks the code up where needed and then sets the label. A refusal shows a message and throws
 * SilentAbort, so the caller's remaining steps do not run. Some checks also keep state for the
 * statement: the product lines, the customer type's key, the head office's CNPJ and the quote
 * value.
 */
#include "data/Helpers.h"
#include "data/Query.h"
#include "forms/SilentAbort.h"
#include "forms/TNumEdit.h"
#include "statements/common/RequisicaoInicial.h"
#include "statements/panel/TF_StatementWindow.h"
#include "ui/Interaction.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace statements::panel {

namespace {

// Looks up the description of one code; the checks that can refuse treat a Null result as an
// unknown code.
data::Variant describe(const Description& source, const data::Variant& code) {
  return data::ValorCampo(QString::fromLatin1(source.table), QString::fromLatin1(source.column),
                          QString::fromLatin1(source.key), QString(), code);
}

// The cast is unchecked: a definition may use a numeric leave kind only if its edit really is a
// TNumEdit.
forms::TNumEdit& numEdit(QWidget* edit) { return *static_cast<forms::TNumEdit*>(edit); }

QString allText(const FieldDefinition& definition) { return QString::fromUtf8(definition.allText); }

}  // namespace

void TF_StatementWindow::leave(FieldId id) {
  const Field& field = fieldOf(id);
  switch (field.definition->leave) {
    case Leave::List:
      return leaveList(field, false);
    case Leave::TrimmedList:
      return leaveList(field, true);
    case Leave::ZeroList:
      return leaveZeroList(field);
    case Leave::Code:
      return leaveCode(field);
    case Leave::Warehouse:
      return leaveWarehouse(field);
    case Leave::Refusing:
      return leaveRefusing(field);
    case Leave::HeadOffice:
      return leaveHeadOffice(field);
    case Leave::State:
      return leaveState(field);
    case Leave::Currency:
      return leaveCurrency(field);
  }
}

// Does not return normally, so a caller can use it as its last step. The typed value stays in the
// edit; only the label is cleared.
void TF_StatementWindow::refuse(const Field& field, const QString& message) {
  ui::messageBox(this, ui::Icon::Information, windowCaption(), message);
  field.label->clear();
  throw forms::SilentAbort();
}

// Checks no codes: a filled list just gets an empty label. Without trimming, a list holding only
// blanks counts as filled; with it, as empty.
void TF_StatementWindow::leaveList(const Field& field, bool trimmed) {
  QString text = static_cast<QPlainTextEdit*>(field.edit)->toPlainText();
  if (trimmed) text = text.trimmed();
  field.label->setText(text.isEmpty() ? allText(*field.definition) : QString());
}

// Here "0" stands for no restriction, and an empty list is turned into it.
void TF_StatementWindow::leaveZeroList(const Field& field) {
  auto* memo = static_cast<QPlainTextEdit*>(field.edit);
  const QString text = memo->toPlainText().trimmed();
  if (text.isEmpty() || text == QStringLiteral("0")) {
    if (text.isEmpty()) memo->setPlainText(QStringLiteral("0"));
    field.label->setText(allText(*field.definition));
  } else {
    field.label->clear();
  }
  // Reads the memo again rather than text, so an emptied list, just set to "0", gives "0" here.
  // Lines are trimmed and blank ones dropped: "10", "" and " 20" become "10, 20".
  if (field.definition->id == FieldId::LinhasProdutos) {
    QStringList lines;
    for (const QString& line : memo->toPlainText().split(QLatin1Char('\n'))) {
      if (!line.trimmed().isEmpty()) lines << line.trimmed();
    }
    vLinhaProdutos_ = lines.join(QStringLiteral(", "));
  }
}

void TF_StatementWindow::leaveCode(const Field& field) {
  const FieldDefinition& definition = *field.definition;
  const double value = numEdit(field.edit).value();
  if (value == 0) {
    field.label->setText(allText(definition));
    return;
  }
  // In a form outside this mask the code is accepted unchecked, with no query and no description.
  if ((definition.describedIn & form_) == 0) {
    field.label->clear();
    return;
  }
  const data::Variant description = describe(definition.description, data::Variant::real(value));
  if (!description.isNull()) {
    field.label->setText(description.toString());
    return;
  }
  // The sales statement lets an unknown code pass with an empty label.
  if (form_ == Novo) {
    field.label->clear();
    return;
  }
  refuse(field, QString::fromUtf8(definition.notFound));
}

// The warehouse is mandatory, so 0 is refused here instead of standing for "all".
void TF_StatementWindow::leaveWarehouse(const Field& field) {
  const FieldDefinition& definition = *field.definition;
  const double value = numEdit(field.edit).value();
  if (value == 0) {
    ui::messageBox(this, ui::Icon::Warning, QStringLiteral("Atenção"),
                   QStringLiteral("Informe o Almoxarifado de Custo!"));
    // In Novo the label keeps its earlier text even though the leave is refused.
    if (form_ != Novo) field.label->clear();
    throw forms::SilentAbort();
  }
  const data::Variant description = describe(definition.description, data::Variant::real(value));
  if (!description.isNull()) {
    field.label->setText(description.toString());
    return;
  }
  // The sales statement checks the warehouse again when it runs; its label stays as it was.
  if (form_ == Novo) return;
  refuse(field, QString::fromUtf8(definition.notFound));
}

void TF_StatementWindow::leaveRefusing(const Field& field) {
  const FieldDefinition& definition = *field.definition;
  forms::TNumEdit& edit = numEdit(field.edit);
  const bool tipoCliente = definition.id == FieldId::TipoCliente;
  const double value = edit.value();
  // Reset before any exit, so an empty or unknown code cannot leave the previous customer type's
  // key behind.
  if (tipoCliente) vSequencialTipoCliente_ = 0;
  if (value == 0) {
    field.label->setText(allText(definition));
    return;
  }
  const data::Variant description = describe(definition.description, data::Variant::real(value));
  if (description.isNull()) {
    ui::messageBox(this, ui::Icon::Warning, windowCaption(), QString::fromUtf8(definition.notFound));
    // Unlike refuse(), this puts the field back to "all", so the next check of it passes; the
    // current leave is still refused by the throw.
    edit.setValue(0);
    field.label->setText(allText(definition));
    throw forms::SilentAbort();
  }
  field.label->setText(description.toString());
  if (tipoCliente) {
    // A second lookup turns the typed code into the customer type's sequential key. It runs only
    // after the code has proved to exist.
    vSequencialTipoCliente_ =
        data::ValorCampo(QStringLiteral("NALVO_FIN.TIPO_CLIENTE"), QStringLiteral("SEQUENCIAL_TIPO_CLIENTE"),
                         QStringLiteral("CODIGO_TIPO_CLIENTE"), QString(), data::Variant::real(value))
            .toDouble();
  }
}

// Accepts only a customer that is itself a head office: the query wants its own CGC equal to its
// CGC_MATRIZ, so a branch's code finds no row and is refused like an unknown one.
void TF_StatementWindow::leaveHeadOffice(const Field& field) {
  forms::TNumEdit& edit = numEdit(field.edit);
  const QString text = edit.text().trimmed();
  if (text.isEmpty() || text == QStringLiteral("0")) {
    field.label->setText(allText(*field.definition));
    cnpjMatriz_.clear();
    return;
  }
  data::Query matriz;
  matriz.sql()
      << QStringLiteral("SELECT /*PRG# 8906*/ C.CGC_MATRIZ \"CNPJ\", E.NOME \"Matriz\", E.ID_ENTIDADE")
      << QStringLiteral(
             "FROM NALVO_FIN.CLIENTE C INNER JOIN NALVO_VEN.ENTIDADE E ON C.ID_ENTIDADE = E.ID_ENTIDADE")
      << QStringLiteral("WHERE C.CGC = C.CGC_MATRIZ AND C.CODIGO_CLIENTE = :CODIGO_CLIENTE");
  matriz.setFloat(QStringLiteral("CODIGO_CLIENTE"), edit.value());
  matriz.open();
  const bool found = !matriz.isEmpty();
  // Assigned whether or not a row came back, so a refused code also clears the CNPJ kept from an
  // earlier one.
  cnpjMatriz_ = found ? matriz.asString(QStringLiteral("CNPJ")) : QString();
  if (!found) {
    ui::messageBox(
        this, ui::Icon::Warning, windowCaption(),
        QStringLiteral("Este \"%1\" não pertence a uma matriz!").arg(nomenclaturaRegistroExterior_));
    edit.clear();
  }
  field.label->setText(found ? data::ValorCampo(QStringLiteral("NALVO_VEN.ENTIDADE"), QStringLiteral("NOME"),
                                                QStringLiteral("ID_ENTIDADE"), QString(),
                                                matriz.field(QStringLiteral("ID_ENTIDADE")))
                                   .toString()
                             : QString());
  // Thrown last, once the edit, the label and cnpjMatriz_ have been cleared.
  if (!found) throw forms::SilentAbort();
}

// An unknown state is not refused, unlike the coded fields; the lookup's result goes straight to
// the label.
void TF_StatementWindow::leaveState(const Field& field) {
  const QString uf = static_cast<QLineEdit*>(field.edit)->text().trimmed();
  if (uf.isEmpty()) {
    field.label->setText(allText(*field.definition));
    return;
  }
  field.label->setText(describe(field.definition->description, data::Variant::text(uf)).toString());
}

void TF_StatementWindow::leaveCurrency(const Field& field) {
  const double value = numEdit(field.edit).value();
  // No currency simply means an empty label; there is no text for "all" here.
  if (value <= 0) {
    field.label->clear();
    return;
  }
  const data::Variant description = describe(field.definition->description, data::Variant::real(value));
  if (description.isNull()) {
    ui::messageBox(this, ui::Icon::Warning, windowCaption(), QString::fromUtf8(field.definition->notFound));
    field.label->clear();
    throw forms::SilentAbort();
  }
  field.label->setText(description.toString());
  // Only the conversion currency needs a rate; the filter currency ends with its description.
  if (field.definition->id != FieldId::ConverterPara) return;
  if (const std::optional<double> rate = common::cotacaoDoDia(value)) {
    edtValorCotacao->setValue(*rate);
  } else {
    // Clears the rate of the currency chosen before, which would otherwise stand beside the new
    // one.
    edtValorCotacao->clear();
  }
}

}  // namespace statements::panel
