#pragma once

#include <sqlite3.h>

namespace salestest {

// The returns filter on the entry category of the return (NALVO.CLAUSULA_IN key 4), a column the
// billing view does not carry yet. Until the ERP schema has it, this gives the view the column,
// empty (no return has an entry category), so the statements run. Does nothing once the view has it.
void addEntryCategoryColumn(sqlite3* db);

}  // namespace salestest
