#pragma once

#include "data/Variant.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

namespace data {
class Query;
}

namespace lookup {

// The rows of the multi-selection lookup: a tick column (the statement's SEL column, or unused in
// single mode), the plain data columns, and the status of each row. Ticks live only here; they
// are never written back to the database.
class SelectionModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit SelectionModel(QObject* parent = nullptr);

  // Copies the query's rows. `selColumn` and `statusColumn` are statement column indexes or -1.
  void load(data::Query& query, int selColumn, int statusColumn);
  void clear();

  bool ticked(int row) const { return ticks_.at(static_cast<size_t>(row)); }
  void setTicked(int row, bool on);
  enum class TickAll { Tick, Untick, Invert };
  void tickAll(TickAll how);

  // Statement column `column` (0-based) of `row`.
  const data::Variant& statementValue(int row, int column) const;
  bool inactive(int row) const;
  void setCurrentRow(int row);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  QStringList titles_;             // tick column first
  std::vector<int> shownColumns_;  // statement column of each plain grid column
  std::vector<std::vector<data::Variant>> rows_;
  std::vector<bool> ticks_;
  int statusColumn_ = -1;
  int currentRow_ = -1;
};

}  // namespace lookup
