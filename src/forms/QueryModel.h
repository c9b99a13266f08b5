#pragma once

#include "data/Variant.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

namespace data {
class Query;
}

namespace forms {

// The rows of an open query as a read-only table, column titles from the field names. The rows are
// copied when the query is (re)opened: call reload() then.
class QueryModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit QueryModel(data::Query& query, QObject* parent = nullptr);

  data::Query& query() const { return query_; }
  void reload();
  const data::Variant& value(int row, int column) const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  data::Query& query_;
  QStringList columns_;
  std::vector<std::vector<data::Variant>> rows_;
};

}  // namespace forms
