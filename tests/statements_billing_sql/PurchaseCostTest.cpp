// The customer edition's purchase-cost step on tests/fixtures/billing/custo_compra.sql: the mean
// price of each ordered product's closed purchases over the period, widened step by step.
#include "BillingTestDatabase.h"

#include <gtest/gtest.h>

namespace billingtest {
namespace {

class PurchaseCost : public testing::TestWithParam<test::Backend> {
 protected:
  void SetUp() override {
    if (!db_) db_ = billingDatabase({QStringLiteral("custo_compra")}, GetParam());
  }
  static void TearDownTestSuite() { db_.reset(); }

  static std::unique_ptr<Database> db_;
};

std::unique_ptr<Database> PurchaseCost::db_;

void expectCosts(const QMap<QString, double>& actual, const QMap<QString, double>& expected) {
  EXPECT_EQ(actual.keys(), expected.keys());
  for (auto it = expected.begin(); it != expected.end(); ++it)
    EXPECT_NEAR(actual.value(it.key()), it.value(), 1e-9) << "product " << it.key().toStdString();
}

TEST_P(PurchaseCost, WidensThePeriodUntilItFindsPurchases) {
  // Company 1: 9 in the period (330 / 50, corrections and goods sent back left out), 10 within 30
  // days, 11 within 60 (its correction in the period does not count as a purchase), 12 within 90,
  // 16 and 17 ordered within the first and the last day. No row for 13 (nothing in 90 days), 14
  // (cost 0), 15 (ordered 70 days before) and 18 (company 2's).
  expectCosts(purchaseCosts(*db_, {1}),
              {{"9", 6.6}, {"10", 25}, {"11", 15}, {"12", 12}, {"16", 7}, {"17", 9}});
}

TEST_P(PurchaseCost, ReadsTheListedCompaniesOrEveryCompanyForABlankLine) {
  const QMap<QString, double> companyOne = {{"9", 6.6}, {"10", 25}, {"11", 15},
                                            {"12", 12}, {"16", 7},  {"17", 9}};
  QMap<QString, double> every = companyOne;
  every["9"] = 1330.0 / 60;  // company 2's 10 for 1000 joins company 1's 50 for 330
  every["18"] = 2.5;
  const struct {
    const char* name;
    QList<double> empresas;
    QMap<QString, double> costs;
  } cases[] = {
      {"company 2: its own order and purchases", {2}, {{"9", 100}, {"18", 2.5}}},
      {"both companies", {1, 2}, every},
      {"a blank line stands for every company", {0}, every},
      {"a blank line among codes", {1, 0}, every},
      {"an empty memo lists no company", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expectCosts(purchaseCosts(*db_, c.empresas), c.costs);
  }
}

TEST_P(PurchaseCost, LooksNoFurtherThanNinetyDaysBeforeThePeriod) {
  // April (from 46113): 9 and 17 found within 30 days, 10 within 60 (09/02), 11 within 90 (15/01);
  // 12's purchase of 11/12/2025 lies 111 days back. Orders count from 31/01 on, so 16's of 31/12
  // is not among them.
  expectCosts(purchaseCosts(*db_, {1}, day(2026, 4, 1), day(2026, 4, 30)),
              {{"9", 6.6}, {"10", 25}, {"11", 15}, {"17", 9}});
}

DM_INSTANTIATE_ON_EVERY_BACKEND(PurchaseCost);

}  // namespace
}  // namespace billingtest
