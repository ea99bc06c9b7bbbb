/*
 * Turns levels, points and texts into parameterised statements on LevelTable and WordsTable, and
 * the rows read back into plain values. Each public call builds its own SqliteDatabase, so no
 * connection outlives it. The two writers catch exceptions and log them. The two readers go
 * through queryOrThrow, which makes an exception of an unusable database, and GetLevelData passes
 * its number columns through parseInt.
 */
#include "Scripts/Sound/SqliteScripts/SqliteManager.h"

#include <sqlite3.h>

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

#include "Scripts/Sound/SqliteScripts/SqliteDatabase.h"
#include "platform/core/log.h"

namespace {

// The integer in a value's text, allowing surrounding blanks and a leading
// plus sign; NULL reads as 0. Anything else is an error of the read.
int parseInt(const DataRow& row, const std::string& column, int id) {
    std::optional<std::string> text = sqliteText(row[column]);
    // A column missing from the result counts as NULL as well, so it also reads as 0.
    if (!text) return 0;
    std::string_view s(*text);
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) s.remove_suffix(1);
    // std::from_chars takes a minus but no plus, so the plus is cut off here and remembered;
    // otherwise "+-5" would pass as -5. The text " +12 " shrinks to "12" and gives 12.
    bool plus = s.starts_with('+');
    if (plus) s.remove_prefix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    const std::string what = "LevelTable." + column + " of level " + std::to_string(id);
    // A whole integer too large for the record is an error too, never a cut-down number.
    if (ec == std::errc::result_out_of_range && end == s.data() + s.size() && !(plus && s.starts_with('-')))
        throw SqliteError(what + " is out of range: " + *text, SQLITE_RANGE);
    // from_chars stops at the first character it cannot use: "3.5" leaves end at the point and is
    // rejected, while a stored real 3.0 arrives as "3" and passes. Empty text is an error, unlike
    // NULL.
    if (s.empty() || (plus && s.starts_with('-')) || ec != std::errc() || end != s.data() + s.size())
        throw SqliteError(what + " is not an integer: \"" + *text + "\"", SQLITE_MISMATCH);
    return value;
}

// Reads fail loudly when the database is unusable: there is no table to read.
DataTable queryOrThrow(SqliteDatabase& db, const std::string& sql, int id) {
    std::optional<DataTable> table = db.ExecuteQuery(sql, {std::int64_t(id)});
    if (!table)
        throw SqliteError(std::string("SQLite: ") + SqliteManager::kDatabaseName +
                              " could not be installed; the query returned no table",
                          SQLITE_CANTOPEN);
    return std::move(*table);
}

}  // namespace

void SqliteManager::SetSqliteString(int id, int cliff, std::string rotationType, int flips, std::string control) {
    try {
        SqliteDatabase db(kDatabaseName);
        // An unusable database does not reach the catch below: ExecuteNonQuery logs its own
        // warning and runs nothing.
        db.ExecuteNonQuery("INSERT INTO LevelTable (ID, cliff, rotationType, flips, control) VALUES (?, ?, ?, ?, ?)",
                           {std::to_string(id), std::to_string(cliff), std::move(rotationType), std::to_string(flips),
                            std::move(control)});
    } catch (const std::exception& e) {
        pal::log::warning("cannot write level " + std::to_string(id) + ": " + e.what());
    }
}

void SqliteManager::SetPoints(int points, int level) {
    try {
        SqliteDatabase db(kDatabaseName);
        // The parameters follow the order of the question marks. A level without a row updates
        // nothing and raises no error.
        db.ExecuteNonQuery("UPDATE LevelTable SET points = ? WHERE ID = ?", {std::to_string(points), std::to_string(level)});
    } catch (const std::exception& e) {
        pal::log::warning("cannot set points of level " + std::to_string(level) + ": " + e.what());
    }
}

dbData SqliteManager::GetLevelData(int ID) {
    SqliteDatabase db(kDatabaseName);
    DataTable table = queryOrThrow(db, "SELECT * FROM LevelTable WHERE ID = ?", ID);
    dbData record;
    // Later rows overwrite earlier ones, yet an unreadable number in an earlier row still throws.
    for (const DataRow& row : table.Rows) {
        // The whole row is read before any of it goes into the record.
        int cliff = parseInt(row, "cliff", ID);
        int flips = parseInt(row, "flips", ID);
        std::string control = sqliteText(row["control"]).value_or("");
        int points = parseInt(row, "points", ID);
        record.Cliff(cliff);
        record.Flips(flips);
        record.Control(std::move(control));
        record.Points(points);
    }
    return record;
}

std::string SqliteManager::GetGroupingString(int ID) {
    SqliteDatabase db(kDatabaseName);
    DataTable table = queryOrThrow(db, "SELECT * FROM WordsTable WHERE ID = ?", ID);
    if (table.Rows.empty()) return "";
    return sqliteText(table.Rows.back()["arrangement"]).value_or("");
}
