#pragma once

#include <sys/types.h>

#include <cstdint>

struct pg_conn;

namespace data::postgres {

// The PGconn the host lends, checked as far as it can be without risking a fault: an aligned
// address the kernel says is readable, whose status, socket, protocol and server process are those
// of a live connection (a block of zeros or another library's handle is refused), with no command
// running on it. Throws DatabaseError.
pg_conn* lentConnection(intptr_t handle);

// The connection's socket as the kernel knows the open file. PQfinish frees the PGconn, so nothing
// of it may be read to find out whether the host has closed it: the socket tells instead (closed,
// or its number now another file's). A reset connection has a new socket and counts as closed.
class ConnectionSocket {
 public:
  explicit ConnectionSocket(pg_conn* conn);
  bool stillOpen() const;

 private:
  int descriptor_;
  dev_t device_ = 0;
  ino_t inode_ = 0;
};

}  // namespace data::postgres
