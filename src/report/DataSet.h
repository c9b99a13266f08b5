#pragma once

#include <QString>
#include <QVariant>

namespace report {

// The rows a layout section walks, in their order. The engine moves the dataset itself (first, next,
// moveTo to re-read the last row of a group for its footer); band handlers may move other datasets.
// Reading a column while at eof or on an empty dataset gives a null QVariant (printed empty).
class DataSet {
 public:
  virtual ~DataSet() = default;

  virtual void first() = 0;
  virtual void next() = 0;
  virtual bool eof() const = 0;
  virtual int recordCount() const = 0;
  virtual int position() const = 0;  // 0-based row of the cursor
  virtual void moveTo(int position) = 0;

  virtual int columnIndex(const QString& column) const = 0;  // -1 when missing, matched without case
  virtual QVariant value(int column) const = 0;

  QVariant value(const QString& column) const;  // throws std::invalid_argument naming a missing column
};

}  // namespace report
