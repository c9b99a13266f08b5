/*
 * Switches the panel between filtering by a currency and converting to one. A mode change resizes
 * the window, shows or hides the quote panel, then swaps the two currency fields: one is emptied
 * and locked, the other gets the national currency and goes through its leave check. That check
 * can throw SilentAbort, which ends the switch at that point.
 */
#include "data/Helpers.h"
#include "forms/TNumEdit.h"
#include "statements/common/RequisicaoInicial.h"
#include "statements/panel/DateEdit.h"
#include "statements/panel/RadioGroup.h"
#include "statements/panel/TF_StatementWindow.h"

#include <QLabel>
#include <QToolButton>

#include <cmath>

namespace statements::panel {

namespace {

// The fixed heights of the customer edition, without and with the quote panel.
constexpr int kTessalHeight = 591;
constexpr int kTessalHeightConverting = 637;

}  // namespace

void TF_StatementWindow::rgMoedaPropertiesChange() {
  const double moedaNacional = common::moedaNacional();
  const bool converting = rgMoeda->itemIndex() == 1;
  if (form_ == Tessal) {
    setWindowHeight(converting ? kTessalHeightConverting : kTessalHeight);
  } else {
    const int panelHeight = panel_2B->sizeHint().height();
    setWindowHeight(windowHeight() + (converting ? panelHeight : -panelHeight));
  }
  panel_2B->setVisible(converting);
  // The inactive field first, so the active one's leave handling runs last.
  setCurrencyRole(converting ? FieldId::FiltrarMoeda : FieldId::ConverterPara, false, moedaNacional);
  setCurrencyRole(converting ? FieldId::ConverterPara : FieldId::FiltrarMoeda, true, moedaNacional);
  // Reached only when the leave check passed; floor drops the time of day, so 45000.75 becomes
  // 45000.
  if (converting) edtDataCotacao->setDate(std::floor(data::DataServidor()));
}

void TF_StatementWindow::setCurrencyRole(FieldId id, bool active, double moedaNacional) {
  const Field& field = fieldOf(id);
  auto* edit = static_cast<forms::TNumEdit*>(field.edit);
  edit->setReadOnly(!active);
  // ClickFocus takes the inactive field out of the Tab order, while a click can still reach it.
  edit->setFocusPolicy(active ? Qt::StrongFocus : Qt::ClickFocus);
  QPalette colours = edit->palette();
  colours.setColor(QPalette::Base, palette().color(active ? QPalette::Base : QPalette::Button));
  edit->setPalette(colours);
  field.button->setEnabled(active);
  if (!active) {
    edit->clear();
    field.label->clear();
    return;
  }
  edit->setValue(moedaNacional);
  // Must follow setValue, since the check reads the value from the edit.
  leave(id);
}

}  // namespace statements::panel
