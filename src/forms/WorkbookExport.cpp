/*
 * Leads the user through an export: a save dialog, the writing of the workbook, then the question
 * whether to open it. Cancelling the dialog ends it with nothing written, and an exception from
 * the writing reaches the caller before the question is asked.
 */
#include "forms/WorkbookExport.h"

#include "forms/SaveDialog.h"
#include "forms/StatementWorkbook.h"
#include "forms/WaitCursor.h"
#include "i18n/TranslationComponent.h"
#include "ui/Interaction.h"

#include <QWidget>

namespace forms {

namespace {

// The sheets named in the window's language, when it follows one.
WorkbookSheetNames sheetNamesOf(const QWidget* window) {
  WorkbookSheetNames names;
  if (const auto* language = window->findChild<i18n::TranslationComponent*>()) {
    // The name already in the struct is passed as the fallback, so it stays when the table has no
    // such row or no text for the active language.
    names.statement = language->caption("PlanilhaDemonstrativo", names.statement);
    names.data = language->caption("PlanilhaDados", names.data);
  }
  return names;
}

}  // namespace

void exportWorkbook(QWidget* window, report::Report& report) {
  SaveDialog dialog(QStringLiteral("xlsx"));
  if (!dialog.Execute(window)) return;
  {
    // Scoped to the writing alone, so that it is gone before the question appears, and also when
    // the writing throws.
    WaitCursor busy;
    writeStatementWorkbook(report, dialog.FileName, sheetNamesOf(window));
  }
  const int answer = ui::messageBox(window, ui::Icon::Question, QStringLiteral(".:: Processo Concluído ::."),
                                    QStringLiteral("Exportação concluída! \nDeseja visualizar a planilha?"),
                                    ui::Yes | ui::No);
  if (answer != ui::Yes || ui::interaction().openWithDesktop(dialog.FileName)) return;
  ui::messageBox(
      window, ui::Icon::Warning, QStringLiteral(".:: Advertência ::."),
      QStringLiteral("Não foi possível abrir a planilha: nenhum programa de planilhas foi encontrado."));
}

}  // namespace forms
