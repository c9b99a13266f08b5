#pragma once

#include "data/RowStore.h"
#include "data/Variant.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace data {

struct ResultSet {
  QStringList columns;  // as the database reports them
  RowStore rows;
  int64_t rowsAffected = 0;
};

// The value of the NAME=VALUE line called `name` (without case) among a connection's parameters,
// trimmed; empty when there is none.
inline QString connectionParameter(const QStringList& lines, const QString& name) {
  for (const QString& line : lines) {
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq > 0 && line.left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0)
      return line.mid(eq + 1).trimmed();
  }
  return {};
}

// Bind values by parameter name, without the leading ':'; names are matched without case.
using Parameters = std::vector<std::pair<QString, Variant>>;

// One database session. Every statement commits by itself, unless a snapshot is open.
class Session {
 public:
  virtual ~Session() = default;
  // Runs one Oracle-dialect statement (a query, DML, or an anonymous BEGIN ... END; block) and
  // returns its rows. Throws DatabaseError.
  virtual ResultSet execute(const QString& sql, const Parameters& params) = 0;
  // Called from another thread while execute() runs: stops the statement, which then fails as
  // interrupted, as soon as the database sees the request. Does nothing when none runs.
  virtual void interrupt() {}

  // Opens a snapshot: the statements that follow read one consistent state of the database, and may
  // still write the session's own rows (the IN-clause lists). It is a transaction of its own; when
  // the host has a transaction open on its connection, a savepoint inside it instead, and the host's
  // transaction decides what is seen and stays open. Snapshots do not nest. Throws DatabaseError.
  virtual void beginSnapshot() = 0;
  // Closes the snapshot, keeping what its statements wrote (committed, or released into the host's
  // transaction), or undoing it when `keep` is false. Throws DatabaseError when the commit fails; the
  // snapshot is closed either way.
  virtual void endSnapshot(bool keep) = 0;
};

class Driver {
 public:
  virtual ~Driver() = default;
  // A session of the module's own, from the connection's NAME=VALUE parameter lines.
  virtual std::unique_ptr<Session> open(const QStringList& parameters) = 0;
  // Wraps the host's open session handle. The handle stays the host's: the session never closes it.
  virtual std::unique_ptr<Session> attach(intptr_t handle) = 0;
};

}  // namespace data
