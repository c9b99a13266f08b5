// The customer edition's own lists: the companies (a blank line standing for every company), the
// purchase cost of each product of the period under key 22, and the one product line bound by its
// sequence number.
#include "data/Helpers.h"
#include "statements/billing/BillingStatement.h"
#include "statements/common/RequestChecks.h"

#include <QElapsedTimer>

namespace statements::billing {

namespace {

// Purchase cost per product: NUMERO the cost, CARACTER the product code.
constexpr int kChaveCustos = 22;

}  // namespace

void BillingStatement::preparaListasEdicao(common::StatementRequest& request, const common::Notify& notify) {
  auto& s = request.selecao;
  data::LimpaClausulaIn(kChaveCustos);
  preparaEmpresas(request, notify, true);
  s.linha = 0;
  if (request.linhaProduto != 0) {
    const data::Variant sequencial = data::ValorCampo(
        QStringLiteral("nalvo_ven.linha"), QStringLiteral("sequencial_linha"), QStringLiteral("codigo_linha"),
        QString(), data::Variant::real(request.linhaProduto));
    if (sequencial.isNull()) {
      // The same refusal as leaving the line's field.
      common::recusa(request, notify, QString::fromUtf8(common::kLinhaNaoEncontrada),
                     QStringLiteral("dbeLinhaProduto"));
    }
    s.linha = static_cast<int>(sequencial.toDouble());
  }
  executaCusto(request);
}

void BillingStatement::executaCusto(const common::StatementRequest& request) {
  QElapsedTimer clock;
  clock.start();
  Q_ExecutaCusto.close();
  Q_ExecutaCusto.setDateTime(QStringLiteral("p_data_inicial"), request.inicio().value_or(0));
  Q_ExecutaCusto.setDateTime(QStringLiteral("p_data_final"), request.fim().value_or(0));
  Q_ExecutaCusto.execSql();
  duracaoCustoMs_ = clock.elapsed();
}

}  // namespace statements::billing
