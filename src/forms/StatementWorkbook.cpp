#include "forms/StatementWorkbook.h"

#include "forms/SheetValue.h"
#include "forms/SpreadsheetFile.h"
#include "forms/StatementWorkbookThread.h"
#include "report/Generator.h"
#include "report/Report.h"

#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

namespace forms {

namespace {

constexpr double kSameEdge = 1.0;   // mm: column edges closer than this are one sheet column
constexpr double kSameLine = 1.0;   // mm: cells of a band closer than this in height share a sheet row
constexpr int kDeepestOutline = 7;  // the file format's limit
constexpr int kHeadingColumns = 3;  // labels over at least this many number columns are the headings

// What a sheet column of a row holds: the cells printed in it (joined when more than one), read
// once into the value both sheets write.
struct SheetCell {
  std::vector<const report::PrintedCell*> printed;
  SheetValue value;
  bool bold = false;
  qsizetype printedLength = 0;  // characters as printed, for the column's width
};

// The cells of one sheet row, by sheet column.
using SheetRow = std::map<int, SheetCell>;

}  // namespace

struct StatementWorkbook::Sheets {
  QString path;
  report::NumberFormat numberFormat;
  std::vector<double> edges;  // left edges of the layout's value columns, mm
  lxw_workbook* book = nullptr;
  lxw_worksheet* statement = nullptr;
  lxw_worksheet* data = nullptr;
  std::map<std::tuple<int, int, int, bool>, lxw_format*> formats;  // kind, decimals, padding, bold
  std::vector<double> statementWidths, dataWidths;                 // characters, by column
  QByteArray utf8;                                                 // reused for every text cell
  int nextRow = 0;
  bool headerWritten = false;
  std::map<int, QString> headings;  // the heading lines' labels, joined by column
  // Until the headings are known the bands wait, so that one row of them can head the body.
  std::vector<report::PrintedBand> waiting;
  size_t headingBand = 0;  // of `waiting`
  int headingLine = -1;    // of that band
  bool settled = false;
  int headingRow = -1;  // the row frozen above the body and filtered from
  // One cell, or none, per group, kept as read: the band it printed in is gone.
  std::vector<std::optional<SheetCell>> groupKeys;
  std::vector<QString> groupCaptions;
  int nextDataRow = 0;

  void check(lxw_error error) const {
    if (error != LXW_NO_ERROR) spreadsheetWriteFailed(path, lxw_strerror(error));
  }

  int columnOf(double x) const {
    return static_cast<int>(std::upper_bound(edges.begin(), edges.end(), x + kSameEdge / 2) - edges.begin());
  }

  lxw_format* formatOf(const SheetValue& value, bool bold) {
    const int kind =
        static_cast<int>(value.kind) * 4 + (value.percent || value.timed ? 1 : 0) + (value.ungrouped ? 2 : 0);
    auto [found, added] = formats.try_emplace({kind, value.decimals, value.zeroPadded, bold}, nullptr);
    if (!added) return found->second;
    lxw_format* format = workbook_add_format(book);
    if (bold) format_set_bold(format);
    if (value.kind == SheetValue::Kind::Date) {
      format_set_num_format(format, value.timed ? "dd/mm/yyyy hh:mm:ss" : "dd/mm/yyyy");
    } else if (value.kind == SheetValue::Kind::Number) {
      QString mask = value.zeroPadded > 0 ? QString(value.zeroPadded, QLatin1Char('0'))
                     : value.ungrouped    ? QStringLiteral("0")
                                          : QStringLiteral("#,##0");
      if (value.decimals > 0) mask += QLatin1Char('.') + QString(value.decimals, QLatin1Char('0'));
      if (value.percent) mask += QLatin1Char('%');
      format_set_num_format(format, mask.toUtf8().constData());
    }
    found->second = format;
    return format;
  }

  void valueCell(SheetCell& cell) const {
    for (const report::PrintedCell* printed : cell.printed)
      cell.bold = cell.bold || printed->element->font.bold;
    cell.printedLength = cell.printed.front()->text.size();
    if (cell.printed.size() == 1) {
      cell.value = sheetValueOf(*cell.printed.front(), numberFormat);
      return;
    }
    QStringList texts;
    for (const report::PrintedCell* printed : cell.printed) texts << printed->text;
    cell.value = SheetValue();
    cell.value.text = texts.join(QLatin1Char(' '));
  }

  // Bold as printed on the statement's sheet; the flat rows are plain.
  void write(lxw_worksheet* sheet, std::vector<double>& widths, int row, int column, const SheetCell& cell) {
    const SheetValue& value = cell.value;
    const auto r = static_cast<lxw_row_t>(row);
    const auto c = static_cast<lxw_col_t>(column);
    lxw_format* format = formatOf(value, cell.bold && sheet == statement);
    if (value.kind == SheetValue::Kind::Text) {
      utf8 = value.text.toUtf8();
      check(worksheet_write_string(sheet, r, c, utf8.constData(), format));
    } else {
      check(worksheet_write_number(sheet, r, c, value.number, format));
    }
    widen(widths, column, value.kind == SheetValue::Kind::Text ? value.text.size() : cell.printedLength);
  }

  static void widen(std::vector<double>& widths, int column, qsizetype characters) {
    const auto at = static_cast<size_t>(column);
    if (widths.size() <= at) widths.resize(at + 1, 0);
    widths[at] = std::max(widths[at], static_cast<double>(characters));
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
      rows.back()[columnOf(cell->x)].printed.push_back(cell);
    }
    for (SheetRow& row : rows)
      for (auto& [column, cell] : row) valueCell(cell);
    return rows;
  }

  void writeStatementRows(const report::PrintedBand& band, const std::vector<SheetRow>& rows) {
    const bool pageBand = band.kind == report::BandKind::PageHeader;
    lxw_row_col_options outline{0, static_cast<uint8_t>(std::min(band.outlineLevel, kDeepestOutline)), 0};
    for (const SheetRow& row : rows) {
      if (!pageBand && outline.level > 0)
        check(worksheet_set_row_opt(statement, static_cast<lxw_row_t>(nextRow), LXW_DEF_ROW_HEIGHT, nullptr,
                                    &outline));
      for (const auto& [column, cell] : row) write(statement, statementWidths, nextRow, column, cell);
      ++nextRow;
    }
  }

  // The first lines of bold labels over the number columns (a header's filter captions are not
  // bold): the headings of both sheets. The last such line, or -1.
  int noteHeadings(const std::vector<SheetRow>& rows) {
    int last = -1;
    for (size_t i = 0; i < rows.size(); ++i) {
      std::set<int> columns;
      bool labels = true;
      for (const auto& [column, cell] : rows[i]) {
        labels = labels && std::all_of(cell.printed.begin(), cell.printed.end(), [](auto* printed) {
                   return isLabel(*printed) && printed->element->font.bold;
                 });
        if (column > 0) columns.insert(column);
      }
      if (!labels || static_cast<int>(columns.size()) < kHeadingColumns) continue;
      for (const auto& [column, cell] : rows[i])
        for (const report::PrintedCell* printed : cell.printed) {
          QString& heading = headings[column];
          heading += (heading.isEmpty() ? QString() : QStringLiteral(" ")) + printed->text;
        }
      last = static_cast<int>(i);
    }
    return last;
  }

  static bool isBody(const report::PrintedBand& band) {
    return band.kind != report::BandKind::PageHeader && band.kind != report::BandKind::Title;
  }

  // The waiting bands written. Headings printed by a group header repeat in every group: one row
  // of them, bold, goes above the body, so only it is frozen with the header block.
  void settle() {
    settled = true;
    const bool headingsInBody = headingLine >= 0 && isBody(waiting[headingBand]);
    bool headingsWritten = !headingsInBody;
    for (size_t i = 0; i < waiting.size(); ++i) {
      if (!headingsWritten && isBody(waiting[i])) {
        writeHeadingRow();
        headingsWritten = true;
      }
      if (i == headingBand && !headingsInBody && headingLine >= 0) headingRow = nextRow + headingLine;
      take(waiting[i]);
    }
    waiting.clear();
  }

  void writeHeadingRow() {
    lxw_format* bold = formatOf(SheetValue(), true);
    for (const auto& [column, heading] : headings) {
      utf8 = heading.toUtf8();
      check(worksheet_write_string(statement, static_cast<lxw_row_t>(nextRow), static_cast<lxw_col_t>(column),
                                   utf8.constData(), bold));
      widen(statementWidths, column, heading.size());
    }
    headingRow = nextRow++;
  }

  void take(const report::PrintedBand& band) {
    const std::vector<SheetRow> rows = rowsOf(band);
    writeStatementRows(band, rows);
    if (band.nested) return;
    if (band.kind == report::BandKind::GroupHeader) noteGroup(band, rows);
    if (band.kind == report::BandKind::Detail && !rows.empty()) {
      filterDetailRows(nextRow - 1);
      writeDataRow(rows);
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
    for (size_t inner = level; inner < groupKeys.size(); ++inner) groupKeys[inner].reset();
    for (const SheetRow& row : rows) {
      QStringList captions;
      for (const auto& [column, cell] : row)
        for (const report::PrintedCell* printed : cell.printed) {
          if (isLabel(*printed)) {
            captions << printed->text;
          } else if (!groupKeys[level]) {
            SheetCell key;
            key.printed = {printed};
            valueCell(key);
            key.printed.clear();  // the band it printed in is gone once told
            groupKeys[level] = key;
          }
        }
      if (!groupKeys[level]) continue;
      if (groupCaptions[level].isEmpty()) {
        QString caption = captions.isEmpty() ? groupKeys[level]->value.text.section(QLatin1Char(':'), 0, 0)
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
      const std::optional<SheetCell>& key = groupKeys[static_cast<size_t>(i)];
      if (key) write(data, dataWidths, nextDataRow, i, *key);
    }
    // A detail band of one line, the usual one, is written as read for the statement's sheet; the
    // lines of a taller one are joined column by column.
    if (rows.size() == 1) {
      for (const auto& [column, cell] : rows.front())
        write(data, dataWidths, nextDataRow, keys + column, cell);
    } else {
      SheetRow flat;
      for (const SheetRow& row : rows)
        for (const auto& [column, cell] : row)
          flat[column].printed.insert(flat[column].printed.end(), cell.printed.begin(), cell.printed.end());
      for (auto& [column, cell] : flat) {
        valueCell(cell);
        write(data, dataWidths, nextDataRow, keys + column, cell);
      }
    }
    ++nextDataRow;
  }

  void writeText(lxw_worksheet* sheet, std::vector<double>& widths, int row, int column,
                 const QString& text) {
    if (text.isEmpty()) return;
    check(worksheet_write_string(sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column),
                                 text.toUtf8().constData(), nullptr));
    widen(widths, column, text.size());
  }

  // Streamed rows cannot be gone back to, so the filter grows with each detail row, while it is the
  // row being written.
  void filterDetailRows(int lastDetailRow) {
    if (headingRow < 0 || lastDetailRow <= headingRow) return;
    check(worksheet_autofilter(statement, static_cast<lxw_row_t>(headingRow), 0,
                               static_cast<lxw_row_t>(lastDetailRow), static_cast<lxw_col_t>(edges.size())));
  }

  void fitColumns(lxw_worksheet* sheet, const std::vector<double>& widths) {
    constexpr double kNarrowest = 6, kWidest = 60, kPadding = 2;
    for (size_t column = 0; column < widths.size(); ++column)
      if (widths[column] > 0)
        check(worksheet_set_column(sheet, static_cast<lxw_col_t>(column), static_cast<lxw_col_t>(column),
                                   std::clamp(widths[column] + kPadding, kNarrowest, kWidest), nullptr));
  }
};

StatementWorkbook::StatementWorkbook(report::Report& report, const QString& path,
                                     const WorkbookSheetNames& names)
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
  s.statement = workbook_add_worksheet(s.book, names.statement.toUtf8().constData());
  s.data = workbook_add_worksheet(s.book, names.data.toUtf8().constData());
  if (s.statement == nullptr || s.data == nullptr)
    spreadsheetWriteFailed(path, "the spreadsheet library refused the sheet names");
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
  if (s.settled) {
    s.take(band);
    return;
  }
  if (band.kind != report::BandKind::Detail && s.headingLine < 0) {
    s.headingLine = s.noteHeadings(s.rowsOf(band));
    s.headingBand = s.waiting.size();
  }
  s.waiting.push_back(band);
  if (s.headingLine >= 0 || band.kind == report::BandKind::Detail) s.settle();
}

void StatementWorkbook::finish() {
  Sheets& s = *sheets_;
  if (!s.settled) s.settle();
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

void writeStatementWorkbook(report::Report& report, const QString& path, const WorkbookSheetNames& names) {
  QTemporaryDir scratch;
  if (!scratch.isValid()) spreadsheetWriteFailed(path, scratch.errorString().toStdString());
  const QString built = scratch.filePath(QStringLiteral("statement.xlsx"));
  {
    StatementWorkbookThread workbook(report, built, names);
    report::generate(report);
    workbook.pagesDone();
    workbook.finish();
  }
  replaceSpreadsheet(built, path);
}

}  // namespace forms
