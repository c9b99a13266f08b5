/*
 * Generates one grouped report twice over the same rows, once with an unlimited page memory budget
 * and once with 64 KiB, and requires both documents to read the same. The rows pass through one
 * shared declaration into a document, which is then compared as page texts, as painted pages and
 * as PDF bytes. Only the budget differs between the two runs, so a difference in content points at
 * the spilling.
 */
#include "report/Generator.h"
#include "report/Render.h"
#include "report/TableDataSet.h"
#include "support/PaintedPage.h"

#include "support/TestApp.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using report::Align;
using report::Element;

namespace {

// Customers of uneven size kept together on a page, with group sums and "page X of Y": every
// kind of page the statements print, over generated rows.
report::TableDataSet generatedSales(int rows) {
  // The divisor runs from 3 to 19, so customers change at uneven steps: rows 0 to 16 all give 0,
  // then row 17 gives 17 / 3 = 5 and row 18 gives 18 / 4 = 4.
  report::TableDataSet data({"CUSTOMER", "PRODUCT", "WEIGHT"});
  for (int i = 0; i < rows; ++i)
    data.append({QStringLiteral("Cliente %1").arg(i / (3 + i % 17)),
                 QStringLiteral("Produto %1").arg(i % 389), (i * 7919 % 100003) / 100.0});
  return data;
}

void declare(report::Report& r, report::TableDataSet& rows) {
  r.twoPass = true;
  // Fixed because the page footer prints it: with the current time, two runs could differ in their
  // texts and PDF bytes.
  r.printTime = QDateTime(QDate(2026, 1, 9), QTime(10, 30));
  r.body.dataSet = &rows;
  r.pageHeader = {"pageHeader", 10};
  r.pageHeader.add(
      Element::label({0, 0, 190, 8}, "Demonstrativo de Resultado de Venda").aligned(Align::Right));
  r.pageHeader.add(Element::line(0, 9, 190, 9));
  report::Group& customer = r.body.addGroup("customer", "CUSTOMER");
  customer.keepTogether = true;
  customer.header = {"customerHeader", 5};
  customer.header.add(Element::field({0, 0, 80, 5}, "CUSTOMER"));
  r.body.detail = {"detail", 4};
  r.body.detail.add(Element::field({0, 0, 60, 4}, "PRODUCT"));
  r.body.detail.add(Element::field({60, 0, 30, 4}, "WEIGHT", "#,0.000;-#,0.000").aligned(Align::Right));
  customer.footer = {"customerFooter", 5};
  customer.footer.add(
      Element::sum({60, 0, 30, 4}, "WEIGHT", "#,0.000;-#,0.000", "customer").aligned(Align::Right));
  r.pageFooter = {"pageFooter", 5};
  r.pageFooter.add(Element::system({0, 0, 60, 4}, report::SystemValue::PrintDateTime));
  r.pageFooter.add(Element::system({130, 0, 60, 4}, report::SystemValue::PageOfPages).aligned(Align::Right));
}

report::Document generateWithBudget(report::TableDataSet& rows, size_t budget) {
  report::Report r;
  declare(r, rows);
  r.pageMemoryBudget = budget;
  return report::generate(r);
}

// A function that returns a value cannot use ASSERT_TRUE, so a failed open is recorded and an
// empty array returned.
QByteArray pdfOf(const report::Document& document, const QString& path) {
  report::writePdf(document, path);
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  return file.readAll();
}

TEST(PageSpill, PagesPastTheBudgetLeaveMemoryAndReadBackAsTheyWereMade) {
  test::app();
  report::TableDataSet rows = generatedSales(4000);
  const report::Document kept = generateWithBudget(rows, SIZE_MAX);
  const report::Document spilled = generateWithBudget(rows, 64 * 1024);

  ASSERT_GT(kept.pageCount(), 50);
  ASSERT_EQ(spilled.pageCount(), kept.pageCount());
  EXPECT_EQ(kept.spilledPages(), 0);
  EXPECT_GT(spilled.spilledPages(), kept.pageCount() / 2);
  EXPECT_LT(spilled.memoryUsed(), kept.memoryUsed() / 4) << "memory held does not grow with the pages";

  // Backwards, so each page is read from a batch other than the one read before.
  for (int page = kept.pageCount() - 1; page >= 0; --page) {
    ASSERT_EQ(spilled.texts(page).join('|').toStdString(), kept.texts(page).join('|').toStdString())
        << "page " << page + 1;
    ASSERT_TRUE(test::paintedPage(spilled, page) == test::paintedPage(kept, page)) << "page " << page + 1;
  }
  QTemporaryDir dir;
  // Byte equality also means that nothing in the PDF may depend on the path it is written to.
  EXPECT_EQ(pdfOf(spilled, dir.filePath("spilled.pdf")), pdfOf(kept, dir.filePath("kept.pdf")));
}

}  // namespace
