#pragma once

#include <QString>

#include <cstdint>
#include <memory>

// The ERP's own database session, as the host keeps it: opened and started as at the user's
// log-in (national-language set-up, the user's company), its hand-over rows written before each
// DBSync, and lent to the module as a handle of its kind.
class HostSession {
 public:
  virtual ~HostSession() = default;
  virtual void writeSessionParameter(const char* name, const QString& value, int order) = 0;
  virtual intptr_t handle() const = 0;
  virtual int32_t kind() const = 0;  // DBSync's third value
};

// An embedded database FILE (with the ERP extension), or a PostgreSQL URL or service. Throws
// std::runtime_error with the database's message.
std::unique_ptr<HostSession> openHostSession(const QString& database, int company);
