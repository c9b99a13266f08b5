#include "Interruption.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <array>
#include <cstddef>

namespace {

// Ctrl+C, kill's default and a closed terminal: each asks the run to stop.
constexpr std::array<int, 3> kSignals = {SIGINT, SIGTERM, SIGHUP};

volatile std::sig_atomic_t interruptRequested = 0;
std::array<struct sigaction, kSignals.size()> earlierHandlers{};
sqlite3* volatile stoppedConnection = nullptr;
PGcancel* volatile cancelRequest = nullptr;

void restoreEarlierHandlers() {
  for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &earlierHandlers[i], nullptr);
}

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
  restoreEarlierHandlers();
}

}  // namespace

Interruption::Interruption() {
  interruptRequested = 0;
  struct sigaction ours {};
  ours.sa_handler = requestInterruption;
  ours.sa_flags = SA_RESTART;
  sigemptyset(&ours.sa_mask);
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    sigaddset(&ours.sa_mask, kSignals[i]);  // one handler run at a time, whichever came
    sigaction(kSignals[i], nullptr, &earlierHandlers[i]);
  }
  for (int signal : kSignals) sigaction(signal, &ours, nullptr);
}

Interruption::~Interruption() {
  restoreEarlierHandlers();
  stoppedConnection = nullptr;
  cancelRequest = nullptr;
}

void Interruption::alsoStop(sqlite3* connection) { stoppedConnection = connection; }

void Interruption::alsoCancel(pg_cancel* request) { cancelRequest = request; }

bool Interruption::requested() { return interruptRequested != 0; }
