// A statement over a generated company's year keeps its pages past a small memory budget in a
// temporary file, and every page the preview paints from there is the page that was made.
#include "SalesTestDatabase.h"
#include "demo/Generator.h"
#include "report/Generator.h"
#include "statements/common/RequisicaoInicial.h"
#include "statements/sales/SalesStatement.h"
#include "statements/sales/layouts/SalesRun.h"
#include "support/PaintedPage.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(BoundedPages, AnalyticYearPastTheBudgetSpillsItsPagesAndPaintsEachAsMade) {
  salestest::SalesTestDatabase database(
      [](sqlite3* db) { erp::demo::generate(db, {.items = 6000, .seed = 5}); });
  statements::common::StatementRequest request = statements::common::requisicaoInicial(false);
  request.empresas = QStringLiteral("1");
  request.almoxarifado = 1;
  request.dataInicial = QStringLiteral("01/01/2026");
  request.dataFinal = QStringLiteral("31/12/2026");
  request.tipoRelatorio = 0;  // analytic
  request.agruparData = true;
  const auto generate = [&request](size_t pageMemoryBudget) {
    statements::sales::SalesStatement statement;
    const auto layout = statement.seleciona(request, [](const statements::common::Message& message) {
      ADD_FAILURE() << message.text.toStdString();
    });
    statements::sales::layouts::SalesRun run(request, statement, layout);
    run.report().printTime = QDateTime(QDate(2026, 12, 31), QTime(18, 0));
    run.report().pageMemoryBudget = pageMemoryBudget;
    return report::generate(run.report());
  };

  const report::Document kept = generate(SIZE_MAX);
  const report::Document spilled = generate(64 * 1024);
  ASSERT_GT(kept.pageCount(), 20);
  EXPECT_EQ(kept.spilledPages(), 0);
  EXPECT_GT(spilled.spilledPages(), kept.pageCount() / 2);
  ASSERT_EQ(spilled.pageCount(), kept.pageCount());
  QImage blank = test::paintedPage(kept, 0);
  blank.fill(Qt::white);
  ASSERT_NE(test::paintedPage(spilled, kept.pageCount() - 1), blank);
  // In the preview's order and then backwards, as a user pages back.
  for (int page = 0; page < kept.pageCount(); ++page)
    ASSERT_EQ(test::paintedPage(spilled, page), test::paintedPage(kept, page)) << "page " << page + 1;
  for (int page = kept.pageCount() - 1; page >= 0; page -= 7)
    ASSERT_EQ(test::paintedPage(spilled, page), test::paintedPage(kept, page)) << "page " << page + 1;
}

}  // namespace
