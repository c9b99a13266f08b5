#include "statements/panel/TF_StatementWindow.h"

#include "data/Helpers.h"
#include "forms/SilentAbort.h"
#include "forms/TNumEdit.h"
#include "statements/common/RequisicaoInicial.h"
#include "statements/panel/DateEdit.h"
#include "statements/panel/RadioGroup.h"

#include <QApplication>
#include <QLayout>
#include <QPlainTextEdit>
#include <QSignalBlocker>

#include <cmath>
#include <stdexcept>
#include <utility>

namespace statements::panel {

TF_StatementWindow::~TF_StatementWindow() {
  // Going away is no leave: hiding here, with the focus signals held, keeps the fields' checks
  // from running on a window half destroyed.
  const QSignalBlocker quiet(qApp);
  hide();
}

FilterField* TF_StatementWindow::findField(FieldId id) {
  auto found = fields_.find(id);
  return found == fields_.end() ? nullptr : &found->second;
}

const FilterField* TF_StatementWindow::findField(FieldId id) const {
  auto found = fields_.find(id);
  return found == fields_.end() ? nullptr : &found->second;
}

FilterField& TF_StatementWindow::field(FieldId id) {
  return const_cast<FilterField&>(std::as_const(*this).field(id));
}

const FilterField& TF_StatementWindow::field(FieldId id) const {
  const FilterField* found = findField(id);
  if (found == nullptr) throw std::logic_error("the window has no such filter field");
  return *found;
}

double TF_StatementWindow::codeValue(FieldId id) const {
  const FilterField* found = findField(id);
  return found == nullptr ? 0 : found->value();
}

void TF_StatementWindow::leave(FieldId id) { field(id).leave(); }

void TF_StatementWindow::FormShow() {
  TF_Print_Form5::FormShow();
  setDefaults();
  takeDefaultsAsDescribed();
}

void TF_StatementWindow::setDefaults() {
  field(FieldId::Empresa).memo()->setPlainText(data::EmpresaAtual().toString());
  leave(FieldId::Empresa);
  const double today = std::floor(data::DataServidor());
  cxDataInicial->setDate(today);
  cxDataFinal->setDate(today);
  if (form_ == Novo) return;
  rgMoedaPropertiesChange();
  const QString word = data::ValorConfiguracao(QStringLiteral("NOMENCLATURA_REGISTRO_EXTERIOR")).toString();
  nomenclaturaRegistroExterior_ = word.isEmpty() ? QStringLiteral("CNPJ") : word;
  if (form_ == Faturamento) {
    field(FieldId::LinhasProdutos).memo()->appendPlainText(QStringLiteral("0"));
    field(FieldId::TabelaPreco).memo()->appendPlainText(QStringLiteral("0"));
  }
}

void TF_StatementWindow::takeDefaultsAsDescribed() {
  for (auto& [id, field] : fields_) field.takeAsDescribed();
}

void TF_StatementWindow::verificaCampos() {
  for (auto& [id, field] : fields_) {
    // The statement checks the warehouse itself, first of all, with its own message.
    if (!field.shown() || field.describesItsValue() || field.definition().leave == Leave::Warehouse) continue;
    try {
      field.leave();
    } catch (const forms::SilentAbort&) {
      field.edit()->setFocus();
      throw;
    }
  }
}

const QImage& TF_StatementWindow::logotipo() {
  if (!logoMarcado_) {
    // Marked before the attempt: a logo that cannot be fetched is not asked for again, and the
    // statement prints without it.
    logoMarcado_ = true;
    logo_ = common::logotipoDaEmpresa();
  }
  return logo_;
}

}  // namespace statements::panel
