#pragma once

#include "forms/QueryDataSet.h"

namespace statements::sales::layouts {

// A statement query as a layout's dataset. The date columns the statements compute (the billing
// date of a group, the period bounds) come from the database as day numbers; they print as dates.
class StatementDataSet : public forms::QueryDataSet {
 public:
  explicit StatementDataSet(data::Query& query) : forms::QueryDataSet(query), query_(query) {}

  QVariant value(int column) const override;
  using report::DataSet::value;

 private:
  data::Query& query_;
};

}  // namespace statements::sales::layouts
