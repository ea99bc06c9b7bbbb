#include "Scripts/Sound/SqliteScripts/SqliteDatabase.h"

#include <sqlite3.h>

#include <array>
#include <charconv>
#include <memory>
#include <system_error>
#include <thread>

#include "platform/app/application.h"
#include "platform/app/files.h"
#include "platform/app/web_request.h"
#include "platform/core/log.h"

namespace fs = std::filesystem;

namespace {

struct StatementDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Closes the connection a call opened, on every way out of the call.
class ConnectionGuard {
public:
    explicit ConnectionGuard(SqliteDatabase& db) : db_(db) { db_.Open(); }
    ~ConnectionGuard() { db_.Close(); }
    ConnectionGuard(const ConnectionGuard&) = delete;
    ConnectionGuard& operator=(const ConnectionGuard&) = delete;

private:
    SqliteDatabase& db_;
};

[[noreturn]] void fail(sqlite3* db, int rc, const std::string& doing, const fs::path& path) {
    // The connection's message is the precise one ("UNIQUE constraint failed:
    // LevelTable.ID"); without a connection only the code's text is left.
    const char* msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    int code = db ? sqlite3_extended_errcode(db) : rc;
    throw SqliteError("SQLite: cannot " + doing + " on " + path.filename().string() + ": " + msg, code);
}

// sqlite3_prepare_v2 stops after the first statement; a rest that is more
// than blanks and comments is a second statement that would be dropped
// without a word.
bool restIsEmpty(sqlite3* db, const char* tail) {
    sqlite3_stmt* next = nullptr;
    int rc = sqlite3_prepare_v2(db, tail, -1, &next, nullptr);
    const bool empty = rc == SQLITE_OK && next == nullptr;
    sqlite3_finalize(next);
    return empty;
}

Statement prepare(sqlite3* db, const std::string& sql, const std::vector<SqliteValue>& params, const fs::path& path) {
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.c_str(), int(sql.size()) + 1, &raw, &tail);
    Statement stmt(raw);
    if (rc != SQLITE_OK) fail(db, rc, "prepare statement", path);
    if (!stmt) throw SqliteError("SQLite: empty statement on " + path.filename().string(), SQLITE_MISUSE);
    if (tail && *tail && !restIsEmpty(db, tail))
        throw SqliteError("SQLite: more than one statement in one call on " + path.filename().string(), SQLITE_MISUSE);

    const int expected = sqlite3_bind_parameter_count(stmt.get());
    if (expected != int(params.size()))
        throw SqliteError("SQLite: statement takes " + std::to_string(expected) + " parameters, " +
                              std::to_string(params.size()) + " given, on " + path.filename().string(),
                          SQLITE_RANGE);
    for (int i = 0; i < expected; ++i) {
        const int index = i + 1;
        const SqliteValue& v = params[size_t(i)];
        if (std::holds_alternative<std::monostate>(v)) {
            rc = sqlite3_bind_null(stmt.get(), index);
        } else if (auto* n = std::get_if<std::int64_t>(&v)) {
            rc = sqlite3_bind_int64(stmt.get(), index, *n);
        } else if (auto* d = std::get_if<double>(&v)) {
            rc = sqlite3_bind_double(stmt.get(), index, *d);
        } else if (auto* s = std::get_if<std::string>(&v)) {
            rc = sqlite3_bind_text64(stmt.get(), index, s->data(), s->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        } else {
            const auto& b = std::get<SqliteBlob>(v);
            // A null pointer would bind NULL, so an empty blob goes in as a zero blob.
            rc = b.empty() ? sqlite3_bind_zeroblob(stmt.get(), index, 0)
                           : sqlite3_bind_blob64(stmt.get(), index, b.data(), b.size(), SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK) fail(db, rc, "bind parameter " + std::to_string(index), path);
    }
    return stmt;
}

SqliteValue readColumn(sqlite3_stmt* stmt, int i) {
    switch (sqlite3_column_type(stmt, i)) {
        case SQLITE_INTEGER: return std::int64_t(sqlite3_column_int64(stmt, i));
        case SQLITE_FLOAT: return sqlite3_column_double(stmt, i);
        case SQLITE_TEXT: {
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
            return std::string(p ? p : "", size_t(sqlite3_column_bytes(stmt, i)));
        }
        case SQLITE_BLOB: {
            const auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt, i));
            return p ? SqliteBlob(p, p + sqlite3_column_bytes(stmt, i)) : SqliteBlob{};
        }
        default: return std::monostate{};
    }
}

void finalize(sqlite3* db, Statement& stmt, const fs::path& path) {
    int rc = sqlite3_finalize(stmt.release());
    if (rc != SQLITE_OK) fail(db, rc, "finalise statement", path);
}

}  // namespace

const SqliteValue& DataRow::operator[](const std::string& column) const {
    static const SqliteValue kNull;
    auto it = values_.find(column);
    return it == values_.end() ? kNull : it->second;
}

std::optional<std::string> sqliteText(const SqliteValue& v) {
    if (std::holds_alternative<std::monostate>(v)) return std::nullopt;
    if (auto* n = std::get_if<std::int64_t>(&v)) return std::to_string(*n);
    if (auto* d = std::get_if<double>(&v)) {
        std::array<char, 64> buf{};
        auto res = std::to_chars(buf.data(), buf.data() + buf.size(), *d);
        return std::string(buf.data(), res.ptr);
    }
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    const auto& b = std::get<SqliteBlob>(v);
    return std::string(b.begin(), b.end());
}

SqliteDatabase::SqliteDatabase(const std::string& fileName) { install(fileName); }

SqliteDatabase::~SqliteDatabase() { Close(); }

void SqliteDatabase::install(const std::string& fileName) {
    path_ = pal::app::dataPath() / fileName;
    const std::string packaged = pal::app::joinAsset(pal::app::assetsPath(), fileName);
    const bool packagedIsUrl = packaged.find("://") != std::string::npos;

    std::error_code ec;
    if (fs::exists(path_, ec)) {
        // Inside a package the file's time cannot be read: the copy made on
        // the first run stays for good.
        if (packagedIsUrl) return;
        auto packagedTime = fs::last_write_time(packaged, ec);
        // A packaged file that is gone has no time either; keep what we have.
        if (ec) return;
        auto installedTime = fs::last_write_time(path_, ec);
        if (!ec && packagedTime <= installedTime) return;
    }

    if (packagedIsUrl) {
        pal::WebRequest request = pal::WebRequest::get(packaged);
        while (!request.isDone()) std::this_thread::yield();
        if (!request.error().empty()) {
            pal::log::warning("level database " + fileName + " is unusable: cannot fetch " + packaged + ": " +
                              request.error());
            canExQuery_ = false;
            return;
        }
        if (!pal::files::writeAtomically(path_, request.data())) {
            pal::log::warning("level database " + fileName + " is unusable: cannot write " + path_.string());
            canExQuery_ = false;
        }
        return;
    }

    if (!fs::exists(packaged, ec)) {
        pal::log::warning("level database " + fileName + " is unusable: no packaged file at " + packaged);
        canExQuery_ = false;
        return;
    }
    // The copy goes to a temporary file beside the destination and is renamed
    // over it: a crash leaves the old copy or the new one, never half of one.
    if (!pal::files::copyAtomically(packaged, path_)) {
        // An older installed copy is still better than none.
        if (!fs::exists(path_, ec)) {
            pal::log::warning("level database " + fileName + " is unusable: cannot install " + path_.string());
            canExQuery_ = false;
        }
    }
}

void SqliteDatabase::Open() {
    if (db_) throw SqliteError("SQLite: " + path_.filename().string() + " is already open on this object", SQLITE_MISUSE);
    sqlite3* db = nullptr;
    // No CREATE flag: the installation put the file there, and an empty new
    // database in its place would only hide that something went wrong.
    int rc = sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        int code = db ? sqlite3_extended_errcode(db) : rc;
        sqlite3_close(db);
        throw SqliteError("SQLite: cannot open " + path_.string() + ": " + msg, code);
    }
    sqlite3_extended_result_codes(db, 1);
    db_ = db;
}

void SqliteDatabase::Close() {
    if (!db_) return;
    // Every statement is finalised before we get here; the v2 close also
    // releases the handle if one was not.
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SqliteDatabase::ExecuteNonQuery(const std::string& sql, const std::vector<SqliteValue>& params) {
    if (!canExQuery_) {
        pal::log::warning("SQLite: statement not run, " + path_.filename().string() + " is unusable");
        return;
    }
    ConnectionGuard connection(*this);
    Statement stmt = prepare(db_, sql, params, path_);
    int rc = sqlite3_step(stmt.get());
    if (rc == SQLITE_ROW)
        throw SqliteError("SQLite: statement on " + path_.filename().string() + " returned rows instead of running to completion",
                          SQLITE_ROW);
    if (rc != SQLITE_DONE) fail(db_, rc, "run statement", path_);
    finalize(db_, stmt, path_);
}

std::optional<DataTable> SqliteDatabase::ExecuteQuery(const std::string& sql, const std::vector<SqliteValue>& params) {
    if (!canExQuery_) {
        pal::log::warning("SQLite: query not run, " + path_.filename().string() + " is unusable");
        return std::nullopt;
    }
    ConnectionGuard connection(*this);
    Statement stmt = prepare(db_, sql, params, path_);
    DataTable table;
    const int columns = sqlite3_column_count(stmt.get());
    for (int i = 0; i < columns; ++i) {
        const char* name = sqlite3_column_name(stmt.get(), i);
        table.Columns.emplace_back(name ? name : "");
    }
    for (;;) {
        int rc = sqlite3_step(stmt.get());
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) fail(db_, rc, "run query", path_);
        DataRow row;
        for (int i = 0; i < columns; ++i) row.set(table.Columns[size_t(i)], readColumn(stmt.get(), i));
        table.Rows.push_back(std::move(row));
    }
    finalize(db_, stmt, path_);
    return table;
}
