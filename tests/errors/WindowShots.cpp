// Pictures of the preview, the error dialog and the inconsistency listing, for a look by eye:
//   errors_shots <folder>   (run offscreen: QT_QPA_PLATFORM=offscreen)
#include "data/Query.h"
#include "errors/ErpSession.h"
#include "errors/ErrorHandler.h"
#include "errors/TF_Erro.h"
#include "errors/TF_ProcessarContabilizacaoInconsistencia.h"
#include "forms/Guarded.h"
#include "forms/TF_Preview.h"
#include "support/ScriptedInteraction.h"

#include <QDir>

#include <cstdio>

namespace {

// Every modal run is photographed into `file` and closed.
void shoot(test::ScriptedInteraction& scripted, const QString& file) {
  // The file name is captured by value because the script runs after this function has returned.
  scripted.dialogScripts.push_back([file](QDialog& dialog) {
    // Lets pending layout and paint events finish before the picture is taken.
    QApplication::processEvents();
    if (!dialog.grab().save(file)) std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
  });
}

}  // namespace

int main(int argc, char** argv) {
  test::ScriptedInteraction scripted;
  const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
  test::ErpSession erp;
  // Eighty rows over three companies; the date advances every ten rows, and every seventh row gets
  // a longer description to show how the listing copes with it.
  erp.exec(
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 80)"
      " INSERT INTO INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, "
      "DESCRICAO_ERRO)"
      " SELECT 1 + i % 3, 45350 + i / 10, 1000 + i, CASE i % 2 WHEN 0 THEN 'Nota fiscal de saída' ELSE"
      " 'Conhecimento de frete' END, printf('%06d', 500 + i), 'Lançamento sem conta de débito para o "
      "histórico'"
      " || CASE WHEN i % 7 = 0 THEN ' 123 da nota de saída com rateio de frete entre as filiais e a matriz,'"
      " || ' conta contábil não informada no cadastro da operação fiscal 5.102 nem no do produto' ELSE '' END"
      " FROM n");

  // Built after the insert so that it finds the rows, and kept alive because the preview below
  // uses its Relatorio.
  errors::TF_ProcessarContabilizacaoInconsistencia listing;
  shoot(scripted, folder.filePath("inconsistencia.png"));
  scripted.execDialog(&listing);

  forms::TF_Preview preview;
  preview.resize(1024, 720);
  // Scripts are queued before the dialog they serve. This one returns the window to normal state
  // first, so that the fixed size applies.
  scripted.dialogScripts.push_back([&](QDialog& dialog) {
    dialog.showNormal();
    dialog.resize(1024, 720);
    QApplication::processEvents();
    if (!dialog.grab().save(folder.filePath("preview.png")))
      std::fprintf(stderr, "cannot write preview.png\n");
  });
  preview.Execute(listing.Relatorio);

  // The dialog must exist before the handler that uses it can be triggered.
  errors::F_Erro = new errors::TF_Erro();
  errors::installErrorHandler();
  shoot(scripted, folder.filePath("erro.png"));
  // The picture depends on this insert failing: the exception reaches the installed handler, whose
  // dialog runs the script queued above.
  forms::runGuarded([] {
    data::Query query;
    query.setSql({QStringLiteral("insert into nalvo_fis.empresa (codigo_empresa) values (1)")});
    query.execSql();
  });
  delete errors::F_Erro;
  errors::F_Erro = nullptr;
  return 0;
}
