/*
 * Base of the filter windows from which a report is previewed or printed. A click on either
 * command passes through runReportCommand, which leaves the edited field, refuses a second command
 * while one is at work and then calls the virtual-style handler given by pointer. Handlers can run
 * their queries through executaConsultas, which keeps running_ set for that time. Cancela,
 * focaliza and closeEvent look at running_ to decide whether to act at once or to leave the action
 * for when the queries end.
 */
#include "forms/TF_Print_Form5.h"

#include "data/Database.h"
#include "data/DatabaseError.h"
#include "forms/ExitHandlers.h"
#include "forms/Guarded.h"
#include "forms/KeyPreview.h"
#include "forms/RunningQueries.h"
#include "forms/SilentAbort.h"
#include "forms/TF_Global_Form5.h"
#include "forms/TF_Preview.h"
#include "forms/TopToolbar.h"
#include "forms/WindowTranslation.h"
#include "ui/Interaction.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace forms {

TF_Print_Form5::TF_Print_Form5(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("F_Print_Form5"));
  setWindowTitle(QStringLiteral("Relatorio"));
  setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  applyModuleFont(*this);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The window keeps to the layout's size hint and cannot be resized by the user; it changes size
  // only with its contents.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  Panel_ToolBar = new TopToolbar(this);
  layout->addWidget(Panel_ToolBar);
  client_ = new QWidget(this);
  client_->setObjectName(QStringLiteral("ClientArea"));
  // Keeps the whole window at no less than 481 by 199: with a toolbar hint of 55, the client area
  // gets at least 144.
  client_->setMinimumSize(481, 199 - Panel_ToolBar->sizeHint().height());
  layout->addWidget(client_, 1);

  B_Visualiza = Panel_ToolBar->addButton(QStringLiteral("B_Visualiza"), QStringLiteral("&Visualiza"),
                                         QStringLiteral("Exibir o relatório em vídeo"), Glyph::Preview);
  B_Imprime = Panel_ToolBar->addButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                                       QStringLiteral("Imprimir o relatório"), Glyph::Print);
  B_Exportar = Panel_ToolBar->addButton(QStringLiteral("B_Exportar"), QStringLiteral("E&xportar"),
                                        QStringLiteral("Exportar"), Glyph::Export);
  B_Envia = Panel_ToolBar->addButton(QStringLiteral("B_Envia"), QStringLiteral("&Envia"),
                                     QStringLiteral("Enviar E-mail"), Glyph::Mail);
  B_Sair = Panel_ToolBar->addButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                                    QStringLiteral("Fechar a janela"), Glyph::Exit);
  B_Cancela = Panel_ToolBar->addButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"),
                                       QStringLiteral("Interromper a consulta"), Glyph::Cancel, B_Exportar);
  ToolButton1 = Panel_ToolBar->addDivider(QStringLiteral("ToolButton1"));
  L_Status = Panel_ToolBar->addLabel(QStringLiteral("L_Status"));
  B_Exportar->hide();
  B_Envia->hide();
  B_Cancela->hide();
  L_Status->hide();

  // Only these two commands go through runReportCommand with its field check and busy flag; the
  // buttons connected below are just guarded.
  connectGuarded(B_Visualiza, &TF_Print_Form5::B_VisualizaClick);
  connectGuarded(B_Imprime, &TF_Print_Form5::B_ImprimeClick);
  connect(B_Exportar, &QToolButton::clicked, this,
          [this] { runGuarded([this] { B_ExportarClick(B_Exportar); }); });
  connect(B_Envia, &QToolButton::clicked, this, [this] { runGuarded([this] { B_EnviaClick(B_Envia); }); });
  connect(B_Sair, &QToolButton::clicked, this, [this] { runGuarded([this] { B_SairClick(); }); });
  connect(B_Cancela, &QToolButton::clicked, this, [this] {
    if (running_ != nullptr) running_->cancel();
  });

  exits_ = new ExitHandlers(this);
  keyPreview_ = new KeyPreview(
      this, [this](QKeyEvent& key, QWidget& focused) { return moveOnEnter(*this, key, focused); });
}

void TF_Print_Form5::connectGuarded(QToolButton* button, Command command) {
  connect(button, &QToolButton::clicked, this,
          [this, button, command] { runGuarded([&] { runReportCommand(button, command); }); });
}

void TF_Print_Form5::runReportCommand(QObject* sender, Command command) {
  // The field being edited is left first, so its exit check can stop the command.
  exits_->leaveFocusedField();
  // Thrown before `clear` exists, so refusing the second command leaves the flag set for the one
  // still running.
  if (BotaoClicado) throw SilentAbort();
  BotaoClicado = true;
  // Resets the flag also when the command throws; otherwise one failed report would block later
  // ones.
  struct ClearOnExit {
    bool& flag;
    ~ClearOnExit() { flag = false; }
  } clear{BotaoClicado};
  (this->*command)(sender);
}

void TF_Print_Form5::executaConsultas(const std::function<void()>& step) {
  data::Database* database = data::Database::find(QStringLiteral("Data_Base"));
  if (database == nullptr) throw data::DatabaseError("Unknown database alias: Data_Base");
  // Requests left from an earlier run are dropped, so this run acts only on what was asked during
  // it.
  focusAfterQueries_ = nullptr;
  closeAfterQueries_ = false;
  // Once the fields are back: the focus a message gave a field, or the close asked meanwhile.
  const struct AfterQueries {
    // Declared before `running` and `forget`, so it is destroyed last, when running_ is null again
    // and RunningQueries has been torn down. A close takes precedence over a focus request, and it
    // is queued so that the calling command can unwind before the window closes.
    TF_Print_Form5& window;
    ~AfterQueries() {
      if (window.closeAfterQueries_)
        QMetaObject::invokeMethod(&window, &QWidget::close, Qt::QueuedConnection);
      else if (window.focusAfterQueries_)
        window.focusAfterQueries_->setFocus();
    }
  } after{*this};
  RunningQueries running(*clientArea(), *L_Status, *B_Cancela);
  running_ = &running;
  // Destroyed before `running`, so running_ does not point to an object already gone, even when a
  // query throws.
  const struct Forget {
    RunningQueries*& running;
    ~Forget() { running = nullptr; }
  } forget{running_};
  running.run(*database, step);
}

// While queries run the control is only remembered, and the last one asked for wins; AfterQueries
// then gives it the focus. At other times the focus moves at once.
void TF_Print_Form5::focaliza(QWidget* control) {
  if (control == nullptr) return;
  if (running_ != nullptr)
    focusAfterQueries_ = control;
  else
    control->setFocus();
}

void TF_Print_Form5::closeEvent(QCloseEvent* event) {
  // The queries use the window's statement: they are stopped first, and the window closes after.
  if (running_ != nullptr) {
    running_->cancel();
    // AfterQueries reads this once the queries have stopped and closes the window again; running_
    // is null by then, so the second close goes through.
    closeAfterQueries_ = true;
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void TF_Print_Form5::setExitHandler(QWidget* field, std::function<void()> handler) {
  exits_->set(field, std::move(handler));
}

void TF_Print_Form5::Preview(QObject* sender, report::Report& report) { previewReport(this, report); }

void TF_Print_Form5::B_SairClick() { close(); }

void TF_Print_Form5::ToolButton6Click() { close(); }

// The dialog works on the window's own printer object; whether it was confirmed is not looked at.
void TF_Print_Form5::B_ConfiguraClick() { ui::interaction().printDialog(this, PrintDialog1); }

void TF_Print_Form5::attachTranslation() { siLang_F_Print_Form5 = joinInterfaceLanguage(*this); }

void TF_Print_Form5::setVisible(bool visible) {
  // The fixed size is worked out before the first show creates the platform window, which then
  // starts with it; set afterwards, every platform without size hints (offscreen) warns on stderr.
  if (visible && !testAttribute(Qt::WA_WState_Created)) layout()->activate();
  QDialog::setVisible(visible);
}

void TF_Print_Form5::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Runs after the base handling, and guarded because Qt does not support exceptions leaving an
  // event handler.
  runGuarded([this] { FormShow(); });
}

void TF_Print_Form5::keyPressEvent(QKeyEvent* event) {
  // A filter window has no Esc command; the key must not close it as it would a plain dialog.
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace forms
