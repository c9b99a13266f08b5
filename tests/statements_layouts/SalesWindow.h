#pragma once

#include "forms/TNumEdit.h"
#include "statements/panel/DateEdit.h"
#include "statements/sales/TF_RDemonstrativoResultadoVendaNovo.h"
#include "support/NamedChild.h"

#include <QPlainTextEdit>

// Shows the sales window with company 1, cost warehouse 1 and the period from `first` to `last`.
inline void fillSalesWindow(TF_RDemonstrativoResultadoVendaNovo& window, double first, double last) {
  window.show();
  test::child<QPlainTextEdit>(window, "dbeEmpresa")->setPlainText(QStringLiteral("1"));
  test::child<forms::TNumEdit>(window, "dbeAlmoxarifado")->setValue(1);
  window.cxDataInicial->setDate(first);
  window.cxDataFinal->setDate(last);
}
