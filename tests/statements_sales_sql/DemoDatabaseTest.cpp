// Every statement runs on generated demo data under every choice of the window, and in a period
// without sales.
#include "SalesTestDatabase.h"

#include "demo/Generator.h"

#include <gtest/gtest.h>

#include <memory>

using statements::sales::SalesQuery;

namespace salestest {
namespace {

// One generated database serves both tests under all eight statements, so a test that changed its
// data would affect the ones run after it.
class DemoDatabase : public testing::TestWithParam<SalesQuery> {
 protected:
  static void SetUpTestSuite() {
    db_ = std::make_unique<SalesTestDatabase>([](sqlite3* handle) {
      erp::demo::Options options;
      options.items = 3000;
      erp::demo::generate(handle, options);
    });
  }
  // Frees the database as the suite ends instead of leaving it to static destruction at program
  // exit.
  static void TearDownTestSuite() { db_.reset(); }

  static std::unique_ptr<SalesTestDatabase> db_;
};

std::unique_ptr<SalesTestDatabase> DemoDatabase::db_;

TEST_P(DemoDatabase, RunsUnderEveryChoice) {
  const SalesQuery query = GetParam();
  // Only Q_Relatorio is run under break values 0 to 3, giving 4 x 2 x 2 x 2 x 3 = 96 runs; every
  // other statement keeps break 0 and gets 24.
  const int breaks = query == SalesQuery::Q_Relatorio ? 4 : 1;
  for (int quebra = 0; quebra < breaks; ++quebra) {
    for (int agrupar = 0; agrupar < 2; ++agrupar) {
      for (int opcao = 0; opcao < 2; ++opcao) {
        for (int icms = 0; icms < 2; ++icms) {
          for (int vendas = 0; vendas < 3; ++vendas) {
            Filters filters;
            filters.quebra = quebra;
            filters.agruparFaturamento = agrupar;
            filters.opcaoValor = opcao;
            filters.apurarIcms = icms;
            filters.vendas = vendas;
            SCOPED_TRACE(testing::Message() << "quebra " << quebra << " agrupar " << agrupar << " opcao "
                                            << opcao << " icms " << icms << " vendas " << vendas);
            // The rows are discarded, as only the absence of an exception counts here; a failure
            // is recorded with the trace above and the remaining combinations still run.
            EXPECT_NO_THROW(db_->run(query, filters));
          }
        }
      }
    }
  }
}

TEST_P(DemoDatabase, FindsTheMonthAndNothingInAPeriodWithoutSales) {
  Filters month;
  Filters empty;
  // Both ends are the same day. The other filters stay at their defaults, so only the period tells
  // the two runs apart.
  empty.dataInicial = empty.dataFinal = day(1990, 1, 1);
  EXPECT_FALSE(db_->run(GetParam(), month).empty());
  // This holds for Q_Total too: an aggregate without GROUP BY would give one row even over no
  // input and fail here.
  EXPECT_TRUE(db_->run(GetParam(), empty).empty());
}

INSTANTIATE_TEST_SUITE_P(Statements, DemoDatabase,
                         testing::Values(SalesQuery::Q_Relatorio, SalesQuery::Q_RelatorioSintetico,
                                         SalesQuery::Q_RelatorioSinteticoCliente, SalesQuery::Q_Devolucoes,
                                         SalesQuery::Q_DevolucaoSintetico,
                                         SalesQuery::Q_DevolucaoSinteticoCliente, SalesQuery::Q_Total,
                                         SalesQuery::Q_ResumoProduto),
                         [](const testing::TestParamInfo<SalesQuery>& p) {
                           // googletest needs these suffixes unique and free of spaces and
                           // punctuation, which binds what salesQueryName may return.
                           return statements::sales::salesQueryName(p.param).toStdString();
                         });

}  // namespace
}  // namespace salestest
