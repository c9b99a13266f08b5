#pragma once

#include "data/Driver.h"
#include "data/Variant.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <vector>

namespace data {

class Database;

// A statement on a named connection, its bind parameters and its fetched rows, held in memory packed
// (see RowStore).
class Query {
 public:
  explicit Query(QString databaseName = QStringLiteral("Data_Base"));
  ~Query();
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;

  // The statement as lines (lookups edit it line by line); the text is read at the next open.
  QStringList& sql() { return sql_; }
  const QStringList& sql() const { return sql_; }
  void setSql(const QStringList& lines);
  QString text() const { return sql_.join(QLatin1Char('\n')); }

  // Bind values by name (with or without ':'), matched without case. Numbers go as floating point,
  // dates as date-times; an empty string is a NULL, as on Oracle.
  void setFloat(const QString& name, double value);
  void setInteger(const QString& name, int64_t value);
  void setDateTime(const QString& name, double days);
  void setString(const QString& name, const QString& value);
  void setNull(const QString& name);  // a null of string type
  void setValue(const QString& name, const Variant& value);
  Variant paramValue(const QString& name) const;
  void clearParams();

  // Rows worked out from the bound parameters on the query's session, in place of running the
  // statement (which stays the text the rows stand for); empty, the statement runs. It is called
  // where open() is called and may run queries of its own on the session.
  using RowSource = std::function<ResultSet(Session& session, const Parameters& params)>;
  void setRowSource(RowSource source) { rowSource_ = std::move(source); }

  void open();     // runs the statement (or the row source) and fetches every row
  void execSql();  // runs a statement that returns no rows
  void close();
  bool active() const { return active_; }
  int64_t rowsAffected() const { return rowsAffected_; }
  // How long the last open took to run the statement and read its rows.
  std::chrono::milliseconds openDuration() const { return openDuration_; }

  // Navigation over the fetched rows (only those the record filter lets through).
  void first();
  void last();
  void next();
  void prior();
  bool eof() const;
  bool bof() const { return bof_; }
  bool isEmpty() const { return visible_.empty(); }
  int recordCount() const { return static_cast<int>(visible_.size()); }
  int recNo() const { return cursor_; }  // 0-based position among visible rows
  void moveTo(int recNo);

  const QStringList& fieldNames() const { return columns_; }
  int fieldIndex(const QString& name) const;  // -1 when missing, matched without case
  bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }
  // Current row's value; throws DatabaseError naming the field when it does not exist.
  Variant field(const QString& name) const;
  Variant field(int index) const;
  double asFloat(const QString& name) const { return field(name).toDouble(); }
  int64_t asInteger(const QString& name) const { return field(name).toInt64(); }
  QString asString(const QString& name) const { return field(name).toString(); }

  // Record filter "COLUMN = 'value'"; applied while filtered is on.
  void setFilter(const QString& filter);
  const QString& filter() const { return filter_; }
  void setFiltered(bool on);
  bool filtered() const { return filtered_; }

  Database& database() const;

 private:
  ResultSet computedRows(Database& db);
  void applyFilter();
  size_t currentRow() const;  // index of the current row in the store
  void invalidate();
  friend class Database;

  QString databaseName_;
  QStringList sql_;
  RowSource rowSource_;
  Parameters params_;
  QStringList columns_;
  RowStore rows_;
  std::vector<int> visible_;
  int cursor_ = 0;
  bool bof_ = true;
  bool active_ = false;
  int64_t rowsAffected_ = 0;
  std::chrono::milliseconds openDuration_{0};
  QString filter_;
  bool filtered_ = false;
  // Rows by the text of one column, built on the first filter on it: a report filters the same
  // query on date after date, and each pass over every row would format every value again.
  int indexedColumn_ = -1;
  QHash<QString, std::vector<int>> rowsByValue_;
  mutable Database* registeredOn_ = nullptr;
};

}  // namespace data
