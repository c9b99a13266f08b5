#pragma once

#include "forms/QueryDataSet.h"
#include "report/Report.h"

#include <memory>
#include <utility>
#include <vector>

namespace statements::common {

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

// The datasets of one print run, one adapter per query, made on first use.
class StatementDataSets {
 public:
  report::DataSet* of(data::Query& query);

 private:
  std::vector<std::pair<data::Query*, std::unique_ptr<report::DataSet>>> adapters_;
};

// What every statement layout starts from: A4 landscape, numbers with the workstation's separators.
void setUpStatementPage(report::Report& report);

}  // namespace statements::common
