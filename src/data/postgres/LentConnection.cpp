/*
 * Checks a connection handle from the host before use, and later tells whether its socket is still
 * the same open file. The second check works from saved numbers alone, so it needs no access to
 * the PGconn.
 */
#include "data/postgres/LentConnection.h"

#include "data/DatabaseError.h"
#include "data/HandleAddress.h"

#include <libpq-fe.h>

#include <sys/socket.h>
#include <sys/stat.h>

namespace data::postgres {

namespace {

// libpq's PGconn is larger than this; the fields its accessors read lie within it.
constexpr size_t kConnectionBytes = 1024;
constexpr int kOldestServer = 90000;  // 9.0

// A peer address exists only while the socket is connected, so a merely created or listening
// socket fails here.
bool isConnectedStreamSocket(int descriptor) {
  struct stat file {};
  if (descriptor < 0 || fstat(descriptor, &file) != 0 || !S_ISSOCK(file.st_mode)) return false;
  int type = 0;
  socklen_t length = sizeof type;
  sockaddr_storage peer{};
  socklen_t peerLength = sizeof peer;
  return getsockopt(descriptor, SOL_SOCKET, SO_TYPE, &type, &length) == 0 && type == SOCK_STREAM &&
         getpeername(descriptor, reinterpret_cast<sockaddr*>(&peer), &peerLength) == 0;
}

}  // namespace

pg_conn* lentConnection(intptr_t handle) {
  // Must come first: the libpq accessors below read memory at this address.
  requireReadableHandle(handle, kConnectionBytes);
  auto* conn = reinterpret_cast<PGconn*>(handle);
  if (PQstatus(conn) != CONNECTION_OK || !isConnectedStreamSocket(PQsocket(conn)) ||
      PQprotocolVersion(conn) != 3 || PQbackendPID(conn) <= 0 || PQserverVersion(conn) < kOldestServer) {
    throw DatabaseError("DBSync: the handle is not an open PostgreSQL connection");
  }
  // An open transaction passes, even a failed one; only a running command or an unknown state is
  // refused.
  const PGTransactionStatusType state = PQtransactionStatus(conn);
  if (state == PQTRANS_ACTIVE || state == PQTRANS_UNKNOWN)
    throw DatabaseError("DBSync: a command is still running on the connection");
  return conn;
}

ConnectionSocket::ConnectionSocket(pg_conn* conn) : descriptor_(PQsocket(conn)) {
  struct stat file {};
  if (descriptor_ >= 0 && fstat(descriptor_, &file) == 0) {
    device_ = file.st_dev;
    inode_ = file.st_ino;
  }
}

// The descriptor number alone proves nothing, as the kernel reuses it after a close; device and
// inode must match too.
bool ConnectionSocket::stillOpen() const {
  struct stat file {};
  return descriptor_ >= 0 && fstat(descriptor_, &file) == 0 && file.st_dev == device_ &&
         file.st_ino == inode_ && S_ISSOCK(file.st_mode);
}

}  // namespace data::postgres
