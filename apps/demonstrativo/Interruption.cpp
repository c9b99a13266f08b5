#include "Interruption.h"

#include <libpq-fe.h>
#include <sqlite3.h>

namespace {

volatile std::sig_atomic_t interruptRequested = 0;
struct sigaction earlierHandler {};
sqlite3* volatile stoppedConnection = nullptr;
PGcancel* volatile cancelRequest = nullptr;

void requestInterruption(int) {
  interruptRequested = 1;
  // Only sets a flag the running statement checks, as the sqlite3 shell does on Ctrl+C.
  if (sqlite3* connection = stoppedConnection) sqlite3_interrupt(connection);
  // libpq's cancel request is made for signal handlers: the server stops the statement, which fails.
  if (PGcancel* request = cancelRequest) {
    char error[256];
    PQcancel(request, error, sizeof error);
  }
  // Only the first one waits for the run; the next acts as before.
  sigaction(SIGINT, &earlierHandler, nullptr);
}

}  // namespace

Interruption::Interruption() {
  interruptRequested = 0;
  struct sigaction ours {};
  ours.sa_handler = requestInterruption;
  ours.sa_flags = SA_RESTART;
  sigemptyset(&ours.sa_mask);
  sigaction(SIGINT, nullptr, &earlier_);
  earlierHandler = earlier_;
  sigaction(SIGINT, &ours, nullptr);
}

Interruption::~Interruption() {
  sigaction(SIGINT, &earlier_, nullptr);
  stoppedConnection = nullptr;
  cancelRequest = nullptr;
}

void Interruption::alsoStop(sqlite3* connection) { stoppedConnection = connection; }

void Interruption::alsoCancel(pg_cancel* request) { cancelRequest = request; }

bool Interruption::requested() { return interruptRequested != 0; }
