// Generates and writes to PDF a 20-column landscape table with one group level, then times
// ReportLab drawing the same table, and prints both rates and the peak memory.
#include "TableShape.h"

#include "report/DataSet.h"
#include "report/Generator.h"
#include "report/Render.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>
#include <ctime>

namespace {

// Rows computed from their number, so the dataset itself takes no memory.
class GeneratedRows : public report::DataSet {
 public:
  explicit GeneratedRows(int count) : count_(count) {}
  void first() override { row_ = 0; }
  // Stops at count_, the position eof() tests, so a further call at the end changes nothing.
  void next() override { row_ = std::min(row_ + 1, count_); }
  bool eof() const override { return row_ >= count_; }
  int recordCount() const override { return count_; }
  int position() const override { return row_; }
  // Accepts count_ itself as the position after the last row; anything outside 0 to count_ lands
  // on the nearer end.
  void moveTo(int position) override { row_ = std::clamp(position, 0, count_); }
  // Must agree with numberColumn(): V0 maps to 2 and V17 to 19, after the two text columns. An
  // unknown name gives -1.
  int columnIndex(const QString& column) const override {
    if (column == QLatin1String("GRP")) return 0;
    if (column == QLatin1String("PRODUCT")) return 1;
    return column.startsWith(QLatin1Char('V')) ? column.mid(1).toInt() + 2 : -1;
  }
  // Depends only on the row and the column, so a second pass over the rows reads the same values
  // as the first.
  QVariant value(int column) const override {
    if (eof()) return {};
    // Integer division keeps a group's rows together: rows 0 to 19 give client 0 and row 20 starts
    // client 1.
    if (column == 0) return QStringLiteral("Cliente: %1 - Cliente de teste").arg(row_ / bench::kRowsPerGroup);
    // The number repeats every 997 rows and is padded to six digits: row 1000 gives "000003 -
    // Produto de teste".
    if (column == 1) return QStringLiteral("%1 - Produto de teste").arg(row_ % 997, 6, 10, QLatin1Char('0'));
    // Spreads values from -5000.00 to 15000.02 with two decimals, so both signs occur. Row 0,
    // column 2: 209458 / 100.0 - 5000.0 = -2905.42.
    return ((row_ * 7919 + column * 104729) % 2000003) / 100.0 - 5000.0;
  }

 private:
  int count_;
  int row_ = 0;
};

QString numberColumn(int i) { return QStringLiteral("V%1").arg(i); }

// The report keeps a pointer to `rows`, not a copy, so the dataset must stay alive for as long as
// the report is used.
void declare(report::Report& r, report::DataSet& rows) {
  using report::Align;
  using report::Element;
  const report::Font title{"Arial", 16, true, false};
  const report::Font heading{"Arial", 6, true, false};
  const report::Font detail{"Arial", 6, false, false};
  r.page = report::PageSetup::a4(report::Orientation::Landscape);
  // The footer's PageOfPages needs the page total, which is known only after the whole table has
  // been laid out once.
  r.twoPass = true;
  r.body.dataSet = &rows;
  // The 15 mm hold the title (0 to 8), the rule at 9 and the column headings (11 to 14).
  r.pageHeader = {"pageHeader", 15};
  r.pageHeader.add(Element::label({0, 0, 284, 8}, "Demonstrativo de Resultado de Venda")
                       .withFont(title)
                       .aligned(Align::Right));
  r.pageHeader.add(Element::line(0, 9, 284, 9));
  r.pageHeader.add(Element::label({0, 11, bench::kProductWidth, 3}, "Produto").withFont(heading));
  // The group breaks on the column GRP; its own name "grp" is what the lookup below and the
  // footer's sums refer to, so the three must match.
  r.body.addGroup("grp", "GRP");
  report::Group& group = r.body.group("grp");
  group.header = {"groupHeader", bench::kRow};
  group.header.add(Element::field({0, 0, 120, bench::kRow}, "GRP").withFont(heading));
  group.footer = {"groupFooter", bench::kRow};
  group.footer.add(Element::label({0, 0, bench::kProductWidth, bench::kRow}, "Total:").withFont(heading));
  r.body.detail = {"detail", bench::kRow};
  r.body.detail.add(Element::field({0, 0, bench::kProductWidth, bench::kRow}, "PRODUCT").withFont(detail));
  // One pass places a column's heading, detail field and group total at the same x, which keeps
  // them aligned. The last column starts at 44 + 17 * 13.3 = 270.1 mm and ends at 283.4, just
  // inside the 284 mm rules.
  for (int i = 0; i < bench::kNumberColumns; ++i) {
    const report::Box box{bench::kProductWidth + i * bench::kNumberWidth, 0, bench::kNumberWidth,
                          bench::kRow};
    // The part after the semicolon formats negative values, which the dataset does produce.
    const QString mask = QStringLiteral("#,0.00;-#,0.00");
    r.pageHeader.add(Element::label({box.x, 11, box.width, 3}, QStringLiteral("Coluna %1").arg(i + 1))
                         .withFont(heading)
                         .aligned(Align::Right));
    r.body.detail.add(Element::field(box, numberColumn(i), mask).withFont(detail).aligned(Align::Right));
    // Sums over the rows of "grp": 20 of them, or fewer in the last group when the row count is
    // not a multiple of 20.
    group.footer.add(Element::sum(box, numberColumn(i), mask, "grp").withFont(heading).aligned(Align::Right));
  }
  r.pageFooter = {"pageFooter", 5};
  r.pageFooter.add(Element::line(0, 0, 284, 0));
  r.pageFooter.add(Element::label({0, 1, 60, 4}, "TAVRENNO Software").withFont({"Arial", 8, false, false}));
  // In this mask style "nn" stands for minutes, because "mm" is already the month.
  r.pageFooter.add(Element::system({150, 1, 60, 4}, report::SystemValue::PrintDateTime, "dd/mm/yyyy hh:nn"));
  r.pageFooter.add(Element::system({220, 1, 64, 4}, report::SystemValue::PageOfPages).aligned(Align::Right));
}

// Processor time of this process: the machine is shared, so wall time says little.
double cpuSeconds() {
  timespec t{};
  // Counts all threads of the process but not child processes, so the ReportLab run never enters
  // the engine's figures.
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

// Linux reports ru_maxrss in kilobytes. It is a high-water mark for the whole process and never
// falls.
double peakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int rows = argc > 1 ? std::atoi(argv[1]) : 200000;
  // Removed with both PDFs when main returns, on the failure path too, so file sizes have to be
  // read before that.
  QTemporaryDir dir;

  // Declared before `layout`, which points to it, and therefore destroyed after it.
  GeneratedRows data(rows);
  report::Report layout;
  declare(layout, data);
  QElapsedTimer wall;
  wall.start();
  double cpu = cpuSeconds();
  const report::Document document = report::generate(layout);
  const double generation = cpuSeconds() - cpu;
  // Taken outside both timed sections, so it adds to neither processor figure; the wall clock does
  // run across it.
  const double documentMb = document.memoryUsed() / 1048576.0;
  cpu = cpuSeconds();
  report::writePdf(document, dir.filePath("engine.pdf"));
  const double writing = cpuSeconds() - cpu;
  const double elapsed = wall.nsecsElapsed() / 1e9;
  const double peak = peakMegabytes();
  // A double, so that the rates below divide without truncation.
  const double pages = document.pageCount();
  std::printf(
      "engine: %d rows, %.0f pages; processor time: generation %.2f s (two passes), PDF %.2f s, "
      "%.0f pages/s (wall %.2f s)\n",
      rows, pages, generation, writing, pages / (generation + writing), elapsed);
  std::printf(
      "engine: display lists in memory %.1f MB (%d pages in the page file), peak resident %.1f MB, "
      "PDF %.1f MB\n",
      documentMb, document.spilledPages(), peak, QFileInfo(dir.filePath("engine.pdf")).size() / 1048576.0);

  QProcess reportlab;
  // The script gets the same row count as the engine and the path for its own PDF.
  reportlab.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(DM_REPORTLAB_SCRIPT),
                                                       QString::number(rows), dir.filePath("reportlab.pdf")});
  // -1 waits without a time limit. A script that cannot be started also ends up here, with nothing
  // on its standard error to show.
  if (!reportlab.waitForFinished(-1) || reportlab.exitCode() != 0) {
    std::printf("reportlab: failed: %s\n", reportlab.readAllStandardError().constData());
    return 1;
  }
  double rlPages = 0, rlSeconds = 0, rlWall = 0;
  // The script's output must begin with exactly this pattern; fields that do not match keep their
  // zero.
  std::sscanf(reportlab.readAllStandardOutput().constData(), "pages=%lf seconds=%lf wall=%lf", &rlPages,
              &rlSeconds, &rlWall);
  std::printf("reportlab: %.0f pages in %.2f s processor time, %.0f pages/s (wall %.2f s)\n", rlPages,
              rlSeconds, rlPages / rlSeconds, rlWall);
  // Compares processor time on both sides: 1000 pages/s against 100 would print 10.0x.
  std::printf("ratio: engine %.1fx ReportLab pages per second\n",
              (pages / (generation + writing)) / (rlPages / rlSeconds));
  return 0;
}
