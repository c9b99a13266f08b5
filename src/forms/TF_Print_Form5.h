#pragma once

#include "forms/Workbook.h"

#include <QDialog>
#include <QPointer>
#include <QPrinter>

#include <functional>

class QCloseEvent;
class QFrame;
class QLabel;
class QToolButton;

namespace data {
class Query;
}

namespace i18n {
class TranslationComponent;
}

namespace report {
class Report;
}

namespace forms {

class ExitHandlers;
class KeyPreview;
class RunningQueries;
class TopToolbar;

// Base of the report-filter windows: the Visualiza / Imprime / Sair toolbar, Enter moving to the
// next field, and a guard that lets the focused field's exit check run first and keeps a report
// command from running twice at once (a second click, e.g. from a nested message loop, is ignored).
// A command's queries run off the user-interface thread (executaConsultas): meanwhile the status
// line counts their seconds and Cancela stops them; closing the window stops them first.
class TF_Print_Form5 : public QDialog {
  Q_OBJECT
 public:
  explicit TF_Print_Form5(QWidget* parent = nullptr);

  TopToolbar* Panel_ToolBar;
  QToolButton* B_Visualiza;
  QToolButton* B_Imprime;
  QToolButton* B_Exportar;
  QToolButton* B_Envia;
  QToolButton* B_Sair;
  QToolButton* B_Cancela;  // shown only while a command's queries run
  QFrame* ToolButton1;
  QLabel* L_Status;       // what a command's queries are doing
  QPrinter PrintDialog1;  // the printer the set-up dialog works on
  // The interface language; null while the window keeps its design texts.
  i18n::TranslationComponent* siLang_F_Print_Form5 = nullptr;

  // Descendants put their filter controls here.
  QWidget* clientArea() const { return client_; }

  // What runs when the focus leaves `field` (see ExitHandlers).
  void setExitHandler(QWidget* field, std::function<void()> handler);

  // True exactly while a guarded report command runs.
  bool botaoClicado() const { return BotaoClicado; }

  // Shows the report in the preview window, modally, and releases the window afterwards.
  virtual void Preview(QObject* sender, report::Report& report);

  // Export commands; each tells the user the outcome itself. The spreadsheet ones leave the query
  // at its end. `NumeroTotalColunas` is how many leading fields to export, 0 for all.
  void exportar_excel(data::Query& Q_Registro, const QString& caminho, int NumeroTotalColunas);
  void exportar_excel2(data::Query& Q_Registro, const QString& caminho);
  void exportar_pdf(report::Report& ppRelatorio, const QString& caminho);
  // Asks for format and path in the export dialog, which runs one of the commands above.
  void exportar_relatorio(data::Query& Q_Registro, report::Report& ppRelatorio, int NumeroTotalColunas);

 protected:
  // The report commands; the base versions do nothing. `sender` is the clicked button, so one
  // handler can serve both.
  virtual void B_VisualizaClick(QObject* sender) {}
  virtual void B_ImprimeClick(QObject* sender) {}
  // The export and e-mail commands (buttons hidden unless a descendant shows them).
  virtual void B_ExportarClick(QObject* sender) {}
  virtual void B_EnviaClick(QObject* sender) {}
  virtual void B_SairClick();
  void ToolButton6Click();
  // The print dialog: choose and set up the printer.
  void B_ConfiguraClick();
  virtual void FormShow() {}
  // Runs `step`, a report command's queries on the connection "Data_Base", on a thread of its own
  // while this window answers (see RunningQueries); returns when it ends, throws what it threw, and
  // SilentAbort once Cancela stopped it.
  void executaConsultas(const std::function<void()>& step);
  // Puts the focus on `control`; while the queries run (the fields are off), once they end.
  void focaliza(QWidget* control);
  // Each concrete window calls this last in its constructor, once its controls exist and its class
  // is known: the window takes the interface language and follows it (joinInterfaceLanguage).
  void attachTranslation();

  void setVisible(bool visible) override;
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  using Command = void (TF_Print_Form5::*)(QObject*);
  void connectGuarded(QToolButton* button, Command command);
  void runReportCommand(QObject* sender, Command command);

  // Opens an exported spreadsheet in the desktop's program; warns when none can be started.
  void abrir_planilha(const QString& caminho);

  bool BotaoClicado = false;
  RunningQueries* running_ = nullptr;  // while a command's queries run
  QPointer<QWidget> focusAfterQueries_;
  bool closeAfterQueries_ = false;
  Workbook XLS;  // exportar_excel2's writer, kept between calls
  QWidget* client_;
  ExitHandlers* exits_;
  KeyPreview* keyPreview_;
};

}  // namespace forms
