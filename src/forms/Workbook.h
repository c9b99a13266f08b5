#pragma once

#include <QString>

#include <map>
#include <utility>
#include <vector>

namespace forms {

// One sheet of a workbook, held in memory until the workbook is saved. Rows and columns count
// from 0.
class Worksheet {
 public:
  struct Cell {
    enum class Kind { Number, DateTime, Text };
    Kind kind;
    double number = 0;  // Number, and DateTime as a day number (day 0 = 30/12/1899)
    QString text;
  };

  // The width of a column nobody has set, in characters.
  static constexpr double kDefaultColumnWidth = 8.43;

  QString name;  // empty: the writer's default ("Sheet2" for the second sheet)

  void setNumber(int row, int column, double value);
  // Shown as "dd/mm/yyyy", or "dd/mm/yyyy hh:mm:ss" when it has a time of day.
  void setDateTime(int row, int column, double days);
  void setText(int row, int column, const QString& text);
  void setColumnWidth(int column, double width);
  double columnWidth(int column) const;
  // Every cell and column width goes; the name stays.
  void clear();

  const std::map<std::pair<int, int>, Cell>& cells() const { return cells_; }
  const std::map<int, double>& columnWidths() const { return widths_; }

 private:
  std::map<std::pair<int, int>, Cell> cells_;
  std::map<int, double> widths_;
};

// An .xlsx workbook: its sheets in order, written to a file in one go.
class Workbook {
 public:
  Workbook();  // one empty, unnamed sheet

  int sheetCount() const { return static_cast<int>(sheets_.size()); }
  Worksheet& sheet(int index) { return sheets_.at(static_cast<size_t>(index)); }
  Worksheet& addSheet();  // an empty sheet after the last

  // Writes the workbook at `path`. An existing file there is replaced only by a complete new one;
  // throws std::runtime_error naming the file when it cannot be written.
  void save(const QString& path) const;

 private:
  std::vector<Worksheet> sheets_;
};

}  // namespace forms
