#include "forms/StatementWorkbook.h"

#include "forms/SheetValue.h"
#include "forms/SpreadsheetFile.h"
#include "report/Generator.h"
#include "report/Report.h"

#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace forms {

namespace {

constexpr double kSameEdge = 1.0;   // mm: column edges closer than this are one sheet column
constexpr double kSameLine = 1.0;   // mm: cells of a band closer than this in height share a sheet row
constexpr int kDeepestOutline = 7;  // the file format's limit
constexpr int kHeadingColumns = 3;  // labels over at least this many number columns are the headings

// The cells of one sheet row, by sheet column; cells that print in the same column are joined.
using SheetRow = std::map<int, std::vector<const report::PrintedCell*>>;

}  // namespace

struct StatementWorkbook::Sheets {
  QString path;
  report::NumberFormat numberFormat;
  std::vector<double> edges;  // left edges of the layout's value columns, mm
  lxw_workbook* book = nullptr;
  lxw_worksheet* statement = nullptr;
  lxw_worksheet* data = nullptr;
  std::map<std::tuple<int, int, int, bool>, lxw_format*> formats;  // kind, decimals, padding, bold
  std::map<int, double> statementWidths, dataWidths;               // characters
  int nextRow = 0;
  bool headerWritten = false;
  int headingRow = -1;
  std::map<int, QString> headings;
  std::vector<std::vector<report::PrintedCell>> groupKeys;  // one cell, or none, per group
  std::vector<QString> groupCaptions;
  int nextDataRow = 0;

  void check(lxw_error error) const {
    if (error != LXW_NO_ERROR) spreadsheetWriteFailed(path, lxw_strerror(error));
  }

  int columnOf(double x) const {
    return static_cast<int>(std::upper_bound(edges.begin(), edges.end(), x + kSameEdge / 2) - edges.begin());
  }

  lxw_format* formatOf(const SheetValue& value, bool bold) {
    const int kind = static_cast<int>(value.kind) * 2 + (value.percent || value.timed ? 1 : 0);
    auto [found, added] = formats.try_emplace({kind, value.decimals, value.zeroPadded, bold}, nullptr);
    if (!added) return found->second;
    lxw_format* format = workbook_add_format(book);
    if (bold) format_set_bold(format);
    if (value.kind == SheetValue::Kind::Date) {
      format_set_num_format(format, value.timed ? "dd/mm/yyyy hh:mm:ss" : "dd/mm/yyyy");
    } else if (value.kind == SheetValue::Kind::Number) {
      QString mask =
          value.zeroPadded > 0 ? QString(value.zeroPadded, QLatin1Char('0')) : QStringLiteral("#,##0");
      if (value.decimals > 0) mask += QLatin1Char('.') + QString(value.decimals, QLatin1Char('0'));
      if (value.percent) mask += QLatin1Char('%');
      format_set_num_format(format, mask.toUtf8().constData());
    }
    found->second = format;
    return format;
  }

  void write(lxw_worksheet* sheet, std::map<int, double>& widths, int row, int column,
             const std::vector<const report::PrintedCell*>& cells) {
    SheetValue value;
    bool bold = false;
    // Bold as printed on the statement's sheet; the flat rows are plain.
    for (const report::PrintedCell* cell : cells)
      bold = bold || (sheet == statement && cell->element->font.bold);
    if (cells.size() == 1) {
      value = sheetValueOf(*cells.front(), numberFormat);
    } else {
      QStringList texts;
      for (const report::PrintedCell* cell : cells) texts << cell->text;
      value.text = texts.join(QLatin1Char(' '));
    }
    const auto r = static_cast<lxw_row_t>(row);
    const auto c = static_cast<lxw_col_t>(column);
    lxw_format* format = formatOf(value, bold);
    if (value.kind == SheetValue::Kind::Text) {
      check(worksheet_write_string(sheet, r, c, value.text.toUtf8().constData(), format));
    } else {
      check(worksheet_write_number(sheet, r, c, value.number, format));
    }
    double& width = widths[column];
    width = std::max(width,
                     static_cast<double>(value.kind == SheetValue::Kind::Text ? value.text.size()
                                                                              : cells.front()->text.size()));
  }

  // The band's cells as sheet rows: one per printed line, each cell in the column it printed in.
  std::vector<SheetRow> rowsOf(const report::PrintedBand& band) const {
    std::vector<const report::PrintedCell*> cells;
    for (const report::PrintedCell& cell : band.cells) cells.push_back(&cell);
    std::stable_sort(cells.begin(), cells.end(), [](auto* a, auto* b) { return a->y < b->y; });
    std::vector<SheetRow> rows;
    double lineTop = 0;
    for (const report::PrintedCell* cell : cells) {
      if (rows.empty() || cell->y > lineTop + kSameLine) {
        rows.emplace_back();
        lineTop = cell->y;
      }
      rows.back()[columnOf(cell->x)].push_back(cell);
    }
    return rows;
  }

  void writeStatementRows(const report::PrintedBand& band, const std::vector<SheetRow>& rows) {
    const bool pageBand = band.kind == report::BandKind::PageHeader;
    lxw_row_col_options outline{0, static_cast<uint8_t>(std::min(band.outlineLevel, kDeepestOutline)), 0};
    for (const SheetRow& row : rows) {
      if (!pageBand && outline.level > 0)
        check(worksheet_set_row_opt(statement, static_cast<lxw_row_t>(nextRow), LXW_DEF_ROW_HEIGHT, nullptr,
                                    &outline));
      for (const auto& [column, cells] : row) write(statement, statementWidths, nextRow, column, cells);
      ++nextRow;
    }
  }

  // The first lines of bold labels over the number columns (a header's filter captions are not
  // bold): the headings of both sheets.
  void noteHeadings(const std::vector<SheetRow>& rows) {
    const int firstRow = nextRow - static_cast<int>(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
      std::set<int> columns;
      bool labels = true;
      for (const auto& [column, cells] : rows[i]) {
        labels = labels && std::all_of(cells.begin(), cells.end(),
                                       [](auto* cell) { return isLabel(*cell) && cell->element->font.bold; });
        if (column > 0) columns.insert(column);
      }
      if (!labels || static_cast<int>(columns.size()) < kHeadingColumns) continue;
      for (const auto& [column, cells] : rows[i])
        for (const report::PrintedCell* cell : cells) {
          QString& heading = headings[column];
          heading += (heading.isEmpty() ? QString() : QStringLiteral(" ")) + cell->text;
        }
      headingRow = firstRow + static_cast<int>(i);
    }
  }

  // The group's key for the rows under it: its first printed value (a date stays a date), or its
  // caption when it prints no value; named by the labels on the value's line.
  void noteGroup(const report::PrintedBand& band, const std::vector<SheetRow>& rows) {
    const auto level = static_cast<size_t>(band.group);
    if (groupKeys.size() <= level) {
      groupKeys.resize(level + 1);
      groupCaptions.resize(level + 1);
    }
    // A new group empties the keys of the groups inside it.
    for (size_t inner = level; inner < groupKeys.size(); ++inner) groupKeys[inner].clear();
    for (const SheetRow& row : rows) {
      QStringList captions;
      for (const auto& [column, cells] : row)
        for (const report::PrintedCell* cell : cells) {
          if (isLabel(*cell)) {
            captions << cell->text;
          } else if (groupKeys[level].empty()) {
            groupKeys[level].push_back(*cell);
          }
        }
      if (groupKeys[level].empty()) continue;
      if (groupCaptions[level].isEmpty()) {
        QString caption = captions.isEmpty() ? groupKeys[level].front().text.section(QLatin1Char(':'), 0, 0)
                                             : captions.join(QLatin1Char(' '));
        if (caption.endsWith(QLatin1Char(':'))) caption.chop(1);
        groupCaptions[level] = caption.trimmed();
      }
      return;
    }
  }

  void writeDataRow(const std::vector<SheetRow>& rows) {
    const int keys = static_cast<int>(groupKeys.size());
    if (nextDataRow == 0) {
      for (int i = 0; i < keys; ++i) writeText(data, dataWidths, 0, i, groupCaptions[static_cast<size_t>(i)]);
      for (const auto& [column, heading] : headings) writeText(data, dataWidths, 0, keys + column, heading);
      nextDataRow = 1;
    }
    for (int i = 0; i < keys; ++i) {
      const std::vector<report::PrintedCell>& key = groupKeys[static_cast<size_t>(i)];
      if (!key.empty()) write(data, dataWidths, nextDataRow, i, {&key.front()});
    }
    SheetRow flat;
    for (const SheetRow& row : rows)
      for (const auto& [column, cells] : row)
        flat[column].insert(flat[column].end(), cells.begin(), cells.end());
    for (const auto& [column, cells] : flat) write(data, dataWidths, nextDataRow, keys + column, cells);
    ++nextDataRow;
  }

  void writeText(lxw_worksheet* sheet, std::map<int, double>& widths, int row, int column,
                 const QString& text) {
    if (text.isEmpty()) return;
    check(worksheet_write_string(sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column),
                                 text.toUtf8().constData(), nullptr));
    widths[column] = std::max(widths[column], static_cast<double>(text.size()));
  }

  // Streamed rows cannot be gone back to, so the filter grows with each detail row, while it is the
  // row being written.
  void filterDetailRows(int lastDetailRow) {
    if (headingRow < 0 || lastDetailRow <= headingRow) return;
    check(worksheet_autofilter(statement, static_cast<lxw_row_t>(headingRow), 0,
                               static_cast<lxw_row_t>(lastDetailRow), static_cast<lxw_col_t>(edges.size())));
  }

  void fitColumns(lxw_worksheet* sheet, const std::map<int, double>& widths) {
    constexpr double kNarrowest = 6, kWidest = 60, kPadding = 2;
    for (const auto& [column, characters] : widths)
      check(worksheet_set_column(sheet, static_cast<lxw_col_t>(column), static_cast<lxw_col_t>(column),
                                 std::clamp(characters + kPadding, kNarrowest, kWidest), nullptr));
  }
};

StatementWorkbook::StatementWorkbook(report::Report& report, const QString& path)
    : sheets_(std::make_unique<Sheets>()) {
  Sheets& s = *sheets_;
  s.path = path;
  s.numberFormat = report.numberFormat;
  // Value columns where the body prints fields, sums and variables; a grid shared by every section.
  std::vector<double> lefts;
  report.body.forEachBand([&](report::Band& band) {
    for (const report::Element& e : band.elements)
      if (e.kind == report::ElementKind::Field || e.kind == report::ElementKind::Calc ||
          e.kind == report::ElementKind::Variable)
        lefts.push_back(e.box.x);
  });
  std::sort(lefts.begin(), lefts.end());
  for (double x : lefts)
    if (x > kSameEdge && (s.edges.empty() || x - s.edges.back() >= kSameEdge)) s.edges.push_back(x);

  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  const QByteArray file = QFile::encodeName(path);
  s.book = workbook_new_opt(file.constData(), &options);
  if (s.book == nullptr) spreadsheetWriteFailed(path, "the spreadsheet library could not start a workbook");
  s.statement = workbook_add_worksheet(s.book, "Demonstrativo");
  s.data = workbook_add_worksheet(s.book, "Dados");
}

StatementWorkbook::~StatementWorkbook() {
  if (sheets_->book != nullptr) workbook_close(sheets_->book);  // unfinished: the caller drops the file
}

void StatementWorkbook::bandPrinted(const report::PrintedBand& band) {
  Sheets& s = *sheets_;
  if (band.kind == report::BandKind::PageFooter) return;
  if (band.kind == report::BandKind::PageHeader) {
    if (s.headerWritten) return;
    s.headerWritten = true;
  }
  const std::vector<SheetRow> rows = s.rowsOf(band);
  s.writeStatementRows(band, rows);
  if (s.headingRow < 0 && band.kind != report::BandKind::Detail) s.noteHeadings(rows);
  if (band.nested) return;
  if (band.kind == report::BandKind::GroupHeader) s.noteGroup(band, rows);
  if (band.kind == report::BandKind::Detail && !rows.empty()) {
    s.filterDetailRows(s.nextRow - 1);
    s.writeDataRow(rows);
  }
}

void StatementWorkbook::finish() {
  Sheets& s = *sheets_;
  const int lastColumn = static_cast<int>(s.edges.size());
  if (s.headingRow >= 0) worksheet_freeze_panes(s.statement, static_cast<lxw_row_t>(s.headingRow + 1), 0);
  s.fitColumns(s.statement, s.statementWidths);
  worksheet_set_landscape(s.statement);
  worksheet_set_paper(s.statement, 9);  // A4
  worksheet_fit_to_pages(s.statement, 1, 0);

  if (s.nextDataRow > 1) {
    worksheet_freeze_panes(s.data, 1, 0);
    s.check(worksheet_autofilter(s.data, 0, 0, static_cast<lxw_row_t>(s.nextDataRow - 1),
                                 static_cast<lxw_col_t>(static_cast<int>(s.groupKeys.size()) + lastColumn)));
  }
  s.fitColumns(s.data, s.dataWidths);
  s.check(workbook_close(std::exchange(s.book, nullptr)));
}

void writeStatementWorkbook(report::Report& report, const QString& path) {
  QTemporaryDir scratch;
  if (!scratch.isValid()) spreadsheetWriteFailed(path, scratch.errorString().toStdString());
  const QString built = scratch.filePath(QStringLiteral("statement.xlsx"));
  {
    StatementWorkbook workbook(report, built);
    report::BandSink* const earlier = std::exchange(report.bandSink, &workbook);
    try {
      report::generate(report);
    } catch (...) {
      report.bandSink = earlier;
      throw;
    }
    report.bandSink = earlier;
    workbook.finish();
  }
  replaceSpreadsheet(built, path);
}

}  // namespace forms
