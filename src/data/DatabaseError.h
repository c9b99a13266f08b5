#pragma once

#include <stdexcept>
#include <string>

namespace data {

// A failure reported by the database or the driver; the text is what the database said.
class DatabaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace data
