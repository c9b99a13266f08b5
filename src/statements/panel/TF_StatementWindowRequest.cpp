#include "data/Helpers.h"
#include "data/Query.h"
#include "forms/SilentAbort.h"
#include "forms/TNumEdit.h"
#include "statements/panel/DateEdit.h"
#include "statements/panel/RadioGroup.h"
#include "statements/panel/TF_StatementWindow.h"
#include "ui/Interaction.h"

namespace statements::panel {

namespace {

// VENDAS and TRANSFERENCIA by the item of rdjVendas.
struct OperationKinds {
  const char* vendas;
  const char* transferencia;
};
const OperationKinds kOperationKinds[] = {{"V", " "}, {" ", "R"}, {"V", "R"}};

}  // namespace

void TF_StatementWindow::recusaRequisicao(const QString& text) {
  ui::messageBox(this, ui::Icon::Information, windowTitle(), text);
  throw forms::SilentAbort();
}

void TF_StatementWindow::validaAlmoxarifadoEPeriodo() {
  const data::Variant almoxarifado = data::ValorCampo(
      QStringLiteral("nalvo_mat.almoxarifado"), QStringLiteral("nome"), QStringLiteral("codigo_almoxarifado"),
      QString(), data::Variant::real(dbeAlmoxarifado->value()));
  if (almoxarifado.isNull() || almoxarifado.toString().isEmpty()) {
    ui::messageBox(this, ui::Icon::Warning, QStringLiteral("Atenção"),
                   QStringLiteral("Almoxarifado de Custo Inválido!"));
    throw forms::SilentAbort();
  }
  if (cxDataInicial->isEmptyDate() || cxDataFinal->isEmptyDate()) {
    recusaRequisicao(QStringLiteral("É necessário informar um período válido!"));
  }
  const std::optional<double> inicial = cxDataInicial->date();
  const std::optional<double> final = cxDataFinal->date();
  if (inicial && final && *final < *inicial) {
    recusaRequisicao(QStringLiteral("Data Inicial não pode ser maior que Data Final!"));
  }
  if (!cxDataInicial->validate() || !cxDataFinal->validate()) {
    recusaRequisicao(QStringLiteral("Período não informado corretamente!"));
  }
}

void TF_StatementWindow::bindFiltrosComuns(data::Query& query, double dataInicial, double dataFinal) const {
  query.close();
  query.setFloat(QStringLiteral("p_codigo_representante"), dbeAgente->value());
  query.setFloat(QStringLiteral("codigo_cliente"), dbeCliente->value());
  query.setFloat(QStringLiteral("sequencial_pedido"), dbePedido->value());
  query.setFloat(QStringLiteral("codigo_produto"), dbeProduto->value());
  query.setDateTime(QStringLiteral("p_data_inicial"), dataInicial);
  query.setDateTime(QStringLiteral("p_data_final"), dataFinal);
  query.setFloat(QStringLiteral("codigo_almoxarifado"), dbeAlmoxarifado->value());
  const OperationKinds& kinds = kOperationKinds[rdjVendas->itemIndex()];
  query.setString(QStringLiteral("VENDAS"), QString::fromLatin1(kinds.vendas));
  query.setString(QStringLiteral("TRANSFERENCIA"), QString::fromLatin1(kinds.transferencia));
}

}  // namespace statements::panel
