#pragma once
// The SQLite access layer under SqliteManager: a database file installed from
// the packaged assets into the data folder, statements run to completion, and
// queries read into a table of named columns.
//
// Every call opens its own connection and closes it again before returning,
// also when it fails. Values never go into the statement text: they are bound
// as parameters of a prepared statement.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

// A column value as SQLite stored it: NULL, an integer (all 64 bits), a
// real, a text or a blob. The same type carries bound parameters.
using SqliteBlob = std::vector<std::uint8_t>;
using SqliteValue = std::variant<std::monostate, std::int64_t, double, std::string, SqliteBlob>;

inline bool isNull(const SqliteValue& v) { return std::holds_alternative<std::monostate>(v); }

// Any failure of SQLite (open, prepare, bind, step, finalise), or of reading
// what it returned. what() carries SQLite's own message.
class SqliteError : public std::runtime_error {
public:
    SqliteError(const std::string& what, int code) : std::runtime_error(what), code_(code) {}
    // SQLite's result code (SQLITE_ERROR, SQLITE_CONSTRAINT, SQLITE_NOTADB, ...).
    int code() const { return code_; }

private:
    int code_;
};

// One result row: column name to value. A column the query did not return
// reads as NULL.
class DataRow {
public:
    const SqliteValue& operator[](const std::string& column) const;
    bool has(const std::string& column) const { return values_.contains(column); }
    void set(const std::string& column, SqliteValue v) { values_[column] = std::move(v); }
    size_t size() const { return values_.size(); }

private:
    std::map<std::string, SqliteValue> values_;
};

// A query's result: the column names in order and the rows in the order SQLite
// returned them.
struct DataTable {
    std::vector<std::string> Columns;
    std::vector<DataRow> Rows;
};

class SqliteDatabase {
public:
    // Installs `fileName` (a bare file name) into the data folder: an installed
    // copy is kept unless the packaged one is newer; a packaged URL is fetched
    // with the web request once and never replaced. A missing package or a
    // failed fetch leaves the object unusable (logged as a warning).
    explicit SqliteDatabase(const std::string& fileName);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // False when the installation failed: statements are then not run.
    bool CanExQuery() const { return canExQuery_; }
    const std::filesystem::path& path() const { return path_; }

    // Runs one statement that returns no rows; anything but SQLITE_DONE throws.
    // On an unusable database nothing runs (a warning is logged).
    void ExecuteNonQuery(const std::string& sql, const std::vector<SqliteValue>& params = {});

    // Runs one query; nullopt (and a warning) on an unusable database.
    std::optional<DataTable> ExecuteQuery(const std::string& sql, const std::vector<SqliteValue>& params = {});

    // The connection the two calls above open and close by themselves. Opening
    // while a connection is open throws; Close does nothing when none is open.
    void Open();
    void Close();
    bool IsOpen() const { return db_ != nullptr; }

private:
    void install(const std::string& fileName);

    std::filesystem::path path_;
    bool canExQuery_ = true;
    sqlite3* db_ = nullptr;
};

// The text of a value, as the readers see it: a decimal integer, a real in its
// shortest form ("3" for 3.0), the text itself, a blob's bytes; nullopt for NULL.
std::optional<std::string> sqliteText(const SqliteValue& v);
