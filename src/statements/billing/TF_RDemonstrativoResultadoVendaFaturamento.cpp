#include "statements/billing/TF_RDemonstrativoResultadoVendaFaturamento.h"

TF_RDemonstrativoResultadoVendaFaturamento* F_RDemonstrativoResultadoVendaFaturamento = nullptr;

TF_RDemonstrativoResultadoVendaFaturamento::TF_RDemonstrativoResultadoVendaFaturamento(QWidget* parent)
    : TF_StatementWindow(statements::panel::Faturamento,
                         QStringLiteral("F_RDemonstrativoResultadoVendaFaturamento"), parent) {
  attachTranslation();
}

void TF_RDemonstrativoResultadoVendaFaturamento::B_VisualizaClick(QObject* sender) {
  TF_StatementWindow::B_VisualizaClick(sender);
  requisicao_ = montaRequisicao();
  const Layout layout = seleciona(requisicao_, notificacao());
  ImprimeRelatorio(layout, saida(sender));
}
