/*
 * Keeps a table view and a query's cursor on the same row, over rows that the model has copied. A
 * row chosen in the grid moves the query through the selection signal; goToRow moves both. After
 * the query is reopened, reload refreshes the model, then the column widths, then the position.
 */
#include "forms/QueryGrid.h"

#include "data/Query.h"
#include "forms/QueryModel.h"

#include <QHeaderView>

#include <algorithm>

namespace forms {

QueryGrid::QueryGrid(data::Query& query, QWidget* parent)
    : QTableView(parent), model_(new QueryModel(query, this)) {
  setModel(model_);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setShowGrid(true);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
  verticalHeader()->setFixedWidth(12);
  horizontalHeader()->setSectionsClickable(true);
  horizontalHeader()->setHighlightSections(false);
  connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &QueryGrid::titleClicked);
  // setModel creates the selection model, so this connection has to come after it.
  connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) {
            if (current.isValid() && model_->query().active()) model_->query().moveTo(current.row());
          });
}

data::Query& QueryGrid::query() const { return model_->query(); }

void QueryGrid::reload() {
  const int row = query().active() ? query().recNo() : 0;
  model_->reload();
  fitColumns();
  // The old position may lie beyond the new rows: position 7 with 5 rows becomes row 4.
  if (model_->rowCount() > 0) goToRow(std::min(row, model_->rowCount() - 1));
}

void QueryGrid::fitColumns() {
  QHeaderView* titles = horizontalHeader();
  int description = -1;
  int widest = -1;
  for (int column = 0; column < model_->columnCount(); ++column) {
    if (isColumnHidden(column)) continue;
    const int width = std::max(sizeHintForColumn(column), titles->sectionSizeHint(column));
    // On equal widths the leftmost column wins.
    if (width > widest) {
      widest = width;
      description = column;
    }
  }
  for (int column = 0; column < model_->columnCount(); ++column) {
    titles->setSectionResizeMode(
        column, column == description ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
  }
}

void QueryGrid::goToRow(int row) {
  if (row < 0 || row >= model_->rowCount()) return;
  int column = currentIndex().isValid() ? currentIndex().column() : 0;
  while (column > 0 && isColumnHidden(column)) --column;
  setCurrentIndex(model_->index(row, column));
  // Needed when the row was already current: no signal comes then, though the query may stand
  // elsewhere.
  query().moveTo(row);
}

}  // namespace forms
