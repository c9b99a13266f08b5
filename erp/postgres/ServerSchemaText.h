#pragma once

#include <cstddef>

namespace erp::server::schema_text {

// A table script of the embedded database and the server schema its tables belong to.
struct TableScript {
  const char* schema;
  const char* sql;
};

extern const TableScript kTables[];
extern const size_t kTableCount;
extern const char* const kViews;
extern const char* const kIndexes;
extern const char* const kRoutines;

}  // namespace erp::server::schema_text
