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

// One database session. Every statement commits by itself.
class Session {
 public:
  virtual ~Session() = default;
  // Runs one Oracle-dialect statement (a query, DML, or an anonymous BEGIN ... END; block) and
  // returns its rows. Throws DatabaseError.
  virtual ResultSet execute(const QString& sql, const Parameters& params) = 0;
  // Called from another thread while execute() runs: stops the statement, which then fails as
  // interrupted, as soon as the database sees the request. Does nothing when none runs.
  virtual void interrupt() {}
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
