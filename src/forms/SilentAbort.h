#pragma once

#include <exception>

namespace forms {

// Stops a command without any message: the user has already been told (or nothing needs saying).
class SilentAbort : public std::exception {
 public:
  const char* what() const noexcept override { return "silent abort"; }
};

}  // namespace forms
