// The key-value store's file on the desktop: one SQLite database in WAL mode,
// opened and checked at start, written in one transaction per commit.
#include "platform/store/key_value_store.h"

#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <optional>
#include <type_traits>
#include <system_error>
#include <utility>

#include "platform/app/application.h"
#include "platform/app/files.h"
#include "platform/core/log.h"
#include "platform/store/same_value.h"
#include "platform/store/sqlite_header.h"

namespace pal {
namespace fs = std::filesystem;

namespace {

// Long enough to wait out another connection's commit or a WAL recovery on a
// file this small; short enough that a stuck lock costs a hitch, not a freeze.
constexpr int kBusyTimeoutMs = 100;
// Bad rows beyond this many are counted, not each logged.
constexpr int kMaxRowWarnings = 10;
// A store holds a few hundred keys; a damaged file larger than this is not
// read into memory to look for them.
constexpr size_t kMaxSalvageBytes = size_t(64) << 20;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr const char* kSelectAll = "SELECT key, type, value FROM prefs";
// ON CONFLICT(key) only prepares when key is the table's primary key, so
// preparing it also proves the schema is ours.
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";

// Busy or out of memory: nothing is wrong with the file, so it is never moved.
bool isTransient(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_NOMEM ||
           primary == SQLITE_INTERRUPT;
}

std::string describe(sqlite3* db, int rc) {
    std::string text = sqlite3_errstr(rc);
    if (db && sqlite3_errcode(db) == rc) {
        const char* msg = sqlite3_errmsg(db);
        if (msg && text != msg) text += std::string(" (") + msg + ")";
    }
    return text;
}

std::string shortKey(std::string_view key) {
    return key.size() <= 64 ? std::string(key) : std::string(key.substr(0, 64)) + "...";
}

// Runs a statement that returns at most one row of text, e.g. a pragma.
int queryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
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

// Reads every page (quick_check) and checks that the file is a store: either no
// tables at all (new or empty file) or our prefs table with our columns.
int checkFile(sqlite3* db, bool& hasTable, std::string& why) {
    std::string verdict;
    int rc = queryText(db, "PRAGMA quick_check", verdict);
    if (rc != SQLITE_OK) {
        why = describe(db, rc);
        return rc;
    }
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
    hasTable = prefs > 0;
    if (hasTable) {
        for (const char* sql : {kSelectAll, kUpsert}) {
            sqlite3_stmt* st = nullptr;
            rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
            sqlite3_finalize(st);
            if (rc != SQLITE_OK) {
                why = "wrong schema: " + describe(db, rc);
                return rc;
            }
        }
    }
    return SQLITE_OK;
}

std::string utcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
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

// Renames the file and its -wal / -shm companions to "<name>.<tag>-<UTC time>"
// (plus "-wal" / "-shm"), so the kept set can still be opened as one database.
// Returns the new name of the file, or nothing when it could not be done; then
// nothing may be created at the old name (a stale -wal would be replayed into it).
std::optional<fs::path> moveAside(const fs::path& file, std::string_view tag, std::string& err) {
    const std::string base = "." + std::string(tag) + "-" + utcStamp();
    fs::path kept;
    for (int n = 1;; ++n) {
        kept = withSuffix(file, n == 1 ? base : base + "-" + std::to_string(n));
        if (!existsQuietly(kept) && !existsQuietly(withSuffix(kept, "-wal")) &&
            !existsQuietly(withSuffix(kept, "-shm")))
            break;
        if (n == 1000) {
            err = "no free name beside it";
            return std::nullopt;
        }
    }
    for (std::string_view suffix : {"", "-wal", "-shm"}) {
        const fs::path from = withSuffix(file, suffix);
        if (!existsQuietly(from)) continue;
        std::error_code ec;
        fs::rename(from, withSuffix(kept, suffix), ec);
        if (!ec) continue;
        err = "cannot rename " + from.string() + ": " + ec.message();
        // The file itself must move; a companion that stays behind must at least go.
        if (suffix.empty()) return std::nullopt;
        fs::remove(from, ec);
        if (existsQuietly(from)) return std::nullopt;
    }
    return kept;
}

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

// Only the prefs table is ever read or written: triggers and views that a file
// carries never run, whatever the file says, and functions in its schema are
// limited to the harmless ones.
void harden(sqlite3* db) {
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_exec(db, "PRAGMA trusted_schema = OFF", nullptr, nullptr, nullptr);
}

// Drops the triggers, views and indexes the store never makes, each with a
// warning: a trigger or an index expression would otherwise run on every write.
int dropForeignObjects(sqlite3* db, const fs::path& path) {
    struct Object {
        const char* kind;
        std::string name;
    };
    std::vector<Object> found;
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db,
                                "SELECT type, name FROM sqlite_master WHERE type IN ('trigger', 'view', 'index') "
                                "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
                                -1, &st, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        rc = SQLITE_OK;
        const std::string_view type = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        // The statement's keyword comes from this table, never from the file.
        const char* kind = type == "trigger" ? "TRIGGER" : type == "view" ? "VIEW" : "INDEX";
        found.push_back({kind, name ? name : ""});
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return rc;
    for (const auto& object : found) {
        // %w doubles every quote: the name stays one quoted identifier.
        char* sql = sqlite3_mprintf("DROP %s IF EXISTS \"%w\"", object.kind, object.name.c_str());
        rc = sql ? sqlite3_exec(db, sql, nullptr, nullptr, nullptr) : SQLITE_NOMEM;
        sqlite3_free(sql);
        if (rc != SQLITE_OK) return rc;
        std::string kind = object.kind;
        for (char& c : kind) c = char(c - 'A' + 'a');
        log::warning("key-value store: dropped the " + kind + " '" + shortKey(object.name) + "' from " +
                     path.string() + "; the store keeps only its own table");
    }
    return SQLITE_OK;
}

int prepare(sqlite3* db, const char* sql, sqlite3_stmt** st) {
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, st, nullptr);
}

}  // namespace

// ---- commit ---------------------------------------------------------------------

bool KeyValueStore::commit() {
    if (!db_ && !(retrying_ && reopen())) return false;
    if (dirty_.empty()) return false;
    int rc = sqlite3_step(begin_);
    sqlite3_reset(begin_);
    if (rc == SQLITE_DONE) {
        for (auto* node : dirty_) {
            const std::string& key = node->first;
            sqlite3_bind_text64(upsert_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
            if (const int* i = std::get_if<int>(&node->second.value)) {
                sqlite3_bind_int(upsert_, 2, int(Type::Int));
                sqlite3_bind_int(upsert_, 3, *i);
            } else if (const float* f = std::get_if<float>(&node->second.value)) {
                sqlite3_bind_int(upsert_, 2, int(Type::Float));
                // A float widens to a double and back exactly; SQLite turns a NaN
                // into NULL, so a NaN keeps its bits in a 4-byte blob instead.
                if (std::isnan(*f))
                    sqlite3_bind_blob(upsert_, 3, f, sizeof *f, SQLITE_STATIC);
                else
                    sqlite3_bind_double(upsert_, 3, double(*f));
            } else {
                const auto& s = std::get<std::string>(node->second.value);
                sqlite3_bind_int(upsert_, 2, int(Type::String));
                sqlite3_bind_text64(upsert_, 3, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
            }
            rc = sqlite3_step(upsert_);
            sqlite3_reset(upsert_);
            sqlite3_clear_bindings(upsert_);
            if (rc != SQLITE_DONE) break;
        }
        if (rc == SQLITE_DONE) {
            rc = sqlite3_step(end_);
            sqlite3_reset(end_);
        }
    }
    if (rc != SQLITE_DONE) {
        const std::string why = describe(db_, rc);
        if (!sqlite3_get_autocommit(db_)) {
            sqlite3_step(rollback_);
            sqlite3_reset(rollback_);
        }
        if (!failing_)
            log::warning("key-value store: cannot write " + path_.string() + ": " + why +
                         "; the changes stay in memory and are retried every frame");
        failing_ = true;
        return false;
    }
    for (auto* node : dirty_) node->second.dirty = false;
    dirty_.clear();
    if (failing_) log::info("key-value store: writing " + path_.string() + " works again");
    failing_ = false;
    return true;
}

// ---- opening --------------------------------------------------------------------

void KeyValueStore::open() {
    if (path_.empty()) return;  // asked for memory only
    const std::string file = path_.string();
    std::error_code ec;
    if (path_.has_parent_path()) fs::create_directories(path_.parent_path(), ec);

    // A -wal without its database belongs to some earlier file: SQLite would
    // replay it into the new one.
    if (!existsQuietly(path_) && existsQuietly(withSuffix(path_, "-wal"))) {
        std::string err;
        if (auto kept = moveAside(path_, "orphan", err))
            log::warning("key-value store: " + file + "-wal had no database; moved it aside to " +
                         kept->string() + "-wal");
    }

    // A directory, a FIFO or a device in the file's place would be waited on
    // or written into; a short file reads its missing end as zeros.
    if (const std::string kind = files::notRegularReason(path_); !kind.empty()) {
        replaceDamaged("it " + kind, {});
        return;
    }
    if (const std::string shortBy = sqlite_header::sizeProblem(path_); !shortBy.empty()) {
        replaceDamaged(shortBy, salvage(path_));
        return;
    }

    std::string why;
    const OpenResult opened = tryOpen(values_, why);
    if (opened == OpenResult::Ok) return;
    if (opened == OpenResult::Unwritable) {
        Map loaded = std::move(values_);
        closeDb(false);
        values_.clear();
        replaceDamaged("it opens but cannot be written (" + why + ")", std::move(loaded));
        return;
    }
    closeDb(false);
    values_.clear();
    if (opened == OpenResult::Transient) {
        log::warning("key-value store: cannot open " + file + " now (" + why +
                     "); keeping values in memory and trying again");
        startRetrying();
        return;
    }

    // It cannot be opened for writing. Whether it can be read decides between
    // playing on with its values and moving it aside.
    Map readable;
    std::string probeWhy;
    switch (probeReadOnly(readable, probeWhy)) {
        case Probe::Readable:
            values_ = std::move(readable);
            log::warning("key-value store: " + file + " can be read but not written (" + why +
                         "); keeping changes in memory and trying again");
            startRetrying();
            return;
        case Probe::Missing:
            log::warning("key-value store: cannot create " + file + " (" + why +
                         "); keeping values in memory and trying again");
            startRetrying();
            return;
        case Probe::Transient:
            log::warning("key-value store: cannot open " + file + " now (" + probeWhy +
                         "); keeping values in memory and trying again");
            startRetrying();
            return;
        case Probe::Unreadable: break;
    }
    replaceDamaged("it cannot be read (" + probeWhy + ")", salvage(path_));
}

void KeyValueStore::replaceDamaged(const std::string& why, Map salvaged) {
    const std::string file = path_.string();
    std::string err;
    const auto kept = moveAside(path_, "corrupt", err);
    if (!kept) {
        // Nothing may be created at the old name: the damaged file is still there.
        values_ = std::move(salvaged);
        log::warning("key-value store: " + file + " is damaged (" + why + ") and cannot be moved aside (" + err +
                     "); " + (values_.empty() ? "starting from defaults" : "playing on with what could be read") +
                     " in memory only");
        return;
    }
    const std::string keeping = salvaged.empty()
                                    ? "starting from defaults with a fresh file"
                                    : "copied the " + std::to_string(salvaged.size()) +
                                          " values that could still be read into a fresh file";
    log::warning("key-value store: " + file + " is damaged (" + why + "); moved it aside to " + kept->string() +
                 " and " + keeping);
    std::string openWhy;
    if (tryOpen(values_, openWhy) == OpenResult::Ok) {
        for (auto& [key, entry] : salvaged) values_.insert_or_assign(key, std::move(entry));
        markAllDirty();
        commit();
        return;
    }
    closeDb(false);
    values_ = std::move(salvaged);
    log::warning("key-value store: cannot create a fresh " + file + " (" + openWhy +
                 "); keeping values in memory and trying again");
    startRetrying();
}

void KeyValueStore::startRetrying() {
    retrying_ = true;
    retryWait_ = 1;
    retryIn_ = 1;
}

// The file could not be opened for writing at the start of the run (a full
// disk, a folder made read-only for a while, another program holding a lock).
bool KeyValueStore::reopen() {
    if (--retryIn_ > 0) return false;
    Map onDisk;
    std::string why;
    if (tryOpen(onDisk, why) != OpenResult::Ok) {
        closeDb(false);
        retryWait_ = std::min(retryWait_ * 2, kMaxRetryCommits);
        retryIn_ = retryWait_;
        return false;
    }
    // Memory holds what the run started from and every change since, so it
    // wins; keys only the file knows (it could not be read at the start) join.
    for (auto& [key, entry] : onDisk) values_.try_emplace(key, std::move(entry));
    retrying_ = false;
    markAllDirty();
    log::info("key-value store: " + path_.string() + " can be written again; saving this run's values");
    return true;
}

void KeyValueStore::markAllDirty() {
    for (auto& node : values_) {
        if (node.second.dirty) continue;
        node.second.dirty = true;
        dirty_.push_back(&node);
    }
}

KeyValueStore::OpenResult KeyValueStore::tryOpen(Map& into, std::string& why) {
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int code) {
        why = describe(db_, code);
        return isTransient(code) ? OpenResult::Transient : OpenResult::Failed;
    };
    if (rc != SQLITE_OK) return fail(rc);
    harden(db_);
    if (sqlite3_db_readonly(db_, "main") == 1) {
        why = "the file is write-protected";
        return OpenResult::Failed;
    }

    bool hasTable = false;
    rc = checkFile(db_, hasTable, why);
    if (rc != SQLITE_OK) return isTransient(rc) ? OpenResult::Transient : OpenResult::Failed;

    // WAL: a commit appends to the -wal file and becomes valid only with its
    // final frame, so a kill at any moment leaves the last complete transaction.
    // synchronous=NORMAL syncs at checkpoints rather than at every commit: a
    // killed process loses nothing committed (the OS holds the writes), and even
    // a power cut only rolls back to an earlier consistent state.
    std::string mode;
    rc = queryText(db_, "PRAGMA journal_mode = WAL", mode);
    if (rc != SQLITE_OK) return fail(rc);
    if (mode != "wal") {
        why = "cannot use WAL journal mode (got '" + mode + "')";
        return OpenResult::Failed;
    }
    rc = sqlite3_exec(db_, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    // SQLite may open a file for writing and still refuse every write to it
    // (a write version in the header it does not know): a write it rolls back
    // at once tells, without adding anything to the file.
    rc = sqlite3_exec(db_, "BEGIN IMMEDIATE; PRAGMA user_version = 0; ROLLBACK", nullptr, nullptr, nullptr);
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        if ((rc & 0xff) != SQLITE_READONLY) return fail(rc);
        why = describe(db_, rc);
        if (hasTable) rc = loadRows(db_, path_, into, why);
        return rc == SQLITE_OK || !hasTable ? OpenResult::Unwritable : OpenResult::Failed;
    }
    rc = dropForeignObjects(db_, path_);
    if (rc == SQLITE_OK && !hasTable) rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = prepare(db_, "BEGIN IMMEDIATE", &begin_);
    if (rc == SQLITE_OK) rc = prepare(db_, kUpsert, &upsert_);
    if (rc == SQLITE_OK) rc = prepare(db_, "COMMIT", &end_);
    if (rc == SQLITE_OK) rc = prepare(db_, "ROLLBACK", &rollback_);
    if (rc != SQLITE_OK) return fail(rc);

    rc = loadRows(db_, path_, into, why);
    if (rc != SQLITE_OK) return isTransient(rc) ? OpenResult::Transient : OpenResult::Failed;

    // Counted from here on: only the transactions commit() makes.
    sqlite3_commit_hook(
        db_,
        [](void* self) {
            ++static_cast<KeyValueStore*>(self)->commitCount_;
            return 0;
        },
        this);
    return OpenResult::Ok;
}

KeyValueStore::Probe KeyValueStore::probeReadOnly(Map& into, std::string& why) const {
    if (!existsQuietly(path_)) return Probe::Missing;
    // Plain read-only first: it sees a -wal left by a crash. In a folder where
    // no -shm can be made, only an immutable open reads a WAL-mode file at all.
    const std::string uris[] = {fileUri(path_, "mode=ro"), fileUri(path_, "immutable=1")};
    for (const auto& uri : uris) {
        into.clear();
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (rc == SQLITE_OK) {
            harden(db);
            bool hasTable = false;
            rc = checkFile(db, hasTable, why);
            if (rc == SQLITE_OK && hasTable) rc = loadRows(db, path_, into, why);
        } else {
            why = describe(db, rc);
        }
        if (db) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close_v2(db);
        if (rc == SQLITE_OK) return Probe::Readable;
        if (isTransient(rc)) return Probe::Transient;
    }
    into.clear();
    return Probe::Unreadable;
}

int KeyValueStore::loadRows(sqlite3* db, const fs::path& path, Map& into, std::string& why) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, kSelectAll, -1, &st, nullptr);
    int skipped = 0;
    auto skip = [&](std::string_view key, const std::string& reason) {
        if (++skipped <= kMaxRowWarnings)
            log::warning("key-value store: skipped the row for key '" + shortKey(key) + "' in " + path.string() +
                         ": " + reason);
    };
    while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        rc = SQLITE_OK;
        if (sqlite3_column_type(st, 0) != SQLITE_TEXT) {
            skip("?", "the key is not text");
            continue;
        }
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        const std::string_view key(keyText, size_t(sqlite3_column_bytes(st, 0)));
        if (sqlite3_column_type(st, 1) != SQLITE_INTEGER) {
            skip(key, "the type is not an integer");
            continue;
        }
        const sqlite3_int64 type = sqlite3_column_int64(st, 1);
        const int storage = sqlite3_column_type(st, 2);
        Value value;
        if (type == int(Type::Int) && storage == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(st, 2);
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
                skip(key, "the int " + std::to_string(v) + " is out of range");
                continue;
            }
            value = int(v);
        } else if (type == int(Type::Float) && storage == SQLITE_FLOAT) {
            value = float(sqlite3_column_double(st, 2));
        } else if (type == int(Type::Float) && storage == SQLITE_BLOB && sqlite3_column_bytes(st, 2) == 4) {
            float f;
            std::memcpy(&f, sqlite3_column_blob(st, 2), sizeof f);
            value = f;
        } else if (type == int(Type::String) && storage == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
            value = std::string(text, size_t(sqlite3_column_bytes(st, 2)));
        } else {
            if (type < int(Type::Int) || type > int(Type::String))
                skip(key, "unknown type " + std::to_string(type));
            else
                skip(key, "a value of the wrong storage class for type " + std::to_string(type));
            continue;
        }
        into.insert_or_assign(std::string(key), Entry{std::move(value)});
    }
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
    if (rc != SQLITE_OK) why = describe(db, rc);
    sqlite3_finalize(st);
    if (skipped > kMaxRowWarnings)
        log::warning("key-value store: skipped " + std::to_string(skipped) + " rows in all in " + path.string());
    return rc;
}

namespace {
// Opens a copy of a database image in memory, read-only. The header is marked
// as a rollback-journal file so that SQLite reads it without looking for a -wal.
sqlite3* openImage(std::string image) {
    image[18] = image[19] = 1;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return nullptr;
    }
    harden(db);
    auto* buffer = static_cast<unsigned char*>(sqlite3_malloc64(image.size()));
    if (!buffer) {
        sqlite3_close_v2(db);
        return nullptr;
    }
    std::memcpy(buffer, image.data(), image.size());
    const unsigned flags = SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY;
    if (sqlite3_deserialize(db, "main", buffer, sqlite3_int64(image.size()), sqlite3_int64(image.size()), flags) !=
        SQLITE_OK) {
        sqlite3_close_v2(db);
        return nullptr;
    }
    return db;
}
}  // namespace

KeyValueStore::Map KeyValueStore::salvage(const fs::path& path) {
    std::string image;
    if (!files::readAll(path, image, nullptr, kMaxSalvageBytes)) return {};
    const uint32_t page = sqlite_header::pageSize(image);
    if (page == 0) return {};
    // Rows are read as far as the file can be read; a read that stops at a
    // damaged page keeps the rows before it.
    auto rowsOf = [&](std::string copy) {
        Map rows;
        if (sqlite3* db = openImage(std::move(copy))) {
            std::string why;
            loadRows(db, path, rows, why);
            sqlite3_close_v2(db);
        }
        return rows;
    };
    const size_t whole = (image.size() + page - 1) / page * page;
    if (whole == image.size()) return rowsOf(std::move(image));
    // A short last page: read it once with the missing bytes as zeros and once
    // as ones. A value that comes out the same both times does not depend on
    // them; one that differs is lost, rather than kept wrong.
    std::string ones = image;
    ones.resize(whole, char(0xff));
    image.resize(whole, '\0');
    Map zeros = rowsOf(std::move(image));
    const Map other = rowsOf(std::move(ones));
    Map kept;
    for (auto& [key, entry] : zeros) {
        const auto it = other.find(key);
        if (it == other.end() || it->second.value.index() != entry.value.index()) continue;
        const bool unchanged = std::visit(
            [&](const auto& v) { return store::same(v, std::get<std::decay_t<decltype(v)>>(it->second.value)); },
            entry.value);
        if (unchanged) kept.emplace(key, std::move(entry));
    }
    return kept;
}

void KeyValueStore::closeDb(bool checkpoint) {
    for (sqlite3_stmt** st : {&begin_, &upsert_, &end_, &rollback_}) {
        sqlite3_finalize(*st);
        *st = nullptr;
    }
    if (db_) {
        // Closing the last connection checkpoints the WAL into the file and
        // deletes the -wal and -shm files. After a failed open they must stay
        // as they are, to be kept beside the file or read on the next run.
        if (!checkpoint) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    dirty_.clear();
}

}  // namespace pal
