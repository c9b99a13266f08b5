// The window's side of a statement request: the request read from the panel, the messages of its
// checks, and where the printed layout goes.
#include "forms/TNumEdit.h"
#include "i18n/TranslationComponent.h"
#include "report/Render.h"
#include "statements/panel/DateEdit.h"
#include "statements/panel/RadioGroup.h"
#include "statements/panel/TF_StatementWindow.h"
#include "ui/Interaction.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

namespace statements::panel {

namespace {

QString lines(const QPlainTextEdit* memo) { return memo ? memo->toPlainText() : QString(); }
double value(const forms::TNumEdit* edit) { return edit ? edit->value() : 0; }

}  // namespace

common::StatementRequest TF_StatementWindow::montaRequisicao() {
  common::StatementRequest r;
  r.titulo = windowTitle();
  r.empresas = lines(dbeEmpresa);
  r.linhas = lines(mmLinha ? mmLinha : dbeMemoLinhaProdutos);
  r.categoriasSaida = lines(mmCatSaida);
  r.categoriasEntrada = lines(mmCatEntrada);
  r.tabelasPreco = lines(dbeTabelaPreco);
  r.agente = value(dbeAgente);
  r.cliente = value(dbeCliente);
  r.pedido = value(dbePedido);
  r.produto = value(dbeProduto);
  r.almoxarifado = value(dbeAlmoxarifado);
  r.cfop = value(edtCFOP);
  if (edtUF) r.uf = edtUF->text();
  r.regiaoVendas = value(edtRegiaoVendas);
  r.categoriaPedido = value(edtCategoriaPedido);
  r.sequencialTipoCliente = vSequencialTipoCliente_;
  r.dataInicial = cxDataInicial->maskedText();
  r.dataFinal = cxDataFinal->maskedText();
  r.operacoes = rdjVendas->itemIndex();
  r.tipoRelatorio = rdgTipoRel->itemIndex();
  if (rdgOpcaoValor) r.opcaoValor = rdgOpcaoValor->itemIndex();
  if (rdgFormatoQuebra) r.formatoQuebra = rdgFormatoQuebra->itemIndex();
  if (cbAgruparDataFaturramento) r.agruparData = cbAgruparDataFaturramento->isChecked();
  if (CHK_RecuperaICMS) r.recuperaIcms = CHK_RecuperaICMS->isChecked();
  if (ckbQuebraMotivoDevolucao) r.quebraMotivoDevolucao = ckbQuebraMotivoDevolucao->isChecked();
  if (CkBExibiTabelaPreco) r.exibirTabelaPreco = CkBExibiTabelaPreco->isChecked();
  r.cnpjMatriz = cnpjMatriz_;
  r.matriz = value(edtMatriz);
  if (txtMatriz) r.matrizNome = txtMatriz->text();
  if (rgMoeda) {
    r.converter = rgMoeda->itemIndex() == 1;
    r.moeda = value(r.converter ? edtConverterPara : edtFiltrarMoeda);
    r.cotacaoPorValor = rgConverterPara->itemIndex() == 1;
    r.dataCotacao = edtDataCotacao->maskedText();
    r.valorCotacao = edtValorCotacao->value();
  }
  r.logotipo = logotipo();
  const QString design = QStringLiteral("ICMS");
  // The layouts' tax labels share one text per language in the window's table.
  r.tituloImposto = siLang_F_Print_Form5 ? siLang_F_Print_Form5->caption("ppLabel17", design) : design;
  return r;
}

common::Notify TF_StatementWindow::notificacao() {
  return [this](const common::Message& message) {
    ui::messageBox(this, message.icon, message.title, message.text);
    if (message.focus.isEmpty()) return;
    if (auto* control = findChild<QWidget*>(message.focus)) control->setFocus();
  };
}

TF_StatementWindow::Output TF_StatementWindow::saida(const QObject* sender) const {
  return sender == B_Imprime ? Output::Printer : Output::Preview;
}

void TF_StatementWindow::imprime(report::Report& report, Output output) {
  if (output == Output::Printer) {
    if (ui::interaction().printDialog(this, PrintDialog1)) report::renderToPrinter(report, PrintDialog1);
  } else if (!pdfOutput_.isEmpty()) {
    report::renderToPdf(report, pdfOutput_);
  } else {
    Preview(B_Visualiza, report);
  }
}

}  // namespace statements::panel
