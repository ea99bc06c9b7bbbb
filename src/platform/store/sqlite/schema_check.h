#pragma once
// Whether an SQLite file is a store: every page readable, and either no
// tables at all (a new or empty file) or the prefs table exactly as the store
// makes it. A table that only looks like it (a CHECK, another type or
// collation, a missing NOT NULL, an extra column) would refuse writes, skip
// values or merge keys, so its definition is compared, not just tried.
#include <sqlite3.h>

#include <string>

namespace pal::store {

inline constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";

// SQLITE_OK when the file is a store; `hasTable` then says whether the prefs
// table exists yet. Else an error code and `why`.
int checkFile(sqlite3* db, bool& hasTable, std::string& why);

}  // namespace pal::store
