#pragma once

#include <QTableView>

namespace data {
class Query;
}

namespace forms {

class QueryModel;

// A read-only grid over a query whose current row follows the query's cursor, as a data-aware
// grid does: moving in the grid moves the query, reload() re-reads after the query was reopened.
class QueryGrid : public QTableView {
  Q_OBJECT
 public:
  QueryGrid(data::Query& query, QWidget* parent = nullptr);

  data::Query& query() const;
  QueryModel& queryModel() const { return *model_; }
  // Re-reads the rows and puts the grid on the query's current row.
  void reload();
  // Moves grid and query to a row.
  void goToRow(int row);
  // Sizes the shown columns to their contents, the widest of them (the description) taking the rest
  // of the grid's width; reload() does it, a caller that hides columns afterwards does it again.
  void fitColumns();

 signals:
  void titleClicked(int column);

 private:
  QueryModel* model_;
};

}  // namespace forms
