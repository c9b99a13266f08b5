/*
 * Runs a statement or a row source and serves its rows from memory. open() stores the whole
 * result, then applyFilter() fills visible_ with the indexes of the rows to show; the cursor moves
 * over visible_, and field() maps it back to a stored row. An open query is registered with its
 * Database until close() or destruction. Statement, parameters and filter survive close(), so a
 * query can be reopened with new values.
 */
#include "data/Query.h"

#include "data/Database.h"
#include "data/DatabaseError.h"

#include <QRegularExpression>

#include <numeric>

namespace data {

namespace {

// Gives one key for all spellings of a name: " :Empresa" and "EMPRESA" both become "EMPRESA".
QString parameterName(const QString& name) {
  QString upper = name.trimmed().toUpper();
  if (upper.startsWith(QLatin1Char(':'))) upper.remove(0, 1);
  return upper;
}

}  // namespace

Query::Query(QString databaseName) : databaseName_(std::move(databaseName)) {}

Query::~Query() {
  // The Database knows this object by its address, so the entry must go before the object does.
  if (registeredOn_) registeredOn_->removeQuery(this);
}

Database& Query::database() const {
  // Looked up by name on each call, so the alias need not exist when the query is constructed.
  Database* database = Database::find(databaseName_);
  if (!database) throw DatabaseError(("Unknown database alias: " + databaseName_).toStdString());
  return *database;
}

void Query::setSql(const QStringList& lines) {
  // The fetched rows belong to the old statement. Editing through sql() does not close the query.
  close();
  sql_ = lines;
}

void Query::setValue(const QString& name, const Variant& value) {
  const QString key = parameterName(name);
  // Oracle has no empty string: an empty text is a NULL.
  const Variant stored = value.isText() && value.toString().isEmpty() ? Variant::null() : value;
  // Binding a name again replaces its value in place, so names stay unique and keep their order.
  for (auto& [existing, current] : params_) {
    if (existing == key) {
      current = stored;
      return;
    }
  }
  params_.emplace_back(key, stored);
}

void Query::setFloat(const QString& name, double value) { setValue(name, Variant::real(value)); }
void Query::setInteger(const QString& name, int64_t value) { setValue(name, Variant::int64(value)); }
void Query::setDateTime(const QString& name, double days) { setValue(name, Variant::date(days)); }
void Query::setString(const QString& name, const QString& value) { setValue(name, Variant::text(value)); }
void Query::setNull(const QString& name) { setValue(name, Variant::null()); }

Variant Query::paramValue(const QString& name) const {
  const QString key = parameterName(name);
  for (const auto& [existing, value] : params_) {
    if (existing == key) return value;
  }
  // An unbound name looks the same as one bound to NULL.
  return Variant::null();
}

void Query::clearParams() { params_.clear(); }

// A row source runs its statements on the session itself, so it takes the connection for its whole
// run under the same one-thread rule as a statement.
ResultSet Query::computedRows(Database& db) {
  const Database::Use use(db);
  return rowSource_(db.session(), params_);
}

void Query::open() {
  // Closing first means that a failing statement leaves the query closed and empty, not showing
  // old rows.
  close();
  Database& db = database();
  const auto started = std::chrono::steady_clock::now();
  ResultSet result = rowSource_ ? computedRows(db) : db.execute(text(), params_);
  openDuration_ =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
  columns_ = std::move(result.columns);
  rows_ = std::move(result.rows);
  rowsAffected_ = result.rowsAffected;
  // Must be set before applyFilter(), which reports an unknown filter column only on an active
  // query.
  active_ = true;
  registeredOn_ = &db;
  db.addQuery(this);
  applyFilter();
}

void Query::execSql() {
  close();
  rowsAffected_ = database().execute(text(), params_).rowsAffected;
}

void Query::close() {
  if (registeredOn_) {
    registeredOn_->removeQuery(this);
    registeredOn_ = nullptr;
  }
  active_ = false;
  invalidate();
}

// Drops all that derives from the fetched rows, including the filter index, whose row numbers
// would be wrong for another result.
void Query::invalidate() {
  columns_.clear();
  rows_.clear();
  visible_.clear();
  indexedColumn_ = -1;
  rowsByValue_.clear();
  cursor_ = 0;
  bof_ = true;
}

void Query::applyFilter() {
  visible_.clear();
  int column = -1;
  QString wanted;
  if (filtered_ && !filter_.trimmed().isEmpty()) {
    // Accepts one column, "=" and one quoted value, with inner quotes doubled: NOME = 'D''OESTE'
    // looks for D'OESTE.
    static const QRegularExpression pattern(QStringLiteral("^\\s*(\\w+)\\s*=\\s*'((?:[^']|'')*)'\\s*$"));
    const auto match = pattern.match(filter_);
    if (!match.hasMatch()) throw DatabaseError(("Invalid record filter: " + filter_).toStdString());
    column = fieldIndex(match.captured(1));
    if (column < 0 && active_) throw DatabaseError(("Field not found: " + match.captured(1)).toStdString());
    wanted = match.captured(2).replace(QStringLiteral("''"), QStringLiteral("'"));
  }
  if (column < 0) {
    visible_.resize(rows_.size());
    std::iota(visible_.begin(), visible_.end(), 0);
  } else {
    // The index is rebuilt only when the filter moves to another column; a new value on the same
    // column costs one hash lookup.
    if (indexedColumn_ != column) {
      rowsByValue_.clear();
      for (int i = 0; i < static_cast<int>(rows_.size()); ++i)
        rowsByValue_[rows_.cell(static_cast<size_t>(i), column).toString()].push_back(i);
      indexedColumn_ = column;
    }
    // A text that occurs in no row yields an empty list. The match is exact, case included.
    visible_ = rowsByValue_.value(wanted);
  }
  cursor_ = 0;
  bof_ = true;
}

void Query::setFilter(const QString& filter) {
  filter_ = filter;
  if (active_) applyFilter();
}

void Query::setFiltered(bool on) {
  filtered_ = on;
  if (active_) applyFilter();
}

void Query::first() {
  cursor_ = 0;
  bof_ = true;
}

void Query::last() {
  cursor_ = visible_.empty() ? 0 : recordCount() - 1;
  bof_ = visible_.empty();
}

void Query::next() {
  // The cursor may stop one past the last visible row, which is what eof() tests.
  if (cursor_ < recordCount()) ++cursor_;
  bof_ = false;
}

void Query::prior() {
  if (cursor_ > 0) {
    --cursor_;
  } else {
    // On the first row the cursor stays put and only bof_ changes, so a backward loop has to test
    // bof().
    bof_ = true;
  }
}

void Query::moveTo(int recNo) {
  // The upper bound is the eof position, not the last row: with 3 visible rows, moveTo(9) gives 3.
  cursor_ = std::clamp(recNo, 0, recordCount());
  bof_ = false;
}

bool Query::eof() const { return cursor_ >= recordCount(); }

int Query::fieldIndex(const QString& name) const {
  for (int i = 0; i < columns_.size(); ++i) {
    if (columns_[i].compare(name, Qt::CaseInsensitive) == 0) return i;
  }
  return -1;
}

size_t Query::currentRow() const {
  if (!active_) throw DatabaseError("Query is not open");
  if (eof()) throw DatabaseError("No current record");
  // With visible_ holding 2 and 5, cursor 1 means stored row 5.
  return static_cast<size_t>(visible_[static_cast<size_t>(cursor_)]);
}

Variant Query::field(const QString& name) const {
  const int index = fieldIndex(name);
  // Checked before the current row, so a missing field is named even when there is no record.
  if (index < 0) throw DatabaseError(("Field not found: " + name).toStdString());
  return field(index);
}

Variant Query::field(int index) const { return rows_.cell(currentRow(), index); }

}  // namespace data
