// An amount no Oracle number can be (an infinity, NaN, a value of 10^126 or more, a text) fails both
// statements with Oracle's error, on either database, instead of printing as a figure or as 0.
#include "BillingTestDatabase.h"

#include "data/DatabaseError.h"
#include "data/Query.h"

#include <gtest/gtest.h>

#include <string>

using statements::billing::BillingQuery;
using statements::sales::SalesQuery;

namespace billingtest {
namespace {

struct BadAmount {
  const char* name;
  const char* assignment;  // set on every invoice item, through the module's own connection
  const char* embedded;    // the error each database gives; nullptr: it cannot hold the value
  const char* server;
};

const BadAmount kBadAmounts[] = {
    {"InfiniteFreight", "VALOR_FRETE = 9e999", "ORA-01426: numeric overflow", "ORA-01426: numeric overflow"},
    {"FreightBeyondOracle", "VALOR_FRETE = 1e200", "ORA-01426: numeric overflow",
     "ORA-01426: numeric overflow"},
    {"NaNCommission", "COMISSAO = 'NaN'", "ORA-01722: invalid number", "ORA-01722: invalid number"},
    {"InfiniteCommission", "COMISSAO = 'Infinity'", "ORA-01722: invalid number",
     "ORA-01426: numeric overflow"},
    {"TextCommission", "COMISSAO = 'abc'", "ORA-01722: invalid number", nullptr},
};

class BadAmounts : public testing::TestWithParam<std::tuple<BadAmount, test::Backend>> {
 protected:
  const char* expected() const {
    const auto& [amount, backend] = GetParam();
    return backend == test::Backend::Embedded ? amount.embedded : amount.server;
  }

  static void setOnEveryItem(const char* assignment) {
    data::Query update;
    update.setSql({QStringLiteral("UPDATE NALVO_NFE.ITEM_NOTA SET %1").arg(QLatin1String(assignment))});
    update.execSql();
  }

  void expectRefused(const std::function<void()>& statement) const {
    try {
      statement();
      ADD_FAILURE() << "the statement printed figures of a value that is no number";
    } catch (const data::DatabaseError& error) {
      EXPECT_NE(std::string(error.what()).find(expected()), std::string::npos) << error.what();
    }
  }
};

TEST_P(BadAmounts, FailTheSalesStatement) {
  const auto& [amount, backend] = GetParam();
  if (!expected()) GTEST_SKIP() << "the server's number columns take no text";
  salestest::SalesTestDatabase db({QStringLiteral("kg_base")}, backend);
  setOnEveryItem(amount.assignment);
  expectRefused([&] { db.run(SalesQuery::Q_RelatorioSintetico); });
  expectRefused([&] { db.run(SalesQuery::Q_Relatorio); });
}

TEST_P(BadAmounts, FailTheBillingStatement) {
  const auto& [amount, backend] = GetParam();
  if (!expected()) GTEST_SKIP() << "the server's number columns take no text";
  const std::unique_ptr<Database> db = billingDatabase({QStringLiteral("vendas")}, backend);
  setOnEveryItem(amount.assignment);
  expectRefused([&] { run(*db, BillingQuery::Q_RelatorioSintetico); });
  expectRefused([&] { run(*db, BillingQuery::Q_Relatorio); });
}

DM_INSTANTIATE_CASES_ON_EVERY_BACKEND(BadAmounts, kBadAmounts);

}  // namespace
}  // namespace billingtest
