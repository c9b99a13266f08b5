/*
 * Copies a query's rows into memory and serves them to views as text. The copy is taken in reload
 * by walking the query's cursor, so views can read rows later without moving it.
 */
#include "forms/QueryModel.h"

#include "data/Query.h"

#include <QFont>

namespace forms {

QueryModel::QueryModel(data::Query& query, QObject* parent) : QAbstractTableModel(parent), query_(query) {}

void QueryModel::reload() {
  beginResetModel();
  columns_.clear();
  rows_.clear();
  // A closed query leaves the model with no rows and no columns.
  if (query_.active()) {
    columns_ = query_.fieldNames();
    // The walk ends past the last row, so the position is kept here and restored afterwards.
    const int current = query_.recNo();
    for (query_.first(); !query_.eof(); query_.next()) {
      std::vector<data::Variant>& row = rows_.emplace_back();
      for (int column = 0; column < columns_.size(); ++column) row.push_back(query_.field(column));
    }
    query_.moveTo(current);
  }
  endResetModel();
}

const data::Variant& QueryModel::value(int row, int column) const {
  // Throws std::out_of_range for a row or column outside the copy.
  return rows_.at(static_cast<size_t>(row)).at(static_cast<size_t>(column));
}

int QueryModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int QueryModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant QueryModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || role != Qt::DisplayRole) return {};
  return value(index.row(), index.column()).toString();
}

QVariant QueryModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columns_.size()) return {};
  if (role == Qt::DisplayRole) return columns_[section];
  if (role == Qt::FontRole) {
    QFont bold;
    bold.setBold(true);
    return bold;
  }
  return {};
}

}  // namespace forms
