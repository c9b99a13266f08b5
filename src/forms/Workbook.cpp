/*
 * Keeps sheets in memory as sorted maps of cells and column widths, and turns them into an .xlsx
 * file only on save. The setters refuse non-finite numbers and dates, so a bad value fails where
 * it is set and not later in the save. Saving passes each sheet to writeSheet, which replays its
 * widths and cells to the library; an error there ends the save with an exception through check
 * and fail.
 */
#include "forms/Workbook.h"

#include "forms/SpreadsheetFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <cmath>
#include <stdexcept>
#include <string>

namespace forms {

void Worksheet::setNumber(int row, int column, double value) {
  // The file format has no infinities or NaN: such a value would make the whole file unreadable.
  if (!std::isfinite(value))
    throw std::invalid_argument("a spreadsheet cell cannot hold a non-finite number");
  // A position holds one cell: a later set on the same row and column replaces it, whatever its
  // kind.
  cells_[{row, column}] = Cell{Cell::Kind::Number, value, {}};
}

void Worksheet::setDateTime(int row, int column, double days) {
  if (!std::isfinite(days)) throw std::invalid_argument("a spreadsheet cell cannot hold a non-finite date");
  cells_[{row, column}] = Cell{Cell::Kind::DateTime, days, {}};
}

void Worksheet::setText(int row, int column, const QString& text) {
  cells_[{row, column}] = Cell{Cell::Kind::Text, 0, text};
}

void Worksheet::setColumnWidth(int column, double width) { widths_[column] = width; }

double Worksheet::columnWidth(int column) const {
  const auto found = widths_.find(column);
  return found != widths_.end() ? found->second : kDefaultColumnWidth;
}

void Worksheet::clear() {
  cells_.clear();
  widths_.clear();
}

Workbook::Workbook() : sheets_(1) {}

// The vector may move its sheets when it grows, so references from earlier addSheet or sheet calls
// must not be used after this one.
Worksheet& Workbook::addSheet() { return sheets_.emplace_back(); }

namespace {

[[noreturn]] void fail(const QString& path, const std::string& reason) {
  spreadsheetWriteFailed(path, reason);
}

// The message names the user's target path, not the scratch file the library is working on.
void check(lxw_error error, const QString& path) {
  if (error != LXW_NO_ERROR) fail(path, lxw_strerror(error));
}

// The library writes its file when the workbook is closed, and must be closed to free it even when
// building failed; closing reports the write's outcome.
class XlsxFile {
 public:
  explicit XlsxFile(const QByteArray& fileName) : book_(workbook_new(fileName.constData())) {}
  ~XlsxFile() {
    if (book_ != nullptr) workbook_close(book_);  // a failed build: the file is discarded anyway
  }
  XlsxFile(const XlsxFile&) = delete;
  XlsxFile& operator=(const XlsxFile&) = delete;

  lxw_workbook* get() const { return book_; }
  // Clears book_ before closing, because the close frees the workbook even when it reports an
  // error; the destructor then has nothing to close again.
  lxw_error close() { return workbook_close(std::exchange(book_, nullptr)); }

 private:
  lxw_workbook* book_;
};

void writeSheet(lxw_workbook* book, const Worksheet& sheet, const QString& path) {
  const QByteArray name = sheet.name.toUtf8();
  // A null name lets the library number the sheet itself. It returns null for a name it refuses,
  // such as one already used in the workbook.
  lxw_worksheet* target = workbook_add_worksheet(book, sheet.name.isEmpty() ? nullptr : name.constData());
  if (target == nullptr) fail(path, "invalid sheet name '" + name.toStdString() + "'");

  lxw_format* date = workbook_add_format(book);
  format_set_num_format(date, "dd/mm/yyyy");
  lxw_format* dateTime = workbook_add_format(book);
  format_set_num_format(dateTime, "dd/mm/yyyy hh:mm:ss");

  for (const auto& [column, width] : sheet.columnWidths())
    check(worksheet_set_column(target, static_cast<lxw_col_t>(column), static_cast<lxw_col_t>(column), width,
                               nullptr),
          path);
  for (const auto& [position, cell] : sheet.cells()) {
    const auto row = static_cast<lxw_row_t>(position.first);
    // A column of -1 becomes 65535 here, past the format's 16384 columns, so the library refuses
    // the write and check throws.
    const auto column = static_cast<lxw_col_t>(position.second);
    switch (cell.kind) {
      case Worksheet::Cell::Kind::Number:
        check(worksheet_write_number(target, row, column, cell.number, nullptr), path);
        break;
      // The fraction of the day number is the time of day: 45000 is shown as 15/03/2023, 45000.5
      // as 15/03/2023 12:00:00.
      case Worksheet::Cell::Kind::DateTime: {
        // Day numbers count from 30/12/1899 as the spreadsheet's serial dates do.
        lxw_format* format = cell.number == std::floor(cell.number) ? date : dateTime;
        check(worksheet_write_number(target, row, column, cell.number, format), path);
        break;
      }
      case Worksheet::Cell::Kind::Text:
        if (!cell.text.isEmpty())
          check(worksheet_write_string(target, row, column, cell.text.toUtf8().constData(), nullptr), path);
        break;
    }
  }
}

}  // namespace

void Workbook::save(const QString& path) const {
  // Declared before the workbook so that it is destroyed after it: when a build fails, the closing
  // destructor still has its directory, which is then removed with whatever was written.
  QTemporaryDir scratch;
  if (!scratch.isValid()) fail(path, scratch.errorString().toStdString());
  const QString built = scratch.filePath(QStringLiteral("workbook.xlsx"));

  XlsxFile file(QFile::encodeName(built));
  if (file.get() == nullptr) fail(path, "the spreadsheet library could not start a workbook");
  for (const Worksheet& sheet : sheets_) writeSheet(file.get(), sheet, path);
  // Closed here and not left to the destructor, which would drop the write's error and let an
  // incomplete file replace the old one.
  check(file.close(), path);

  replaceSpreadsheet(built, path);
}

}  // namespace forms
