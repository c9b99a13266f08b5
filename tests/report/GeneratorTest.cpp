/*
 * Builds small reports in code, generates them and checks the resulting document: the order of its
 * texts, the pages they land on, their positions and font sizes. Bands print the rows of a
 * TableDataSet, and handlers run before printing to set variables, filter another data set or hide
 * elements. Reports point at their data sets and handlers capture locals by reference, so these
 * must outlive generate(). Expected numbers have a decimal comma and a point for thousands,
 * although the masks are written the other way round.
 */
#include "report/Generator.h"
#include "report/Progress.h"
#include "report/TableDataSet.h"

#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

using report::Align;
using report::Element;
using report::TableDataSet;

namespace {

// Joins the pages in order into one list, so a test can compare the whole print sequence whatever
// page a text fell on.
QStringList allTexts(const report::Document& doc) {
  QStringList texts;
  for (int i = 0; i < doc.pageCount(); ++i) texts << doc.texts(i);
  return texts;
}

// The page and baseline of the first text op equal to `text`.
struct Where {
  // Page -1 marks a text that was not found. No real page index equals it, so a page check then
  // fails instead of passing by chance.
  int page = -1;
  float y = 0;
};
Where find(const report::Document& doc, const QString& text) {
  for (int p = 0; p < doc.pageCount(); ++p)
    for (const report::DrawOp& op : doc.pages[p].ops)
      if (op.kind == report::OpKind::Text && doc.text(op) == text) return {p, op.y};
  return {};
}

// Sales by agent: the footer reads the group's last row, sums and averages reset at each break.
class Sales : public ::testing::Test {
 protected:
  void SetUp() override { test::app(); }

  // The rows come sorted by agent, because a group breaks when its field changes from one row to
  // the next.
  TableDataSet sales{{"AGENT", "PRODUCT", "QTY", "VALUE"},
                     {{"A", "pA1", 1, 10.0}, {"A", "pA2", 3, 20.5}, {"B", "pB1", 5, 1000.0}}};
};

TEST_F(Sales, GroupFootersReadTheLastRowOfTheGroupAndTotalsResetAtEachBreak) {
  report::Report r;
  r.body.dataSet = &sales;
  report::Group& agent = r.body.addGroup("agent", "AGENT");
  agent.header = {"agentHeader", 4};
  agent.header.add(Element::field({0, 0, 20, 4}, "AGENT"));
  r.body.detail = {"detail", 4};
  r.body.detail.add(Element::field({0, 0, 20, 4}, "PRODUCT"));
  r.body.detail.add(Element::variable({20, 0, 20, 4}, "double", "#,0.00").aligned(Align::Right));
  // Runs for each row just before its detail prints, so the variable holds the double of the row
  // being printed: 10.0 gives 20,00 and 20.5 gives 41,00.
  r.body.detail.beforePrint = [&](report::Band&) {
    r.setVariable("double", sales.value("VALUE").toDouble() * 2);
  };
  agent.footer = {"agentFooter", 4};
  agent.footer.add(Element::field({0, 0, 20, 4}, "PRODUCT"));
  // The last argument names the group whose break resets the total. Agent A gives 10 + 20.5 =
  // 30,50 and a mean quantity of (1 + 3) / 2 = 2,0.
  agent.footer.add(Element::sum({20, 0, 20, 4}, "VALUE", "#,0.00", "agent"));
  agent.footer.add(Element::average({40, 0, 20, 4}, "QTY", "0.0", "agent"));
  r.body.summary = {"summary", 4};
  r.body.summary.add(Element::field({0, 0, 20, 4}, "PRODUCT"));
  // Without a group name the sum runs over the whole report: 30.50 + 1000 = 1.030,50.
  r.body.summary.add(Element::sum({20, 0, 20, 4}, "VALUE", "#,0.00"));

  const report::Document doc = report::generate(r);
  EXPECT_EQ(allTexts(doc), QStringList({"A", "pA1", "20,00", "pA2", "41,00", "pA2", "30,50", "2,0",  //
                                        "B", "pB1", "2.000,00", "pB1", "1.000,00", "5,0",            //
                                        "pB1", "1.030,50"}));
}

TEST_F(Sales, NestedGroupsBreakTheInnerGroupWhenTheOuterOneChanges) {
  // The agent is the same across the two dates: its group must still close with the date.
  TableDataSet rows{{"DAY", "AGENT", "VALUE"}, {{1, "A", 1.0}, {1, "A", 2.0}, {2, "A", 4.0}, {2, "B", 8.0}}};
  report::Report r;
  r.body.dataSet = &rows;
  r.body.addGroup("day", "DAY");
  r.body.addGroup("agent", "AGENT");
  // The order of the addGroup calls sets the nesting, outermost first.
  report::Group& day = r.body.group("day");
  report::Group& agent = r.body.group("agent");
  day.header = {"dayHeader", 4};
  day.header.add(Element::field({0, 0, 20, 4}, "DAY", "\"day \"0"));
  agent.header = {"agentHeader", 4};
  agent.header.add(Element::field({0, 0, 20, 4}, "AGENT"));
  agent.footer = {"agentFooter", 4};
  agent.footer.add(Element::sum({0, 0, 20, 4}, "VALUE", "0", "agent"));
  day.footer = {"dayFooter", 4};
  day.footer.add(Element::sum({0, 0, 20, 4}, "VALUE", "\"day total \"0", "day"));

  const report::Document doc = report::generate(r);
  // Agent A closes day 1 with 1 + 2 = 3 and starts again at 4 on day 2, while the day total runs
  // across agents: 4 + 8 = 12.
  EXPECT_EQ(allTexts(doc), QStringList({"day 1", "A", "3", "day total 3",  //
                                        "day 2", "A", "4", "B", "8", "day total 12"}));
}

TEST_F(Sales, SubReportInAGroupFooterPrintsTheRowsItsHandlerFiltered) {
  TableDataSet returns{{"AGENT", "ITEM", "VALUE"}, {{"A", "rA1", 1.5}, {"B", "rB1", 2.0}, {"B", "rB2", 3.0}}};
  report::Report r;
  r.body.dataSet = &sales;
  report::Group& agent = r.body.addGroup("agent", "AGENT");
  r.body.detail = {"detail", 4};
  agent.footer = {"agentFooter", 12};
  agent.footer.add(Element::label({0, 0, 20, 4}, "before"));
  agent.footer.add(Element::label({0, 8, 20, 4}, "after"));
  // Runs before the sub-report reads its rows, while the sales data set still answers for the
  // group being closed. If it had already moved on to the next agent, the filter would pick the
  // wrong returns.
  agent.footer.beforePrint = [&](report::Band&) { returns.setFilter("AGENT", sales.value("AGENT")); };
  // The sub-report sits 10 mm in and 4 mm down, and reserves 4 mm: just the gap between "before"
  // and "after" in the design.
  report::Section& sub = *agent.footer.addSubReport("returns", 10, 4, 4).section;
  sub.dataSet = &returns;
  sub.title = {"title", 4};
  sub.title.add(Element::label({0, 0, 20, 4}, "Returns"));
  sub.detail = {"detail", 4};
  sub.detail.add(Element::field({0, 0, 20, 4}, "ITEM"));
  sub.summary = {"summary", 4};
  sub.summary.add(Element::sum({0, 0, 20, 4}, "VALUE", "0.0"));

  const report::Document doc = report::generate(r);
  EXPECT_EQ(allTexts(doc), QStringList({"before", "Returns", "rA1", "1,5", "after",  //
                                        "before", "Returns", "rB1", "rB2", "5,0", "after"}));
  // The elements below the sub-report moved down by what it printed beyond its design height.
  const report::DrawOp& returnsTitle = doc.pages[0].ops[1];
  EXPECT_FLOAT_EQ(returnsTitle.x - doc.pages[0].ops[0].x, 10);
  // For agent A the title, one row and the summary print 12 mm where 4 were reserved, so "after"
  // slides from 8 to 16 mm, which is 4 + 3 * 4.
  EXPECT_NEAR(find(doc, "after").y - find(doc, "before").y, 4 + 3 * 4 + 0, 1e-3);
}

TEST(SubReport, SplitsAcrossPagesUnderThePageHeader) {
  test::app();
  TableDataSet lines{{"N"}, {}};
  for (int i = 1; i <= 30; ++i) lines.append({i});
  report::Report r;
  r.page.height = 100;  // 87.3 mm of body below a 5 mm page header: 20 rows of 4 mm
  r.pageHeader = {"pageHeader", 5};
  r.pageHeader.add(Element::label({0, 0, 40, 5}, "heading"));
  // The body has no data set, so the summary band alone carries the sub-report. Its 30 rows take
  // 120 mm, more than a page, so the band has to break between two of them.
  r.body.summary = {"summary", 8};
  r.body.summary.add(Element::label({0, 0, 40, 4}, "above"));
  r.body.summary.add(Element::label({0, 4, 40, 4}, "below"));
  report::Section& sub = *r.body.summary.addSubReport("lines", 0, 4).section;
  sub.dataSet = &lines;
  sub.detail = {"detail", 4};
  sub.detail.add(Element::field({0, 0, 20, 4}, "N"));

  const report::Document doc = report::generate(r);
  ASSERT_EQ(doc.pageCount(), 2);
  EXPECT_EQ(doc.texts(0).first(), "heading");
  EXPECT_EQ(doc.texts(1).first(), "heading");
  EXPECT_EQ(doc.texts(0).last(), "19");  // "above" and 19 rows fill the first page
  // mid(1) skips the repeated heading. Row 20 would have ended at 84 mm of the 82.3 available, so
  // it opens this page, and "below" waits for the last row.
  EXPECT_EQ(doc.texts(1).mid(1),
            QStringList({"20", "21", "22", "23", "24", "25", "26", "27", "28", "29", "30", "below"}));
}

TEST(Stretch, AWrappedMemoGrowsItsBandAndPushesWhatIsBelow) {
  test::app();
  TableDataSet rows{{"TEXT"}, {{"one two three four five six seven eight nine ten"}, {"short"}}};
  report::Report r;
  r.body.dataSet = &rows;
  r.body.detail = {"detail", 8};
  r.body.detail.add(Element::field({0, 0, 15, 4}, "TEXT").wrapping());
  r.body.detail.add(Element::label({0, 4, 15, 4}, "below"));
  const report::Document doc = report::generate(r);

  const QStringList texts = doc.texts(0);
  // Each wrapped line is a text op of its own, so the index of "below" equals the number of lines
  // the memo took.
  const qsizetype memoLines = texts.indexOf("below");
  ASSERT_GT(memoLines, 2);  // the long text took several lines
  const double lineStep = doc.pages[0].ops[1].y - doc.pages[0].ops[0].y;
  const float firstBelow = doc.pages[0].ops[memoLines].y;
  EXPECT_NEAR(firstBelow - doc.pages[0].ops[0].y, 4 + (memoLines * lineStep - 4), 1e-3);
  // The next row starts after the grown band, not after its design height.
  const Where shortRow = find(doc, "short");
  // With the same numbers the band is 8 + 11 = 19 mm high, which is memoLines * lineStep + 4.
  EXPECT_NEAR(shortRow.y - doc.pages[0].ops[0].y, memoLines * lineStep + 4, 1e-3);
}

TEST(KeepTogether, MovesAGroupThatWouldSplitToTheNextPage) {
  test::app();
  struct Case {
    bool keepTogether;
    int pageOfSecondHeader;
    int pageOfSecondFooter;
  };
  // The first group takes 4 + 5 * 12 + 4 = 68 mm and leaves 19.3. When it may split, the second
  // group still fits its header and one row there, 16 mm, and its footer falls on page 1. Kept
  // together it needs 68 mm, so it starts on page 1.
  for (const Case c : {Case{false, 0, 1}, Case{true, 1, 1}}) {
    SCOPED_TRACE(c.keepTogether);
    TableDataSet rows{{"G", "N"}, {}};
    for (int i = 0; i < 5; ++i) rows.append({"first", i});
    for (int i = 0; i < 5; ++i) rows.append({"second", 10 + i});
    report::Report r;
    r.page.height = 100;  // 87.3 mm for the body: 21 bands of 4 mm
    r.body.dataSet = &rows;
    report::Group& g = r.body.addGroup("g", "G");
    g.keepTogether = c.keepTogether;
    g.header = {"header", 4};
    g.header.add(Element::field({0, 0, 30, 4}, "G", {}).named("head"));
    g.footer = {"footer", 4};
    g.footer.add(Element::sum({0, 0, 30, 4}, "N", "\"total \"0", "g"));
    // A band without elements still takes its height, so the rows fill the page without adding
    // texts.
    r.body.detail = {"detail", 12};
    const report::Document doc = report::generate(r);
    EXPECT_EQ(find(doc, "second").page, c.pageOfSecondHeader);
    EXPECT_EQ(find(doc, "total 10").page, 0);
    // The total is 10 + 11 + 12 + 13 + 14 = 60. If the retry added the moved rows twice, this text
    // would not exist and the page would be -1.
    EXPECT_EQ(find(doc, "total 60").page, c.pageOfSecondFooter);
    EXPECT_EQ(allTexts(doc).count("second"), 1);  // printed once, also after the retry
  }
}

TEST(Pages, TwoPassesPrintPageXOfYAndRunEventsInBothPasses) {
  test::app();
  TableDataSet rows{{"N"}, {}};
  for (int i = 0; i < 50; ++i) rows.append({i});
  report::Report r;
  r.twoPass = true;
  r.page.height = 100;
  r.body.dataSet = &rows;
  r.body.detail = {"detail", 4};
  r.body.detail.add(Element::field({0, 0, 20, 4}, "N"));
  r.pageFooter = {"footer", 5};
  r.pageFooter.add(Element::system({0, 0, 40, 5}, report::SystemValue::PageOfPages));
  r.pageFooter.add(Element::system({50, 0, 20, 5}, report::SystemValue::PageNumber));
  r.pageFooter.add(Element::system({80, 0, 40, 5}, report::SystemValue::PrintDateTime, "dd/mm/yyyy hh:nn"));
  // A fixed print time makes the date text predictable. In its mask "mm" is the month and "nn" the
  // minutes.
  r.printTime = QDateTime(QDate(2024, 3, 5), QTime(14, 7));
  std::vector<int> passes;
  // Called once at the start of each pass, so the vector records both how many passes ran and
  // their order.
  r.beforePrint = [&](report::Report& self) { passes.push_back(self.pass()); };

  const report::Document doc = report::generate(r);
  ASSERT_EQ(doc.pageCount(), 3);  // 20 rows of 4 mm per page
  EXPECT_EQ(passes, (std::vector<int>{1, 2}));
  for (int page = 0; page < 3; ++page) {
    const QStringList texts = doc.texts(page);
    EXPECT_TRUE(texts.contains(QStringLiteral("Página %1 de 3").arg(page + 1)))
        << texts.join('|').toStdString();
    // The page footer prints after the rows and its elements in the order they were added, so the
    // date comes last and the page number just before it.
    EXPECT_EQ(texts.last(), "05/03/2024 14:07");
    EXPECT_EQ(texts.at(texts.size() - 2), QString::number(page + 1));
  }
}

// The counting pass keeps every page from its reader until the last is counted: a two-pass report
// runs it only when a page prints the count, and otherwise makes the same pages in one pass.
TEST(Pages, ATwoPassReportCountsFirstOnlyWhenAPagePrintsTheCount) {
  test::app();
  struct Case {
    bool printsCount;
    std::vector<int> passes;
  };
  // The lone pass of the second case is numbered 2, not 1: the counting pass is skipped and the
  // printing pass keeps its number.
  for (const Case& c : {Case{true, {1, 2}}, Case{false, {2}}}) {
    SCOPED_TRACE(c.printsCount);
    TableDataSet rows{{"N"}, {}};
    for (int i = 0; i < 50; ++i) rows.append({i});
    report::Report r;
    r.page.height = 100;
    r.body.dataSet = &rows;
    r.body.detail = {"detail", 4};
    r.body.detail.add(Element::field({0, 0, 20, 4}, "N"));
    r.pageFooter = {"footer", 5};
    r.pageFooter.add(Element::system({50, 0, 20, 5}, report::SystemValue::PageNumber));
    if (c.printsCount) r.pageFooter.add(Element::system({0, 0, 40, 5}, report::SystemValue::PageOfPages));
    std::vector<int> passes;
    r.beforePrint = [&](report::Report& self) { passes.push_back(self.pass()); };
    r.twoPass = true;
    const report::Document twoPass = report::generate(r);
    EXPECT_EQ(passes, c.passes);
    // The handler is still attached and appends this run's pass to the same vector, so the passes
    // had to be checked before this point.
    r.twoPass = false;
    const report::Document onePass = report::generate(r);
    // A single pass cannot know the total while it prints the first page, so the texts are
    // compared only when no page shows it.
    if (!c.printsCount) {
      EXPECT_EQ(allTexts(twoPass), allTexts(onePass));
    }
  }
}

// Stops the generation at the page its test picks.
class StopAt : public report::Progress {
 public:
  explicit StopAt(std::function<bool(const report::Report&)> stop) : stop_(std::move(stop)) {}
  // The predicate answers whether to stop, pageDone whether to carry on, hence the negation.
  bool pageDone(const report::Report& report) override { return !stop_(report); }

 private:
  std::function<bool(const report::Report&)> stop_;
};

// Stopped while a group kept together may still move to the next page, the document keeps only the
// pages before it, as the whole report has them: not the page the group may yet leave.
TEST(KeepTogether, AStoppedGenerationKeepsOnlyItsFinalPages) {
  test::app();
  TableDataSet rows{{"G", "N"}, {}};
  // Ten groups of 68 mm, of which no two fit on one page: each group after the first starts at the
  // foot of a page and has to move.
  for (int g = 0; g < 10; ++g)
    for (int i = 0; i < 5; ++i) rows.append({QStringLiteral("g%1").arg(g), g * 10 + i});
  report::Report r;
  r.page.height = 100;  // 87.3 mm for the body: one group of 68 mm and the start of the next
  r.body.dataSet = &rows;
  report::Group& g = r.body.addGroup("g", "G");
  g.keepTogether = true;
  g.header = {"header", 4};
  g.header.add(Element::field({0, 0, 30, 4}, "G", {}));
  g.footer = {"footer", 4};
  g.footer.add(Element::sum({0, 0, 30, 4}, "N", "\"total \"0", "g"));
  r.body.detail = {"detail", 12};
  r.body.detail.add(Element::field({0, 0, 30, 12}, "N"));
  const report::Document whole = report::generate(r);

  int pending = 0;
  int finishedAtStop = -1;
  // pagesFinished() lags behind pageNumber() while the current page may still change. The short
  // circuit counts only such pages, and stopping at the second of them leaves at least one
  // finished page to compare.
  StopAt stop([&](const report::Report& report) {
    if (report.pagesFinished() == report.pageNumber() || ++pending < 2) return false;
    finishedAtStop = report.pagesFinished();
    return true;
  });
  r.progress = &stop;
  report::Document part;
  // The caller owns the document in this form, so the finished pages outlive the exception.
  EXPECT_THROW(report::generate(r, part), report::Cancelled);
  ASSERT_GT(finishedAtStop, 0);
  ASSERT_EQ(part.pageCount(), finishedAtStop);
  for (int page = 0; page < part.pageCount(); ++page) EXPECT_EQ(part.texts(page), whole.texts(page)) << page;
}

TEST(Visibility, HandlersHideBandsAndElementsPerRow) {
  test::app();
  TableDataSet rows{{"N"}, {{1}, {2}, {3}, {4}}};
  report::Report r;
  r.body.dataSet = &rows;
  r.body.detail = {"detail", 4};
  r.body.detail.add(Element::field({0, 0, 20, 4}, "N"));
  r.body.detail.add(Element::label({20, 0, 20, 4}, "even").named("even"));
  // Both flags are written on every row, true as well as false, so no row depends on what the one
  // before it left behind: row 3 is hidden and row 4 prints again.
  r.body.detail.beforePrint = [&](report::Band& band) {
    const int n = rows.value("N").toInt();
    band.visible = n != 3;
    band.element("even").visible = n % 2 == 0;
  };
  EXPECT_EQ(allTexts(report::generate(r)), QStringList({"1", "2", "even", "4", "even"}));
}

// A figure wider than its cell prints smaller, right edge kept, rather than over the next column;
// captions keep their size, and past a point the figure is left at its smallest readable size.
TEST(Overflow, FiguresWiderThanTheirCellShrinkToFit) {
  test::app();
  const double wide = 247101300.0;  // "247.101.300,000": about 18 mm at 8 pt
  struct Case {
    const char* what;
    Element element;
    double size;  // expected font size; 0: smaller than 8 and fitting the box
  };
  const QString mask = "#,0.000;-#,0.000";
  // The figure needs about 18 mm at 8 pt. A 15 mm box brings it down to some 6.7 pt (8 * 15 / 18).
  // A 5 mm box would need about 2.2 pt, below the 4.8 pt floor, so the figure stays at 4.8 and
  // runs past its box.
  const Case cases[] = {
      {"fits", Element::field({0, 0, 30, 4}, "VALUE", mask).aligned(Align::Right), 8},
      {"too wide", Element::field({0, 0, 15, 4}, "VALUE", mask).aligned(Align::Right), 0},
      {"sum too wide", Element::sum({0, 0, 15, 4}, "VALUE", mask).aligned(Align::Right), 0},
      {"far too wide", Element::field({0, 0, 5, 4}, "VALUE", mask).aligned(Align::Right), 4.8},
      {"caption", Element::label({0, 0, 5, 4}, "Venda Líquida Total").aligned(Align::Right), 8},
  };
  for (const Case& c : cases) {
    // With a single row the sum equals the field, so both kinds of element are tried with the same
    // figure.
    TableDataSet rows{{"VALUE"}, {{wide}}};
    report::Report r;
    r.body.dataSet = &rows;
    r.body.detail = {"detail", 4};
    r.body.detail.add(c.element);
    const report::Document doc = report::generate(r);
    ASSERT_EQ(doc.pages[0].ops.size(), 1u) << c.what;
    const report::DrawOp& op = doc.pages[0].ops[0];
    const double size = doc.font(op.style).size;
    // Boxes are measured from the left margin and ops from the page edge, so the margin is added
    // to find the right edge the figure must keep.
    const double right = r.page.marginLeft + c.element.box.x + c.element.box.width;
    if (c.size > 0) {
      EXPECT_DOUBLE_EQ(size, c.size) << c.what;
    } else {
      EXPECT_LT(size, 8) << c.what;
      EXPECT_LE(op.w, c.element.box.width + 1e-4) << c.what;
      EXPECT_NEAR(op.x + op.w, right, 1e-3) << c.what;        // still right-aligned
      EXPECT_GT(op.w, c.element.box.width * 0.95) << c.what;  // no smaller than it needs
    }
  }
}

}  // namespace
