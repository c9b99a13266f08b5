#pragma once

#include "report/DataSet.h"

namespace data {
class Query;
}

namespace forms {

// The rows of an open query as a report dataset (the pipeline between a window's query and its
// layout): moving the dataset moves the query. Dates come out as date-times, numbers as numbers,
// nulls as null.
class QueryDataSet : public report::DataSet {
 public:
  explicit QueryDataSet(data::Query& query) : query_(query) {}

  void first() override;
  void next() override;
  bool eof() const override;
  int recordCount() const override;
  int position() const override;
  void moveTo(int position) override;
  int columnIndex(const QString& column) const override;
  QVariant value(int column) const override;
  using report::DataSet::value;

 private:
  data::Query& query_;
};

}  // namespace forms
