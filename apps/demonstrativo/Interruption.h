#pragma once

#include <csignal>

// Turns the first SIGINT into a request the run answers at a point of its choosing (between pages),
// so it can discard what it was writing and say so. A second SIGINT goes to the handler that was
// there before (the output files' cleanup, which stops the program). One at a time.
class Interruption {
 public:
  Interruption();
  ~Interruption();  // puts the earlier handler back
  Interruption(const Interruption&) = delete;
  Interruption& operator=(const Interruption&) = delete;

  static bool requested();

 private:
  struct sigaction earlier_ {};
};
