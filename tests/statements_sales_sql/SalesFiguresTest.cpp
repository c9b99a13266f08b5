#include "SalesTestDatabase.h"

#include <gtest/gtest.h>

using statements::sales::SalesQuery;

namespace salestest {
namespace {

TEST(SalesSmoke, KgBase) {
  SalesTestDatabase db({QStringLiteral("kg_base")});
  for (SalesQuery q : {SalesQuery::Q_RelatorioSintetico, SalesQuery::Q_Relatorio, SalesQuery::Q_RelatorioSinteticoCliente,
                       SalesQuery::Q_ResumoProduto, SalesQuery::Q_Devolucoes, SalesQuery::Q_DevolucaoSintetico,
                       SalesQuery::Q_DevolucaoSinteticoCliente, SalesQuery::Q_Total}) {
    auto rows = db.run(q);
    qDebug() << "statement" << static_cast<int>(q) << rows.size();
    for (auto& r : rows) {
      QStringList parts;
      for (auto it = r.begin(); it != r.end(); ++it) parts << it.key() + "=" + it.value().toString();
      qDebug().noquote() << parts.join(" ");
    }
  }
}

}  // namespace
}  // namespace salestest
