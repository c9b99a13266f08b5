/*
 * Checks a filter field's content when the field is left or a lookup has filled it, and keeps the
 * label beside it in step. leave() picks one check by the field's definition; that check reads the
 * edit, fetches a description from the database where one is needed and writes the label. A
 * refused value ends in a message and a SilentAbort exception, so the caller's next steps are
 * skipped unless it catches it. Some checks also leave results in the window, such as the product
 * lines or the head office number, which the lookups read later.
 */
#include "data/Helpers.h"
#include "data/Query.h"
#include "forms/SilentAbort.h"
#include "forms/TNumEdit.h"
#include "statements/common/RequisicaoInicial.h"
#include "statements/panel/FilterField.h"
#include "statements/panel/TF_StatementWindow.h"
#include "ui/Interaction.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace statements::panel {

namespace {

// Callers that can refuse a code take a null result as "unknown code". The table, column and key
// names are plain ASCII, so Latin-1 is enough here, while the accented messages go through
// fromUtf8.
data::Variant describe(const Description& source, const data::Variant& code) {
  return data::ValorCampo(QString::fromLatin1(source.table), QString::fromLatin1(source.column),
                          QString::fromLatin1(source.key), QString(), code);
}

}  // namespace

void FilterField::leave() {
  // Reset first: when a check throws, takeAsDescribed() is skipped, and the field must not keep
  // the value described by an earlier leave.
  describedValue_.reset();
  runLeave();
  // Read after the check: a check may change the field (a blank list becomes "0").
  takeAsDescribed();
}

void FilterField::runLeave() {
  switch (definition_.leave) {
    case Leave::List:
      return leaveList(false);
    case Leave::TrimmedList:
      return leaveList(true);
    case Leave::ZeroList:
      return leaveZeroList();
    case Leave::Code:
      return leaveCode();
    case Leave::Warehouse:
      return leaveWarehouse();
    case Leave::Refusing:
      return leaveRefusing();
    case Leave::HeadOffice:
      return leaveHeadOffice();
    case Leave::State:
      return leaveState();
    case Leave::Currency:
      return leaveCurrency();
  }
}

void FilterField::showAllText() { label_->setText(QString::fromUtf8(definition_.allText)); }

// Does not return normally, so callers need nothing after it. The label is emptied before the
// throw, which keeps an old description from standing beside the refused code; the edit itself
// keeps what was typed.
void FilterField::refuse(const QString& message) {
  ui::messageBox(&window_, ui::Icon::Information, window_.windowTitle(), message);
  label_->clear();
  throw forms::SilentAbort();
}

void FilterField::leaveList(bool trimmed) {
  QString text = memo()->toPlainText();
  // Without trimming, a list holding a single space counts as filled and empties the label; with
  // trimming it counts as blank and shows the all-text.
  if (trimmed) text = text.trimmed();
  if (text.isEmpty()) {
    showAllText();
  } else {
    label_->clear();
  }
}

void FilterField::leaveZeroList() {
  QPlainTextEdit* list = memo();
  const QString text = list->toPlainText().trimmed();
  if (text.isEmpty() || text == QStringLiteral("0")) {
    if (text.isEmpty()) list->setPlainText(QStringLiteral("0"));
    showAllText();
  } else {
    label_->clear();
  }
  // Reads the list again, because a blank one has just become "0". Lines " 12", "" and "7" give
  // "12, 7"; a blank list gives "0", which restrictProductLines() takes as no restriction.
  if (definition_.id == FieldId::LinhasProdutos) {
    QStringList lines;
    for (const QString& line : list->toPlainText().split(QLatin1Char('\n'))) {
      if (!line.trimmed().isEmpty()) lines << line.trimmed();
    }
    window_.vLinhaProdutos_ = lines.join(QStringLiteral(", "));
  }
}

void FilterField::leaveCode() {
  const FieldDefinition& definition = definition_;
  const double value = FilterField::value();
  if (value == 0) {
    showAllText();
    return;
  }
  // A bit test on the window: Pedido is described in F and T (2 | 4 = 6), so in N (1) the result
  // is 0 and any order number passes without a query.
  if ((definition.describedIn & window_.form()) == 0) {
    label_->clear();
    return;
  }
  const data::Variant description = describe(definition.description, data::Variant::real(value));
  if (!description.isNull()) {
    label_->setText(description.toString());
    return;
  }
  // The sales statement lets an unknown code pass with an empty label.
  if (window_.form() == Novo) {
    label_->clear();
    return;
  }
  refuse(QString::fromUtf8(definition.notFound));
}

void FilterField::leaveWarehouse() {
  const FieldDefinition& definition = definition_;
  const double value = FilterField::value();
  // Unlike the other code fields, 0 does not mean "all" here: a warehouse is required in each
  // window.
  if (value == 0) {
    ui::messageBox(&window_, ui::Icon::Warning, QStringLiteral("Atenção"),
                   QStringLiteral("Informe o Almoxarifado de Custo!"));
    if (window_.form() != Novo) label_->clear();
    throw forms::SilentAbort();
  }
  const data::Variant description = describe(definition.description, data::Variant::real(value));
  if (!description.isNull()) {
    label_->setText(description.toString());
    return;
  }
  // The sales statement checks the warehouse again when it runs; its label stays as it was.
  if (window_.form() == Novo) return;
  refuse(QString::fromUtf8(definition.notFound));
}

void FilterField::leaveRefusing() {
  const FieldDefinition& definition = definition_;
  forms::TNumEdit& edit = *numEdit();
  const bool tipoCliente = definition.id == FieldId::TipoCliente;
  const double value = edit.value();
  // Cleared before any exit, so that neither code 0 nor an unknown code leaves the sequence number
  // of an earlier customer type in the window.
  if (tipoCliente) window_.vSequencialTipoCliente_ = 0;
  if (value == 0) {
    showAllText();
    return;
  }
  const data::Variant description = describe(definition.description, data::Variant::real(value));
  if (description.isNull()) {
    ui::messageBox(&window_, ui::Icon::Warning, window_.windowTitle(),
                   QString::fromUtf8(definition.notFound));
    // The reset comes before the throw, so the field already holds 0 and the next leave passes
    // with the all-text.
    edit.setValue(0);
    showAllText();
    throw forms::SilentAbort();
  }
  label_->setText(description.toString());
  if (tipoCliente) {
    // The user types the code, but the window keeps the row's sequence number, so a second read by
    // the same key fetches it.
    window_.vSequencialTipoCliente_ =
        data::ValorCampo(QStringLiteral("NALVO_FIN.TIPO_CLIENTE"), QStringLiteral("SEQUENCIAL_TIPO_CLIENTE"),
                         QStringLiteral("CODIGO_TIPO_CLIENTE"), QString(), data::Variant::real(value))
            .toDouble();
  }
}

void FilterField::leaveHeadOffice() {
  forms::TNumEdit& edit = *numEdit();
  const QString text = edit.text().trimmed();
  if (text.isEmpty() || text == QStringLiteral("0")) {
    showAllText();
    window_.cnpjMatriz_.clear();
    return;
  }
  data::Query matriz;
  // Only a customer whose own CGC equals its CGC_MATRIZ is a head office; a branch's code returns
  // no row and is refused.
  matriz.sql()
      << QStringLiteral("SELECT /*PRG# 8906*/ C.CGC_MATRIZ \"CNPJ\", E.NOME \"Matriz\", E.ID_ENTIDADE")
      << QStringLiteral(
             "FROM NALVO_FIN.CLIENTE C INNER JOIN NALVO_VEN.ENTIDADE E ON C.ID_ENTIDADE = E.ID_ENTIDADE")
      << QStringLiteral("WHERE C.CGC = C.CGC_MATRIZ AND C.CODIGO_CLIENTE = :CODIGO_CLIENTE");
  matriz.setFloat(QStringLiteral("CODIGO_CLIENTE"), edit.value());
  matriz.open();
  const bool found = !matriz.isEmpty();
  window_.cnpjMatriz_ = found ? matriz.asString(QStringLiteral("CNPJ")) : QString();
  if (!found) {
    ui::messageBox(
        &window_, ui::Icon::Warning, window_.windowTitle(),
        QStringLiteral("Este \"%1\" não pertence a uma matriz!").arg(window_.nomenclaturaRegistroExterior_));
    edit.clear();
  }
  label_->setText(found ? data::ValorCampo(QStringLiteral("NALVO_VEN.ENTIDADE"), QStringLiteral("NOME"),
                                           QStringLiteral("ID_ENTIDADE"), QString(),
                                           matriz.field(QStringLiteral("ID_ENTIDADE")))
                              .toString()
                        : QString());
  // Thrown last, once the stored number, the edit and the label have all been emptied, so a
  // refused code leaves no trace of an earlier head office.
  if (!found) throw forms::SilentAbort();
}

void FilterField::leaveState() {
  const QString uf = lineEdit()->text().trimmed();
  if (uf.isEmpty()) {
    showAllText();
    return;
  }
  label_->setText(describe(definition_.description, data::Variant::text(uf)).toString());
}

void FilterField::leaveCurrency() {
  const double value = FilterField::value();
  // Negative values are treated like 0, and the label becomes empty instead of showing an
  // all-text.
  if (value <= 0) {
    label_->clear();
    return;
  }
  const data::Variant description = describe(definition_.description, data::Variant::real(value));
  if (description.isNull()) {
    ui::messageBox(&window_, ui::Icon::Warning, window_.windowTitle(),
                   QString::fromUtf8(definition_.notFound));
    label_->clear();
    throw forms::SilentAbort();
  }
  label_->setText(description.toString());
  if (definition_.id != FieldId::ConverterPara) return;
  // Only the target currency of a conversion has a rate. When none is found the rate edit is
  // emptied, so it does not keep the rate of the currency chosen before.
  if (const std::optional<double> rate = common::cotacaoDoDia(value)) {
    window_.edtValorCotacao->setValue(*rate);
  } else {
    window_.edtValorCotacao->clear();
  }
}

}  // namespace statements::panel
