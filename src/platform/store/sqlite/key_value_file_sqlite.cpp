// The key-value store's file on the desktop: one SQLite database in WAL mode,
// opened and checked at start, written in one transaction per commit.
#include "platform/store/key_value_store.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/app/files.h"
#include "platform/core/log.h"
#include "platform/store/sqlite/schema_check.h"
#include "platform/store/sqlite/sqlite_support.h"
#include "platform/store/sqlite_header.h"

namespace pal {
namespace fs = std::filesystem;
using namespace store;

namespace {

// The WAL is checkpointed into the file once it holds this many pages, and
// cut back to kJournalLimitBytes after: the journal stays a few hundred KiB
// even in a small data folder.
constexpr int kWalCheckpointPages = 32;
constexpr int kJournalLimitBytes = 128 * 1024;

constexpr const char* kSelectAll = "SELECT key, type, value FROM prefs";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";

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

// Why a write failed, as the player is told it: SQLite's own word, or a
// folder with no room left (a file that cannot even be made says only
// "cannot open").
bool diskFull(const fs::path& file, int rc) {
    if ((rc & 0xff) == SQLITE_FULL) return true;
    struct statvfs vs {};
    return ::statvfs(file.has_parent_path() ? file.parent_path().c_str() : ".", &vs) == 0 && vs.f_bavail == 0;
}

int prepare(sqlite3* db, const char* sql, sqlite3_stmt** st) {
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, st, nullptr);
}

}  // namespace

// ---- commit ---------------------------------------------------------------------

void KeyValueStore::bindRow(sqlite3_stmt* st, const std::string& key, const Value& value) {
    sqlite3_bind_text64(st, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(st, 2, int(Type::Int));
        sqlite3_bind_int(st, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_int(st, 2, int(Type::Float));
        // A float widens to a double and back exactly; SQLite turns a NaN
        // into NULL, so a NaN keeps its bits in a 4-byte blob instead.
        if (std::isnan(*f))
            sqlite3_bind_blob(st, 3, f, sizeof *f, SQLITE_STATIC);
        else
            sqlite3_bind_double(st, 3, double(*f));
    } else {
        const auto& s = std::get<std::string>(value);
        sqlite3_bind_int(st, 2, int(Type::String));
        sqlite3_bind_text64(st, 3, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
}

int KeyValueStore::writeDirty() {
    int rc = sqlite3_step(begin_);
    sqlite3_reset(begin_);
    if (rc == SQLITE_DONE) {
        for (auto* node : dirty_) {
            bindRow(upsert_, node->first, node->second.value);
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
    if (rc != SQLITE_DONE && !sqlite3_get_autocommit(db_)) {
        sqlite3_step(rollback_);
        sqlite3_reset(rollback_);
    }
    return rc;
}

bool KeyValueStore::commit() {
    if (!db_ && !(retrying_ && reopen())) {
        if (unsavedInMemory_) noteSaving(false, diskFull(path_, SQLITE_CANTOPEN));
        return false;
    }
    if (!dirty_.empty() || --goneCheckIn_ <= 0) {
        goneCheckIn_ = kGoneCheckCommits;
        if (fileGone()) {
            remake();
            if (!db_) {
                noteSaving(false, diskFull(path_, SQLITE_CANTOPEN));
                return false;
            }
        }
    }
    if (dirty_.empty()) return false;
    int rc = writeDirty();
    if ((rc & 0xff) == SQLITE_FULL) {
        // The journal may be what fills the disk: copy it into the file, cut
        // it to nothing, and try once more.
        sqlite3_exec(db_, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
        rc = writeDirty();
    }
    if (rc != SQLITE_DONE) {
        if (!failing_)
            log::warning("key-value store: cannot write " + path_.string() + ": " + describe(db_, rc) +
                         "; the changes stay in memory and are retried every frame");
        failing_ = true;
        noteSaving(false, diskFull(path_, rc));
        return false;
    }
    for (auto* node : dirty_) node->second.dirty = false;
    dirty_.clear();
    if (failing_) log::info("key-value store: writing " + path_.string() + " works again");
    failing_ = false;
    noteSaving(true, false);
    return true;
}

bool KeyValueStore::fileGone() const {
    if (fileInode_ == 0) return false;  // never known: nothing to compare with
    struct stat st {};
    if (::stat(path_.c_str(), &st) != 0) return errno == ENOENT || errno == ENOTDIR;
    return std::uintmax_t(st.st_dev) != fileDevice_ || std::uintmax_t(st.st_ino) != fileInode_;
}

// The file (or its whole folder) was deleted or replaced while the game ran:
// the connection would go on writing into a file no one will read. A new file
// is made where it was and every value held is written to it.
void KeyValueStore::remake() {
    log::warning("key-value store: " + path_.string() +
                 " was deleted or replaced while the game ran; writing every value to a new file there");
    closeDb(false);
    // SQLite leaves the journal of a file that has moved where it was: it
    // would be read into the file made there, or into one put in its place,
    // over its pages. Every value it holds is in memory.
    if (existsQuietly(withSuffix(path_, "-wal")) || existsQuietly(withSuffix(path_, "-shm"))) {
        std::string err;
        if (auto kept = moveJournalAside(path_, "orphan", err))
            log::warning("key-value store: moved the old file's journal aside to " + kept->string() + "-wal");
        else
            log::warning("key-value store: cannot move the old file's journal aside (" + err + ")");
    }
    std::error_code ec;
    if (path_.has_parent_path()) fs::create_directories(path_.parent_path(), ec);
    Map onDisk;
    std::string why;
    if (tryOpen(onDisk, why) != OpenResult::Ok) {
        closeDb(false);
        log::warning("key-value store: cannot make " + path_.string() + " again (" + why +
                     "); keeping values in memory and trying again");
        unsavedInMemory_ = true;
        startRetrying();
        return;
    }
    for (auto& [key, entry] : onDisk) values_.try_emplace(key, std::move(entry));
    markAllDirty();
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

    // A repair killed half-way leaves the values beside a missing file.
    if (!existsQuietly(path_)) recoverMissing();

    // A directory, a FIFO or a device in the file's place would be waited on
    // or written into; a short file reads its missing end as zeros.
    if (const std::string kind = files::notRegularReason(path_); !kind.empty()) {
        replaceDamaged("it " + kind, {});
        return;
    }
    if (const auto size = fs::file_size(path_, ec); !ec && size > kMaxFileBytes) {
        replaceDamaged("it is " + std::to_string(size) + " bytes long, far larger than any store the game makes",
                       salvageLarge(path_));
        return;
    }
    if (const std::string shortBy = sqlite_header::sizeProblem(path_); !shortBy.empty()) {
        replaceDamaged(shortBy, salvage(path_));
        return;
    }

    std::string why;
    const OpenResult opened = tryOpen(values_, why);
    if (opened == OpenResult::Ok) {
        // Values recovered from a kept copy that could not be written at once.
        if (unsavedInMemory_) markAllDirty();
        unsavedInMemory_ = false;
        return;
    }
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
    unsavedInMemory_ = false;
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
    if (rc == SQLITE_OK) {
        const std::string bounds = "PRAGMA wal_autocheckpoint = " + std::to_string(kWalCheckpointPages) +
                                   "; PRAGMA journal_size_limit = " + std::to_string(kJournalLimitBytes);
        rc = sqlite3_exec(db_, bounds.c_str(), nullptr, nullptr, nullptr);
    }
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

    struct stat st {};
    const bool known = ::stat(path_.c_str(), &st) == 0;
    fileDevice_ = known ? std::uintmax_t(st.st_dev) : 0;
    fileInode_ = known ? std::uintmax_t(st.st_ino) : 0;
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

namespace {
// A number kept as text by a column of another type, read back only when the
// text is exactly what SQLite makes of that number.
bool intFromText(std::string_view text, sqlite3_int64& out) {
    if (text.empty() || text.size() > 20) return false;
    char* end = nullptr;
    const std::string copy(text);
    errno = 0;
    out = std::strtoll(copy.c_str(), &end, 10);
    return errno == 0 && *end == '\0' && std::to_string(out) == copy;
}

bool floatFromText(std::string_view text, float& out) {
    if (text.empty() || text.size() > 40) return false;
    const std::string copy(text);
    char* end = nullptr;
    const double d = std::strtod(copy.c_str(), &end);
    if (*end != '\0' || !std::isfinite(d)) return false;
    out = float(d);
    char* again = sqlite3_mprintf("%!.15g", double(out));
    const bool same = again && copy == again;
    sqlite3_free(again);
    return same;
}
}  // namespace

bool KeyValueStore::decodeRow(sqlite3_stmt* st, int first, bool lenient, Value& value, std::string& reason) {
    if (sqlite3_column_type(st, first) != SQLITE_INTEGER) {
        reason = "the type is not an integer";
        return false;
    }
    const sqlite3_int64 type = sqlite3_column_int64(st, first);
    const int col = first + 1;
    const int storage = sqlite3_column_type(st, col);
    const std::string_view text = storage == SQLITE_TEXT
                                      ? std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(st, col)),
                                                         size_t(sqlite3_column_bytes(st, col)))
                                      : std::string_view();
    sqlite3_int64 i = 0;
    float f = 0;
    if (type == int(Type::Int) && (storage == SQLITE_INTEGER || (lenient && intFromText(text, i)))) {
        if (storage == SQLITE_INTEGER) i = sqlite3_column_int64(st, col);
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) {
            reason = "the int " + std::to_string(i) + " is out of range";
            return false;
        }
        value = int(i);
    } else if (type == int(Type::Float) && storage == SQLITE_FLOAT) {
        value = float(sqlite3_column_double(st, col));
    } else if (type == int(Type::Float) && lenient && floatFromText(text, f)) {
        value = f;
    } else if (type == int(Type::Float) && storage == SQLITE_BLOB && sqlite3_column_bytes(st, col) == 4) {
        std::memcpy(&f, sqlite3_column_blob(st, col), sizeof f);
        value = f;
    } else if (type == int(Type::String) && storage == SQLITE_TEXT) {
        value = std::string(text);
    } else {
        if (type < int(Type::Int) || type > int(Type::String))
            reason = "unknown type " + std::to_string(type);
        else
            reason = "a value of the wrong storage class for type " + std::to_string(type);
        return false;
    }
    return true;
}

int KeyValueStore::loadRows(sqlite3* db, const fs::path& path, Map& into, std::string& why, bool lenient) {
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
        Value value;
        std::string reason;
        if (!decodeRow(st, 1, lenient, value, reason)) {
            skip(key, reason);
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

void KeyValueStore::closeDb(bool checkpoint) {
    for (sqlite3_stmt** st : {&begin_, &upsert_, &end_, &rollback_}) {
        sqlite3_finalize(*st);
        *st = nullptr;
    }
    // A value left marked dirty would be passed over by markAllDirty().
    for (auto* node : dirty_) node->second.dirty = false;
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
