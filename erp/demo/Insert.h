/*
 * Declares a move-free, copy-free owner of a prepared statement whose variadic row() sends each
 * argument to the bind overload for its type and then steps once.
 */
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace erp::demo {

// One prepared INSERT, run once per row with its values bound in order. Empty optionals and
// nullptr become NULL.
class Insert {
 public:
  Insert(sqlite3* db, const char* sql);
  ~Insert();
  // A copy would finalize the same statement twice.
  Insert(const Insert&) = delete;
  Insert& operator=(const Insert&) = delete;

  template <typename... Values>
  void row(const Values&... values) {
    // SQLite parameters count from 1, and the comma fold runs left to right: row(7, "x") binds 7
    // to the first and "x" to the second.
    int index = 1;
    (bind(index++, values), ...);
    step();
  }

 private:
  void bind(int index, long long value);
  // Without this overload an int would be ambiguous between long long and double.
  void bind(int index, int value) { bind(index, static_cast<long long>(value)); }
  void bind(int index, double value);
  void bind(int index, const char* value);
  void bind(int index, const std::string& value) { bind(index, value.c_str()); }
  void bind(int index, std::nullptr_t);
  void bind(int index, const std::vector<std::uint8_t>& blob);
  template <typename T>
  void bind(int index, const std::optional<T>& value) {
    if (value)
      bind(index, *value);
    else
      bind(index, nullptr);
  }
  void step();

  // Kept for error messages only; the connection is not closed here.
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace erp::demo
