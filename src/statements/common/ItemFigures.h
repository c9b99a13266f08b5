#pragma once

namespace statements::common {

// Where a statement's items take the ERP's per-item figures from (the average cost, the freight
// share, the payment term): joined from tables read once per key, as the statements run, or from
// the ERP's routines and subqueries called for each item, as the statements were first written and
// as the tests hold the joined figures to.
enum class ItemFigures { Joined, PerItemRoutines };

}  // namespace statements::common
