#pragma once

#include "report/DataSet.h"

#include <QStringList>

#include <vector>

namespace report {

// Rows held in memory: tests, benchmarks and layouts fed by values computed in code.
class TableDataSet : public DataSet {
 public:
  using Row = std::vector<QVariant>;

  explicit TableDataSet(QStringList columns, std::vector<Row> rows = {});

  void append(Row row);
  const std::vector<Row>& rows() const { return rows_; }

  // Only rows whose `column` equals `value` are walked; an empty column name lifts the filter.
  void setFilter(const QString& column, const QVariant& value);

  void first() override { cursor_ = 0; }
  void next() override;
  bool eof() const override { return cursor_ >= static_cast<int>(visible_.size()); }
  int recordCount() const override { return static_cast<int>(visible_.size()); }
  int position() const override { return cursor_; }
  void moveTo(int position) override;
  int columnIndex(const QString& column) const override;
  QVariant value(int column) const override;
  using DataSet::value;

 private:
  QStringList columns_;
  std::vector<Row> rows_;
  std::vector<int> visible_;
  int cursor_ = 0;
};

}  // namespace report
