// Replacing a damaged store file so that a kill at any moment loses nothing:
// the values that could be read go into a new file beside it, which is synced
// and then renamed over the damaged one, after that has been moved aside. At
// start, a missing file is made again from a finished repair file, or from
// the newest damaged copy kept aside.
#include <sqlite3.h>

#include <csignal>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <system_error>

#include "platform/core/log.h"
#include "platform/store/key_value_store.h"
#include "platform/store/sqlite/schema_check.h"
#include "platform/store/sqlite/sqlite_support.h"

namespace pal {
namespace fs = std::filesystem;
using namespace store;

namespace {

constexpr const char* kRepairSuffix = ".repair";

// A seam for the tests of a kill during a repair: with
// PALOMERRA_STORE_KILL_AT set to a step's name, the process kills itself there.
void killPoint(std::string_view step) {
    const char* at = std::getenv("PALOMERRA_STORE_KILL_AT");
    if (at && step == at) std::raise(SIGKILL);
}

void removeRepair(const fs::path& repair) {
    std::error_code ec;
    fs::remove(repair, ec);
    fs::remove(withSuffix(repair, "-journal"), ec);
}

// The newest damaged copy kept beside `file`: "<name>.corrupt-<UTC time>[-n]".
std::optional<fs::path> newestKept(const fs::path& file) {
    std::optional<fs::path> newest;
    const std::string prefix = file.filename().string() + ".corrupt-";
    std::error_code ec;
    for (auto it = fs::directory_iterator(file.has_parent_path() ? file.parent_path() : ".", ec);
         !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix) || name.ends_with("-wal") || name.ends_with("-shm")) continue;
        if (!it->is_regular_file(ec)) continue;
        const auto stamp = [&](const fs::path& p) {
            // "-2" after a stamp sorts after the stamp alone: a later copy of the same second.
            return p.filename().string().substr(prefix.size());
        };
        if (!newest || stamp(it->path()) > stamp(*newest)) newest = it->path();
    }
    return newest;
}

bool renameInPlace(const fs::path& from, const fs::path& to, std::string& err) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) {
        err = "cannot rename " + from.string() + ": " + ec.message();
        return false;
    }
    // The new name must reach the disk before anything relies on it.
    syncPath(to.has_parent_path() ? to.parent_path() : fs::path("."));
    return true;
}

}  // namespace

bool KeyValueStore::writeFresh(const fs::path& file, const Map& values, std::string& err) {
    removeRepair(file);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        harden(db);
        // A rollback journal, synced at commit: once COMMIT returns, the file
        // is complete on the disk and no journal is left beside it.
        rc = sqlite3_exec(db, "PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(db, "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", -1, &insert, nullptr);
    for (auto it = values.begin(); rc == SQLITE_OK && it != values.end(); ++it) {
        bindRow(insert, it->first, it->second.value);
        rc = sqlite3_step(insert) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db);
        sqlite3_reset(insert);
        sqlite3_clear_bindings(insert);
    }
    sqlite3_finalize(insert);
    killPoint("writing");
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) err = describe(db, rc);
    if (sqlite3_close(db) != SQLITE_OK && rc == SQLITE_OK) {
        rc = SQLITE_ERROR;
        err = "cannot close it";
    }
    if (rc == SQLITE_OK && !syncPath(file)) {
        rc = SQLITE_IOERR;
        err = "cannot sync it";
    }
    if (rc != SQLITE_OK) removeRepair(file);
    return rc == SQLITE_OK;
}

void KeyValueStore::replaceDamaged(const std::string& why, Map salvaged) {
    const std::string file = path_.string();
    const fs::path repair = withSuffix(path_, kRepairSuffix);
    std::string writeErr, err;
    const bool written = writeFresh(repair, salvaged, writeErr);
    killPoint("written");
    const auto kept = moveAside(path_, "corrupt", err);
    if (!kept) {
        // Nothing may be created at the old name: the damaged file is still there.
        removeRepair(repair);
        values_ = std::move(salvaged);
        log::warning("key-value store: " + file + " is damaged (" + why + ") and cannot be moved aside (" + err +
                     "); " + (values_.empty() ? "starting from defaults" : "playing on with what could be read") +
                     " in memory only");
        return;
    }
    killPoint("moved");
    const std::string keeping = salvaged.empty()
                                    ? "starting from defaults with a fresh file"
                                    : "copied the " + std::to_string(salvaged.size()) +
                                          " values that could still be read into a fresh file";
    log::warning("key-value store: " + file + " is damaged (" + why + "); moved it aside to " + kept->string() +
                 " and " + keeping);
    if (!written) err = "cannot write " + repair.string() + ": " + writeErr;
    if (written && renameInPlace(repair, path_, err)) {
        killPoint("renamed");
        std::string openWhy;
        values_.clear();
        if (tryOpen(values_, openWhy) == OpenResult::Ok) return;
        closeDb(false);
        err = "cannot open the repaired " + file + " (" + openWhy + ")";
    }
    // The copy kept aside is what a later launch starts from if this run is
    // killed before the values reach a file.
    removeRepair(repair);
    values_ = std::move(salvaged);
    unsavedInMemory_ = !values_.empty();
    log::warning("key-value store: " + err + "; keeping the values of " + file +
                 " in memory and trying again to save them");
    startRetrying();
}

void KeyValueStore::recoverMissing() {
    const std::string file = path_.string();
    const fs::path repair = withSuffix(path_, kRepairSuffix);
    std::string err;
    // A repair file without its journal is complete: it was committed before
    // the damaged file was moved away.
    if (existsQuietly(repair) && !existsQuietly(withSuffix(repair, "-journal"))) {
        if (renameInPlace(repair, path_, err)) {
            log::warning("key-value store: " + file + " was missing after a repair that did not finish; made it from " +
                         repair.string());
            return;
        }
        log::warning("key-value store: " + err);
    }
    removeRepair(repair);
    const auto kept = newestKept(path_);
    if (!kept) return;
    Map salvaged = salvage(*kept);
    if (salvaged.empty()) return;
    if (writeFresh(repair, salvaged, err) && renameInPlace(repair, path_, err)) {
        log::warning("key-value store: " + file + " was missing; made it again from the " +
                     std::to_string(salvaged.size()) + " values that could be read in " + kept->string());
        return;
    }
    removeRepair(repair);
    log::warning("key-value store: " + file + " is missing and cannot be made again from " + kept->string() + " (" +
                 err + "); playing on with its values");
    values_ = std::move(salvaged);
    unsavedInMemory_ = true;
}

}  // namespace pal
