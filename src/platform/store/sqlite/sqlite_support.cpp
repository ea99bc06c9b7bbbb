/*
 * Small helpers around SQLite connections and the files behind them. One group prepares a
 * connection, runs one-value queries and turns result codes into text or a retry decision; the
 * other builds names and URIs, renames a database together with its -wal and -shm companions, and
 * flushes a path to disk.
 */
#include "platform/store/sqlite/sqlite_support.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <system_error>

namespace pal::store {
namespace fs = std::filesystem;

namespace {
// Long enough to wait out another connection's commit or a WAL recovery on a
// file this small; short enough that a stuck lock costs a hitch, not a freeze.
constexpr int kBusyTimeoutMs = 100;

std::string utcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}
}  // namespace

// harden turns on extended codes, which keep the primary code in the low byte: 517
// (SQLITE_BUSY_SNAPSHOT) & 0xff is 5, SQLITE_BUSY.
bool isTransient(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_NOMEM ||
           primary == SQLITE_INTERRUPT;
}

std::string describe(sqlite3* db, int rc) {
    std::string text = sqlite3_errstr(rc);
    // The connection's message belongs to its latest call, so it is added only while that call's
    // code is still the one described.
    if (db && sqlite3_errcode(db) == rc) {
        const char* msg = sqlite3_errmsg(db);
        if (msg && text != msg) text += std::string(" (") + msg + ")";
    }
    return text;
}

std::string shortKey(std::string_view key) {
    return key.size() <= 64 ? std::string(key) : std::string(key.substr(0, 64)) + "...";
}

int queryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            // Copied before the finalize below, which ends the life of the column's memory. NULL
            // and no row both give an empty string; an error leaves `out` alone.
            out = text ? text : "";
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            out.clear();
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(st);
    return rc;
}

int queryInt(sqlite3* db, const char* sql, sqlite3_int64& out) {
    std::string text;
    const int rc = queryText(db, sql, text);
    if (rc == SQLITE_OK) out = std::strtoll(text.c_str(), nullptr, 10);
    return rc;
}

void harden(sqlite3* db) {
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_exec(db, "PRAGMA trusted_schema = OFF", nullptr, nullptr, nullptr);
}

fs::path withSuffix(const fs::path& p, std::string_view suffix) {
    fs::path out = p;
    out += std::string(suffix);
    return out;
}

bool existsQuietly(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

// Escaping keeps a '?', '#' or '%' in the path from being read as URI syntax; a space (0x20)
// becomes %20. The bytes must be unsigned, or those from 0x80 up would index `hex` with a negative
// number.
std::string fileUri(const fs::path& p, std::string_view query) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : p.string()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '/' || c == '.' || c == '_' || c == '-' || c == '~';
        if (plain) {
            uri += char(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    uri += '?';
    uri += query;
    return uri;
}

namespace {
std::optional<fs::path> moveSet(const fs::path& file, std::string_view tag, bool withFile, std::string& err) {
    const std::string base = "." + std::string(tag) + "-" + utcStamp();
    fs::path kept;
    for (int n = 1;; ++n) {
        kept = withSuffix(file, n == 1 ? base : base + "-" + std::to_string(n));
        // All three names must be free, since a rename replaces an existing file. The stamp counts
        // whole seconds, so a second move in the same second gets "-2".
        if (!existsQuietly(kept) && !existsQuietly(withSuffix(kept, "-wal")) &&
            !existsQuietly(withSuffix(kept, "-shm")))
            break;
        if (n == 1000) {
            err = "no free name beside it";
            return std::nullopt;
        }
    }
    // The file goes first, so if it cannot move, its companions are still in place. They keep
    // their suffixes behind the new name, where SQLite looks for them.
    for (std::string_view suffix : {"", "-wal", "-shm"}) {
        const fs::path from = withSuffix(file, suffix);
        if ((suffix.empty() && !withFile) || !existsQuietly(from)) continue;
        std::error_code ec;
        fs::rename(from, withSuffix(kept, suffix), ec);
        if (!ec) continue;
        err = "cannot rename " + from.string() + ": " + ec.message();
        // The file itself must move; a companion that stays behind must at least go.
        if (suffix.empty()) return std::nullopt;
        // A journal left behind could be taken for that of a new file under the old name. Once it
        // is gone the move counts as done, though `err` still holds the rename's message.
        fs::remove(from, ec);
        if (existsQuietly(from)) return std::nullopt;
    }
    return kept;
}
}  // namespace

std::optional<fs::path> moveAside(const fs::path& file, std::string_view tag, std::string& err) {
    return moveSet(file, tag, true, err);
}

// The returned path is only the base name the companions now carry; the database itself stays
// where it was.
std::optional<fs::path> moveJournalAside(const fs::path& file, std::string_view tag, std::string& err) {
    return moveSet(file, tag, false, err);
}

bool syncPath(const fs::path& p) {
    // Opening read-only also works for a directory, whose sync makes renames in it durable.
    // O_NONBLOCK keeps a FIFO from blocking the open.
    const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace pal::store
