#include "statements/panel/TF_StatementWindow.h"

#include "data/Helpers.h"
#include "forms/TNumEdit.h"
#include "statements/common/RequisicaoInicial.h"
#include "statements/panel/DateEdit.h"
#include "statements/panel/RadioGroup.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QToolButton>

#include <cmath>
#include <stdexcept>

namespace statements::panel {

TF_StatementWindow::~TF_StatementWindow() {
  // Going away is no leave: hiding here, with the focus signals held, keeps the fields' checks
  // from running on a window half destroyed.
  const QSignalBlocker quiet(qApp);
  hide();
}

const TF_StatementWindow::Field& TF_StatementWindow::fieldOf(FieldId id) const {
  auto found = fields_.find(id);
  if (found == fields_.end()) throw std::logic_error("the window has no such filter field");
  return found->second;
}

QWidget* TF_StatementWindow::field(FieldId id) const {
  auto found = fields_.find(id);
  return found == fields_.end() ? nullptr : found->second.edit;
}

QToolButton* TF_StatementWindow::button(FieldId id) const {
  auto found = fields_.find(id);
  return found == fields_.end() ? nullptr : found->second.button;
}

QLabel* TF_StatementWindow::label(FieldId id) const {
  auto found = fields_.find(id);
  return found == fields_.end() ? nullptr : found->second.label;
}

double TF_StatementWindow::codeValue(FieldId id) const {
  auto* edit = qobject_cast<forms::TNumEdit*>(field(id));
  return edit == nullptr ? 0 : edit->value();
}

QString TF_StatementWindow::windowCaption() const { return windowTitle(); }

void TF_StatementWindow::FormShow() {
  TF_Print_Form5::FormShow();
  dbeEmpresa->setPlainText(data::EmpresaAtual().toString());
  leave(FieldId::Empresa);
  const double today = std::floor(data::DataServidor());
  cxDataInicial->setDate(today);
  cxDataFinal->setDate(today);
  if (form_ == Novo) return;
  rgMoedaPropertiesChange();
  const QString word = data::ValorConfiguracao(QStringLiteral("NOMENCLATURA_REGISTRO_EXTERIOR")).toString();
  nomenclaturaRegistroExterior_ = word.isEmpty() ? QStringLiteral("CNPJ") : word;
  if (form_ == Faturamento) {
    dbeMemoLinhaProdutos->appendPlainText(QStringLiteral("0"));
    dbeTabelaPreco->appendPlainText(QStringLiteral("0"));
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
