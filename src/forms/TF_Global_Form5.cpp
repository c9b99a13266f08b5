#include "forms/TF_Global_Form5.h"

#include "forms/TopToolbar.h"

#include <QVBoxLayout>

namespace forms {

void applyModuleFont(QWidget& window) {
  // "MS Sans Serif" is a Windows bitmap font; elsewhere the font system substitutes a sans serif
  // of the same metrics.
  QFont font(QStringLiteral("MS Sans Serif"), 8);
  font.setStyleHint(QFont::SansSerif);
  window.setFont(font);
}

TF_Global_Form5::TF_Global_Form5(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("F_Global_Form5"));
  setWindowTitle(QStringLiteral("<Inserir um Título>"));
  applyModuleFont(*this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  Panel_ToolBar = new TopToolbar(this);
  layout->addWidget(Panel_ToolBar);
  client_ = new QWidget(this);
  client_->setObjectName(QStringLiteral("ClientArea"));
  layout->addWidget(client_, 1);
}

}  // namespace forms
