/*
 * Holds a copy of a query's rows for a table view, with a tick per row that the user can change.
 * load fills everything in one model reset, after which the query is no longer read. Rows keep all
 * statement columns, while the view sees a tick column followed by the columns listed in
 * shownColumns_. Two numberings therefore coexist: grid columns in the Qt overrides and statement
 * columns in statementValue. rows_ and ticks_ run in parallel and must change together.
 */
#include "lookup/SelectionModel.h"

#include "data/Query.h"

#include <QColor>
#include <QFont>

namespace lookup {

SelectionModel::SelectionModel(QObject* parent) : QAbstractTableModel(parent) {}

void SelectionModel::load(data::Query& query, int selColumn, int statusColumn) {
  beginResetModel();
  titles_ = {QString()};
  shownColumns_.clear();
  rows_.clear();
  ticks_.clear();
  statusColumn_ = statusColumn;
  currentRow_ = -1;
  const QStringList& names = query.fieldNames();
  for (int column = 0; column < names.size(); ++column) {
    // The tick and status columns get no grid column of their own. With SEL, ID, NAME and STATUS,
    // selColumn 0 and statusColumn 3, shownColumns_ is {1, 2} and the titles are "", ID and NAME.
    if (column == selColumn || column == statusColumn) continue;
    shownColumns_.push_back(column);
    titles_.append(names[column]);
  }
  for (query.first(); !query.eof(); query.next()) {
    std::vector<data::Variant>& row = rows_.emplace_back();
    for (int column = 0; column < names.size(); ++column) row.push_back(query.field(column));
    // A row starts ticked when its selColumn value reads "1"; with selColumn -1 all start
    // unticked.
    ticks_.push_back(selColumn >= 0 && row[static_cast<size_t>(selColumn)].toString() == QLatin1String("1"));
  }
  endResetModel();
}

// Titles and shownColumns_ stay, so the header remains over an empty grid.
void SelectionModel::clear() {
  beginResetModel();
  rows_.clear();
  ticks_.clear();
  currentRow_ = -1;
  endResetModel();
}

void SelectionModel::setTicked(int row, bool on) {
  ticks_.at(static_cast<size_t>(row)) = on;
  emit dataChanged(index(row, 0), index(row, 0));
}

void SelectionModel::tickAll(TickAll how) {
  for (size_t row = 0; row < ticks_.size(); ++row) {
    ticks_[row] = how == TickAll::Tick ? true : how == TickAll::Untick ? false : !ticks_[row];
  }
  // Without rows the last index would be row -1, so nothing is emitted.
  if (!ticks_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, 0));
}

const data::Variant& SelectionModel::statementValue(int row, int column) const {
  return rows_.at(static_cast<size_t>(row)).at(static_cast<size_t>(column));
}

// With no status column no row is inactive; otherwise every status but "1" counts as inactive.
bool SelectionModel::inactive(int row) const {
  return statusColumn_ >= 0 && statementValue(row, statusColumn_).toString() != QLatin1String("1");
}

void SelectionModel::setCurrentRow(int row) {
  const int previous = currentRow_;
  currentRow_ = row;
  // Both the row losing the highlight and the one gaining it need repainting. Either may be -1 or
  // out of range, and is then passed over.
  for (int changed : {previous, row}) {
    if (changed >= 0 && changed < rowCount())
      emit dataChanged(index(changed, 0), index(changed, columnCount() - 1));
  }
}

int SelectionModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int SelectionModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(titles_.size());
}

QVariant SelectionModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int row = index.row();
  // Colours are answered before the tick column is singled out, so the highlight covers the whole
  // row. White text on the current row takes precedence over the red of an inactive one.
  if (role == Qt::BackgroundRole) return row == currentRow_ ? QVariant(QColor(10, 36, 106)) : QVariant();
  if (role == Qt::ForegroundRole) {
    if (row == currentRow_) return QColor(Qt::white);
    return inactive(row) ? QColor(Qt::red) : QColor(Qt::black);
  }
  if (index.column() == 0) {
    if (role == Qt::CheckStateRole) return ticked(row) ? Qt::Checked : Qt::Unchecked;
    return {};
  }
  if (role == Qt::DisplayRole) {
    // Grid column 1 is the first entry of shownColumns_, because column 0 holds the tick.
    return statementValue(row, shownColumns_[static_cast<size_t>(index.column() - 1)]).toString();
  }
  return {};
}

bool SelectionModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || index.column() != 0 || role != Qt::CheckStateRole) return false;
  setTicked(index.row(), value.toInt() == Qt::Checked);
  return true;
}

Qt::ItemFlags SelectionModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (index.column() == 0) flags |= Qt::ItemIsUserCheckable;
  return flags;
}

QVariant SelectionModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= titles_.size()) return {};
  if (role == Qt::DisplayRole) return titles_[section];
  if (role == Qt::TextAlignmentRole) return Qt::AlignCenter;
  if (role == Qt::FontRole) {
    QFont bold;
    bold.setBold(true);
    return bold;
  }
  return {};
}

}  // namespace lookup
