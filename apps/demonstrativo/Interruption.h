#pragma once

#include <csignal>

struct sqlite3;
struct pg_cancel;

// Turns the first SIGINT, SIGTERM or SIGHUP into a request the run answers at a point of its
// choosing (between pages), so it can discard what it was writing and say so. A second one goes to
// the handlers that were there before (the output files' cleanup, which stops the program). One at
// a time.
class Interruption {
 public:
  Interruption();
  ~Interruption();  // puts the earlier handlers back
  Interruption(const Interruption&) = delete;
  Interruption& operator=(const Interruption&) = delete;

  static bool requested();
  // The signal also stops the statement running on `connection` (it fails as interrupted), so a
  // long query need not end first. Null: none.
  void alsoStop(sqlite3* connection);
  // The same for a statement running on a database server: the server is sent its cancel request.
  void alsoCancel(pg_cancel* request);
};
