#include "Interruption.h"

namespace {

volatile std::sig_atomic_t interruptRequested = 0;
struct sigaction earlierHandler {};

void requestInterruption(int) {
  interruptRequested = 1;
  // Only the first one waits for the run; the next acts as before.
  sigaction(SIGINT, &earlierHandler, nullptr);
}

}  // namespace

Interruption::Interruption() {
  interruptRequested = 0;
  struct sigaction ours {};
  ours.sa_handler = requestInterruption;
  sigemptyset(&ours.sa_mask);
  sigaction(SIGINT, nullptr, &earlier_);
  earlierHandler = earlier_;
  sigaction(SIGINT, &ours, nullptr);
}

Interruption::~Interruption() { sigaction(SIGINT, &earlier_, nullptr); }

bool Interruption::requested() { return interruptRequested != 0; }
