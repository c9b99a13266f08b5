// The window's side of a statement request: the request read from the panel, the messages of its
// checks, and where the printed layout goes.
#include "forms/RunningQueries.h"
#include "forms/TNumEdit.h"
#include "i18n/TranslationComponent.h"
#include "report/Render.h"
#include "statements/panel/DateEdit.h"
#include "statements/panel/RadioGroup.h"
#include "statements/panel/TF_StatementWindow.h"
#include "ui/Interaction.h"

#include <QCheckBox>
#include <QLabel>
#include <QToolButton>

namespace statements::panel {

// Collects the panel's filters and options into one request. The field check comes first, so the
// values are read as it leaves them. Controls that a window may lack are tested before use, and
// without them the request keeps its own initial value for that member.
common::StatementRequest TF_StatementWindow::montaRequisicao() {
  verificaCampos();
  common::StatementRequest r;
  r.titulo = windowTitle();
  // A field the window lacks reads as empty.
  auto lines = [this](FieldId id) {
    const FilterField* list = findField(id);
    return list ? list->lines() : QString();
  };
  r.empresas = lines(FieldId::Empresa);
  // The two ids serve the same request member: LinhasProdutos is read just when the window has no
  // Linhas field.
  r.linhas = lines(findField(FieldId::Linhas) ? FieldId::Linhas : FieldId::LinhasProdutos);
  r.categoriasSaida = lines(FieldId::CategoriaSaida);
  r.categoriasEntrada = lines(FieldId::CategoriaEntrada);
  r.tabelasPreco = lines(FieldId::TabelaPreco);
  r.linhaProduto = codeValue(FieldId::LinhaProduto);
  r.agente = codeValue(FieldId::Agente);
  r.cliente = codeValue(FieldId::Cliente);
  r.pedido = codeValue(FieldId::Pedido);
  r.produto = codeValue(FieldId::Produto);
  r.almoxarifado = codeValue(FieldId::Almoxarifado);
  r.cfop = codeValue(FieldId::Cfop);
  if (const FilterField* uf = findField(FieldId::Uf)) r.uf = uf->text();
  r.regiaoVendas = codeValue(FieldId::RegiaoVendas);
  r.categoriaPedido = codeValue(FieldId::CategoriaPedido);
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
  // The name comes from the label beside the field, so it is whatever description the label shows
  // at this moment.
  if (const FilterField* matriz = findField(FieldId::Matriz)) {
    r.matriz = matriz->value();
    r.matrizNome = matriz->label()->text();
  }
  // The currency controls come as a set: a window with rgMoeda must also have rgConverterPara,
  // edtDataCotacao and edtValorCotacao, which are used here without a test of their own.
  if (rgMoeda) {
    r.converter = rgMoeda->itemIndex() == 1;
    // Index 1 means conversion and takes the currency from ConverterPara; any other index takes it
    // from FiltrarMoeda.
    r.moeda = codeValue(r.converter ? FieldId::ConverterPara : FieldId::FiltrarMoeda);
    r.cotacaoPorValor = rgConverterPara->itemIndex() == 1;
    r.dataCotacao = edtDataCotacao->maskedText();
    r.valorCotacao = edtValorCotacao->value();
  }
  const QString design = QStringLiteral("ICMS");
  // The layouts' tax labels share one text per language in the window's table.
  r.tituloImposto = siLang_F_Print_Form5 ? siLang_F_Print_Form5->caption("ppLabel17", design) : design;
  return r;
}

// The returned function keeps a pointer to this window, so the window must outlive every query
// that may still report through it.
common::Notify TF_StatementWindow::notificacao() {
  // Also from the thread the queries run on: the message waits there for its click.
  return [this](const common::Message& message) {
    // The inner lambda holds the message by reference, which works because the calling thread
    // waits until it has run.
    forms::onThreadOf(*this, [&] {
      ui::messageBox(this, message.icon, message.title, message.text);
      // The focus moves after the box is closed, to the child widget whose object name the message
      // carries.
      if (!message.focus.isEmpty()) focaliza(findChild<QWidget*>(message.focus));
    });
  };
}

// Any sender other than the print button, a null one included, means preview.
TF_StatementWindow::Output TF_StatementWindow::saida(const QObject* sender) const {
  return sender == B_Imprime ? Output::Printer : Output::Preview;
}

// Sends the finished report to one of three places. A set PDF path takes the place of the preview
// window but has no effect on a print request.
void TF_StatementWindow::imprime(report::Report& report, Output output) {
  if (output == Output::Printer) {
    // Declining the dialog ends the request with nothing rendered; it does not fall back to the
    // preview.
    if (ui::interaction().printDialog(this, PrintDialog1)) report::renderToPrinter(report, PrintDialog1);
  } else if (!pdfOutput_.isEmpty()) {
    report::renderToPdf(report, pdfOutput_);
  } else {
    Preview(B_Visualiza, report);
  }
}

}  // namespace statements::panel
