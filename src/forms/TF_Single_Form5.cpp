/*
 * Gives a window its Sair button, its Esc shortcut and the per-field exit handlers. Button and
 * shortcut end in the same place: Sair1 clicks B_Sair, whose handler calls the virtual
 * B_SairClick, which closes the window. FormShow is called from showEvent rather than the
 * constructor, so a descendant's override finds its controls already built.
 */
#include "forms/TF_Single_Form5.h"

#include "forms/ExitHandlers.h"
#include "forms/Guarded.h"
#include "forms/KeyPreview.h"
#include "forms/TopToolbar.h"

#include <QAction>
#include <QToolButton>

namespace forms {

TF_Single_Form5::TF_Single_Form5(QWidget* parent) : TF_Global_Form5(parent) {
  setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setSizeGripEnabled(true);
  QPalette black = palette();
  black.setColor(QPalette::WindowText, Qt::black);
  setPalette(black);

  B_Sair = Panel_ToolBar->addButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                                    QStringLiteral("Fechar a tela"), Glyph::Exit);
  connect(B_Sair, &QToolButton::clicked, this, [this] { runGuarded([this] { B_SairClick(); }); });

  Sair1 = new QAction(QStringLiteral("&Sair"), this);
  Sair1->setObjectName(QStringLiteral("Sair1"));
  Sair1->setShortcut(Qt::Key_Escape);
  // The shortcut works only once the action belongs to a widget of the window.
  addAction(Sair1);
  connect(Sair1, &QAction::triggered, this, &TF_Single_Form5::Sair1Click);

  exits_ = new ExitHandlers(this);
  keyPreview_ = new KeyPreview(
      this, [this](QKeyEvent& key, QWidget& focused) { return moveOnEnter(*this, key, focused); });
}

void TF_Single_Form5::setExitHandler(QWidget* field, std::function<void()> handler) {
  exits_->set(field, std::move(handler));
}

void TF_Single_Form5::B_SairClick() { close(); }

// Goes through the button, so Esc does nothing while B_Sair is disabled.
void TF_Single_Form5::Sair1Click() { B_Sair->click(); }

// Toolbar buttons take no focus, so clicking one does not leave the field; a command that needs
// the field checked calls this first.
void TF_Single_Form5::clearActiveControl() { exits_->leaveFocusedField(); }

void TF_Single_Form5::showEvent(QShowEvent* event) {
  TF_Global_Form5::showEvent(event);
  runGuarded([this] { FormShow(); });
}

}  // namespace forms
