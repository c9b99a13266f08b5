#pragma once

#include <stdexcept>
#include <string>

namespace data {

// A failure reported by the database or the driver; the text is what the database said.
class DatabaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What a session on the host's connection says when the host has closed that connection.
inline DatabaseError hostClosedConnection() {
  return DatabaseError("The host has closed its database connection: hand it over again with DBSync");
}

}  // namespace data
