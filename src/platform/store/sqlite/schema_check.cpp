/*
 * Judges an open database in three steps: SQLite's page check, a count of schema objects, then a
 * comparison of the stored table definition. The first step that fails ends the run with a code
 * and a reason.
 */
#include "platform/store/sqlite/schema_check.h"

#include <cctype>

#include "platform/store/sqlite/sqlite_support.h"

namespace pal::store {
namespace {

// The definition with case, blanks and identifier quotes taken out: the same
// table written another way compares equal, any other table does not.
std::string normalised(std::string_view sql) {
    std::string out;
    for (const char c : sql) {
        if (std::isspace(static_cast<unsigned char>(c)) || c == '"' || c == '`' || c == '[' || c == ']') continue;
        out += char(std::tolower(static_cast<unsigned char>(c)));
    }
    const std::string_view ifNotExists = "ifnotexists";
    // SQLite stores the definition without IF NOT EXISTS while kCreateTable has it, so the words
    // are dropped only right behind "createtable", at index 11.
    if (const auto at = out.find(ifNotExists); at == std::string_view("createtable").size())
        out.erase(at, ifNotExists.size());
    return out;
}

}  // namespace

int checkFile(sqlite3* db, bool& hasTable, std::string& why) {
    std::string verdict;
    int rc = queryText(db, "PRAGMA quick_check", verdict);
    if (rc != SQLITE_OK) {
        why = describe(db, rc);
        return rc;
    }
    // Damage is reported as text in a query that itself succeeds, so the verdict needs its own
    // test; queryText keeps just the first row.
    if (verdict != "ok") {
        why = "integrity check failed: " + verdict;
        return SQLITE_CORRUPT;
    }
    sqlite3_int64 prefs = 0, objects = 0;
    rc = queryInt(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", prefs);
    if (rc == SQLITE_OK) rc = queryInt(db, "SELECT count(*) FROM sqlite_master", objects);
    if (rc != SQLITE_OK) {
        why = describe(db, rc);
        return rc;
    }
    if (prefs == 0 && objects > 0) {
        why = "not a key-value store (it has tables, none of them 'prefs')";
        return SQLITE_ERROR;
    }
    // Earlier returns leave the caller's value untouched. A file without any objects gets here
    // with false and is accepted.
    hasTable = prefs > 0;
    if (!hasTable) return SQLITE_OK;
    std::string sql;
    rc = queryText(db, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", sql);
    if (rc != SQLITE_OK) {
        why = describe(db, rc);
        return rc;
    }
    if (normalised(sql) != normalised(kCreateTable)) {
        why = "another schema: its prefs table is '" + shortKey(sql) + "'";
        return SQLITE_ERROR;
    }
    return SQLITE_OK;
}

}  // namespace pal::store
