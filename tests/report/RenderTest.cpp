/*
 * Declares a grouped landscape sales report and follows it to its three outputs: a PDF file, a
 * printer and the on-screen viewer. The PDF test reads the text back with pdftotext and compares
 * it line by line. The printer and viewer tests generate the document first and then check which
 * pages are printed or shown. The total in the page footer, "Página X de N", serves as the page
 * marker for the printing test.
 */
#include "report/Generator.h"
#include "report/PageViewer.h"
#include "report/Render.h"
#include "report/TableDataSet.h"

#include "support/TestApp.h"

#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using report::Align;
using report::Element;

namespace {

// A landscape table with a group, as the statements print them.
void declareSales(report::Report& r, report::TableDataSet& rows) {
  r.page = report::PageSetup::a4(report::Orientation::Landscape);
  r.body.dataSet = &rows;
  const report::Font bold{"Arial", 8, true, false};
  r.pageHeader = {"pageHeader", 10};
  r.pageHeader.add(Element::label({0, 0, 284, 8}, "Demonstrativo de Resultado de Venda")
                       .withFont({"Arial", 16, true, false})
                       .aligned(Align::Right));
  r.pageHeader.add(Element::line(0, 9, 284, 9));
  r.body.addGroup("customer", "CUSTOMER");
  // The group is looked up by the name given to addGroup; the sum in its footer names the same
  // group.
  report::Group& customer = r.body.group("customer");
  customer.header = {"customerHeader", 5};
  customer.header.add(Element::field({0, 0, 80, 5}, "CUSTOMER").withFont(bold));
  r.body.detail = {"detail", 4};
  r.body.detail.add(Element::field({0, 0, 60, 4}, "PRODUCT"));
  // The format has a positive and a negative part. Its comma and point stand for grouping and
  // decimals, but the output uses Brazilian separators: 1234.5 prints as 1.234,500 and -10 as
  // -10,000.
  r.body.detail.add(Element::field({60, 0, 30, 4}, "WEIGHT", "#,0.000;-#,0.000").aligned(Align::Right));
  customer.footer = {"customerFooter", 5};
  customer.footer.add(Element::label({0, 0, 60, 4}, "Total Cliente:").withFont(bold));
  customer.footer.add(Element::sum({60, 0, 30, 4}, "WEIGHT", "#,0.000;-#,0.000", "customer")
                          .withFont(bold)
                          .aligned(Align::Right));
  r.pageFooter = {"pageFooter", 5};
  r.pageFooter.add(Element::system({200, 0, 84, 5}, report::SystemValue::PageOfPages).aligned(Align::Right));
  // The footer prints the page count, which is not known until the last page has been laid out.
  r.twoPass = true;
}

TEST(Render, PdfKeepsTheTextInPrintedOrder) {
  test::app();
  report::TableDataSet rows{{"CUSTOMER", "PRODUCT", "WEIGHT"},
                            {{"Cliente: 1 - Açúcar União", "Produto A", 1234.5},
                             {"Cliente: 1 - Açúcar União", "Produto B", 0.25},
                             {"Cliente: 2 - Outro", "Produto C", -10.0}}};
  report::Report r;
  declareSales(r, rows);
  QTemporaryDir dir;
  const QString pdf = dir.filePath("sales.pdf");
  report::renderToPdf(r, pdf);

  QProcess pdftotext;
  // With -layout, pdftotext pads the columns with spaces to keep their positions; simplified()
  // below reduces each run to one space, so the expected lines do not depend on column widths.
  pdftotext.start("pdftotext", {"-layout", pdf, "-"});
  ASSERT_TRUE(pdftotext.waitForFinished());
  QStringList lines;
  for (const QString& line : QString::fromUtf8(pdftotext.readAllStandardOutput()).split('\n'))
    if (!line.trimmed().isEmpty()) lines << line.simplified();
  // Each total covers its own customer only: 1234.5 + 0.25 = 1.234,750 for the first, and the
  // second starts again from zero.
  EXPECT_EQ(lines, QStringList({"Demonstrativo de Resultado de Venda",  //
                                "Cliente: 1 - Açúcar União",            //
                                "Produto A 1.234,500",                  //
                                "Produto B 0,250",                      //
                                "Total Cliente: 1.234,750",             //
                                "Cliente: 2 - Outro",                   //
                                "Produto C -10,000",                    //
                                "Total Cliente: -10,000",               //
                                "Página 1 de 1"}));
}

// The page footers ("Página X de N") of a printout, in order.
QStringList printedPages(const QString& pdf) {
  QProcess pdftotext;
  pdftotext.start("pdftotext", {"-raw", pdf, "-"});
  pdftotext.waitForFinished();
  QStringList pages;
  // The second word of the footer is the page number: "Página 3 de 5" gives "3".
  for (const QString& line : QString::fromUtf8(pdftotext.readAllStandardOutput()).split('\n'))
    if (line.startsWith("Página ")) pages << line.section(' ', 1, 1);
  return pages;
}

TEST(Render, PrintsThePageRangeChosen) {
  test::app();
  report::TableDataSet rows{{"CUSTOMER", "PRODUCT", "WEIGHT"}, {}};
  // Ten rows per customer make 15 groups, each 5 + 10 * 4 + 5 = 50 mm high. The ranges below are
  // written for the five pages this fills.
  for (int i = 0; i < 150; ++i) rows.append({QString("c%1").arg(i / 10), "p", i});
  report::Report r;
  declareSales(r, rows);
  const report::Document doc = report::generate(r);
  ASSERT_EQ(doc.pageCount(), 5);

  struct Case {
    int from, to;  // 0, 0: no range chosen
    QStringList pages;
  };
  // A range that runs past the end is cut at the last page: 3 to 99 prints 3, 4 and 5.
  const Case cases[] = {{0, 0, {"1", "2", "3", "4", "5"}},
                        {2, 3, {"2", "3"}},
                        {3, 99, {"3", "4", "5"}},
                        {5, 5, {"5"}}};
  QTemporaryDir dir;
  for (const Case& c : cases) {
    // A new printer for each case, so no range carries over from the one before. Output to a PDF
    // file needs no real device.
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QString("range-%1-%2.pdf").arg(c.from).arg(c.to)));
    if (c.from > 0) {
      printer.setPrintRange(QPrinter::PageRange);
      printer.setFromTo(c.from, c.to);
    }
    report::print(doc, printer);
    EXPECT_EQ(printedPages(printer.outputFileName()), c.pages) << c.from << "-" << c.to;
  }

  QPrinter beyond;
  beyond.setOutputFormat(QPrinter::PdfFormat);
  beyond.setOutputFileName(dir.filePath("beyond.pdf"));
  beyond.setPrintRange(QPrinter::PageRange);
  // The range starts after the fifth and last page, so there is nothing to print: the call must
  // throw and must not leave an empty file behind.
  beyond.setFromTo(6, 8);
  EXPECT_THROW(report::print(doc, beyond), std::runtime_error);
  EXPECT_FALSE(QFile::exists(beyond.outputFileName()));
}

TEST(PageViewer, ZoomsAndKeepsThePageWithinTheDocument) {
  test::app();
  report::TableDataSet rows{{"CUSTOMER", "PRODUCT", "WEIGHT"}, {}};
  for (int i = 0; i < 200; ++i) rows.append({QString("c%1").arg(i / 10), "p", i});
  report::Report r;
  declareSales(r, rows);
  auto doc = std::make_shared<report::Document>(report::generate(r));
  ASSERT_GT(doc->pageCount(), 2);

  report::PageViewer viewer;
  viewer.resize(800, 600);
  QStringList statuses;
  // Connected before the document is set, so that the statuses sent from then on are all
  // collected.
  QObject::connect(&viewer, &report::PageViewer::statusChanged, [&](const QString& s) { statuses << s; });
  viewer.setDocument(doc);
  EXPECT_EQ(viewer.pageNumber(), 1);

  struct Step {
    int go;
    int expected;
  };
  // Page numbers outside the document are brought to the nearest end: 999 to the last page, 0 and
  // -5 to the first.
  for (const Step s : {Step{3, 3}, Step{999, doc->pageCount()}, Step{0, 1}, Step{-5, 1}}) {
    viewer.gotoPage(s.go);
    EXPECT_EQ(viewer.pageNumber(), s.expected) << s.go;
  }
  viewer.lastPage();
  // Already on the last page, so this must change nothing.
  viewer.nextPage();
  EXPECT_EQ(viewer.pageNumber(), doc->pageCount());
  EXPECT_EQ(statuses.last(), QStringLiteral("Página %1 de %1").arg(doc->pageCount()));

  // Scale 1 is true size on screen: at 96 dots per inch, 96 / 25.4 = 3.78 pixels per millimetre.
  const double pxPerMm = viewer.logicalDpiX() / 25.4;
  viewer.setZoom(report::Zoom::Percent, 100);
  EXPECT_DOUBLE_EQ(viewer.scale(), 1.0);
  viewer.setZoom(report::Zoom::PageWidth);
  // At page width, the page and one gap on either side fill the viewport exactly.
  EXPECT_NEAR(viewer.scale() * pxPerMm * doc->pageWidth,
              viewer.viewport()->width() - 2 * report::PageViewer::kGap, 1e-6);
  viewer.setZoom(report::Zoom::WholePage);
  // Only an upper bound, since the width may be the side that limits the zoom: an A4 landscape
  // page is 297 / 210 = 1.41 times as wide as high, the 800 by 600 viewer only 1.33.
  EXPECT_LE(viewer.scale() * pxPerMm * doc->pageHeight,
            viewer.viewport()->height() - 2 * report::PageViewer::kGap + 1e-6);
  QImage shot(viewer.viewport()->size(), QImage::Format_RGB32);
  viewer.viewport()->render(&shot);  // paints without failing on a real page
  EXPECT_NE(shot.pixel(shot.width() / 2, shot.height() / 2), shot.pixel(2, 2));  // page over grey background
}

}  // namespace
