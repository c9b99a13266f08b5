#pragma once

#include <exception>

namespace report {

class Report;

// Watches a report's generation: told after every finished page of each pass, it can stop it.
class Progress {
 public:
  virtual ~Progress() = default;
  // The report tells the pass, the page just finished and, in a second pass, the page count.
  // Returning false stops the generation: generate() throws Cancelled.
  virtual bool pageDone(const Report& report) = 0;
};

// Thrown out of generate() when its Progress asked to stop: a request, not a failure.
class Cancelled : public std::exception {
 public:
  const char* what() const noexcept override { return "report generation cancelled"; }
};

}  // namespace report
