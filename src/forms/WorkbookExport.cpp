#include "forms/WorkbookExport.h"

#include "forms/SaveDialog.h"
#include "forms/StatementWorkbook.h"
#include "forms/WaitCursor.h"
#include "ui/Interaction.h"

#include <QWidget>

namespace forms {

void exportWorkbook(QWidget* window, report::Report& report) {
  SaveDialog dialog(QStringLiteral("xlsx"));
  if (!dialog.Execute(window)) return;
  {
    WaitCursor busy;
    writeStatementWorkbook(report, dialog.FileName);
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
