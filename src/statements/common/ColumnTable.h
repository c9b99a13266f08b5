#pragma once

#include "report/Section.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace report {
class DataSet;
}

namespace statements::common {

// One printed column of a statement layout: its heading (line by line, top first), the default
// display mask of its numbers, and its place across the page (set by ColumnTable). A number column
// takes `share` times the width of the others, for a heading too wide for one share.
struct Column {
  QStringList heading;
  QString mask;
  double x = 0;
  double width = 0;
  double share = 1;
};

// A number column `width` mm wide, for ColumnTable::fitted.
inline Column numberColumn(QStringList heading, const QString& mask, double width) {
  return {std::move(heading), mask, 0, 0, width};
}

// The fonts of the statement layouts.
report::Font captionFont();  // header captions, 7 pt italic
report::Font valueFont();    // header values, 7 pt bold
report::Font productFont();  // product code and description, 6 pt narrow
report::Font numberFont();   // detail numbers, 6 pt narrow
report::Font totalFont();    // totals and column headings, 6 pt narrow bold
report::Font groupFont();    // group captions, 8 pt bold

// Widths in mm of number columns: what the widest figure of a large company's year takes at 6 pt in
// the narrow face (twelve integer digits of an amount, nine of a weight, eight of a quantity or a
// unit price), with the space before the next column. For ColumnTable::fitted.
namespace widths {
inline constexpr double kCount = 10.2;
inline constexpr double kWeight = 13.5;
inline constexpr double kAverage = 8;
inline constexpr double kNarrow = 6;  // currency, term, percentage
inline constexpr double kUnitPrice = 12.2;
inline constexpr double kAmount = 16.5;
inline constexpr double kAmountThree = 17.5;  // an amount with three decimals
inline constexpr double kDocument = 8.2;
}  // namespace widths

// The columns of a layout across the printable width: the first one ("Produto": code and
// description) has a fixed width, the number columns share the rest by their shares.
//
// Rows are declared as one cell text per column, read as:
//   ""            nothing
//   "COLUMN"      the column of the row's dataset, with the column's mask
//   "sum:COLUMN"  sum over the detail rows (of the group given to addRow, or of the whole section)
//   "avg:COLUMN"  average, likewise
//   "var:NAME"    a variable set by the layout's handlers
// A "|mask" suffix replaces the column's mask; a second cell after "\n" prints under the first
// (the margin percentage under the profit).
class ColumnTable {
 public:
  ColumnTable(std::vector<Column> columns, double printableWidth, double productWidth = 34);
  // The number columns as wide as their shares in mm (see widths), the product column taking the rest.
  static ColumnTable fitted(std::vector<Column> columns, double printableWidth);

  const std::vector<Column>& columns() const { return columns_; }
  double width() const { return width_; }

  // The heading lines of every column but those listed; returns the height used.
  double addHeadings(report::Band& band, double y, const std::vector<int>& skipped = {}) const;
  // Product code and description of the row's dataset in the first column (the description wraps).
  void addProduct(report::Band& band, double y, report::DataSet* from = nullptr) const;
  // A caption in the first column and one cell per number column, per the notation above.
  void addRow(report::Band& band, double y, const QString& caption, const std::vector<QString>& cells,
              const report::Font& font, report::DataSet* from = nullptr,
              const QString& resetGroup = {}) const;

  static constexpr double kLineHeight = 3;  // mm, one line of a detail or totals row

 private:
  std::vector<Column> columns_;
  double width_;
};

}  // namespace statements::common
