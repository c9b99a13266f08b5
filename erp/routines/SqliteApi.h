#pragma once

// Every routine source reaches SQLite through the extension API table when built as erp.so, and
// directly when built into a program (SQLITE_CORE); this header hides the difference.
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT3
