#pragma once

// The schema scripts, compiled in at build time.
namespace erp::schema_text {

extern const char* const kTables;
extern const char* const kViews;
extern const char* const kIndexes;

}  // namespace erp::schema_text
