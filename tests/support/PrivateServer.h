#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace test {

// A PostgreSQL server of the test's own: a fresh cluster in a temporary folder, listening only on a
// Unix socket in that folder (no TCP, so no port can clash with another run). Run as root, the
// server runs as the unprivileged user "nobody", as PostgreSQL requires. The server is the test
// process's child and is told to stop when that process ends, however it ends; the destructor stops
// it and removes the folder. The superuser "postgres" needs no password; any other role logs in
// with its password.
class PrivateServer {
 public:
  PrivateServer();
  ~PrivateServer();
  PrivateServer(const PrivateServer&) = delete;
  PrivateServer& operator=(const PrivateServer&) = delete;

  // The superuser's connection URL to a database of the server (postgres when none is named).
  std::string url(const std::string& database = "postgres") const;
  // Creates an empty database (with orafce unless told otherwise) and returns its URL.
  std::string createDatabase(const std::string& name, bool withOrafce = true);
  // Runs SQL on a database as the superuser; throws std::runtime_error with the server's message.
  void run(const std::string& database, const std::string& sql) const;

  const std::filesystem::path& socketFolder() const { return folder_; }

  // The server of the whole test program, started on first use.
  static PrivateServer& shared();

 private:
  void stop();

  std::filesystem::path folder_;
  pid_t postmaster_ = -1;
};

}  // namespace test
