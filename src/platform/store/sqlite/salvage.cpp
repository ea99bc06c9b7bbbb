// What can still be read from a damaged store file. A file up to the size
// bound is read as a copy of its bytes with the header's constants restored,
// under each page size it may have; a larger one row by row from the file.
#include <sqlite3.h>

#include <cstring>
#include <type_traits>

#include "platform/app/files.h"
#include "platform/core/log.h"
#include "platform/store/key_value_store.h"
#include "platform/store/same_value.h"
#include "platform/store/sqlite/sqlite_support.h"
#include "platform/store/sqlite_header.h"

namespace pal {
namespace fs = std::filesystem;
using namespace store;

namespace {

// A value of a large file longer than this is not one the game wrote; it is
// skipped rather than read into memory.
constexpr int kMaxLargeValueBytes = 1 << 20;
// Rows of a large file read at most; the game writes a few hundred keys.
constexpr int kMaxLargeRows = 100000;

// Opens a copy of a database image in memory, read-only. The header is
// expected to mark it as a rollback-journal file, so that no -wal is looked for.
sqlite3* openImage(const std::string& image) {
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
    std::error_code ec;
    if (const auto size = fs::file_size(path, ec); !ec && size > kMaxFileBytes) return salvageLarge(path);
    std::string image;
    if (!files::readAll(path, image, nullptr, kMaxFileBytes) || image.size() < 100) return {};
    sqlite_header::restoreConstants(image);
    // Rows are read as far as the file can be read; a read that stops at a
    // damaged page keeps the rows before it.
    auto rowsOf = [&](const std::string& copy, bool& whole) {
        Map rows;
        whole = false;
        if (sqlite3* db = openImage(copy)) {
            std::string why;
            whole = loadRows(db, path, rows, why, true) == SQLITE_OK;
            sqlite3_close_v2(db);
        }
        return rows;
    };
    // A short last page: read it once with the missing bytes as zeros and once
    // as ones. A value that comes out the same both times does not depend on
    // them; one that differs is lost, rather than kept wrong.
    auto rowsWithPage = [&](uint32_t page, bool& whole) {
        std::string zeros = image;
        sqlite_header::setPageSize(zeros, page);
        const size_t full = (zeros.size() + page - 1) / page * page;
        if (full == zeros.size()) return rowsOf(zeros, whole);
        std::string ones = zeros;
        ones.resize(full, char(0xff));
        zeros.resize(full, '\0');
        Map fromZeros = rowsOf(zeros, whole);
        bool onesWhole = false;
        const Map fromOnes = rowsOf(ones, onesWhole);
        Map kept;
        for (auto& [key, entry] : fromZeros) {
            const auto it = fromOnes.find(key);
            if (it == fromOnes.end() || it->second.value.index() != entry.value.index()) continue;
            const bool unchanged = std::visit(
                [&](const auto& v) { return store::same(v, std::get<std::decay_t<decltype(v)>>(it->second.value)); },
                entry.value);
            if (unchanged) kept.emplace(key, std::move(entry));
        }
        return kept;
    };
    // The page size may itself be what is damaged: each size the file may
    // have is tried, most likely first, until one reads the whole table.
    Map best;
    for (const uint32_t page : sqlite_header::pageSizeCandidates(image)) {
        bool whole = false;
        Map rows = rowsWithPage(page, whole);
        if (rows.size() > best.size() || (whole && best.empty())) best = std::move(rows);
        if (whole && !best.empty()) break;
    }
    return best;
}

// Row by row through SQLite's own reading of the file, so that memory holds
// one row at a time: each key is looked up after the one before it, and a
// value too long to be the game's is skipped without being read.
KeyValueStore::Map KeyValueStore::salvageLarge(const fs::path& path) {
    Map rows;
    for (const auto& uri : {fileUri(path, "mode=ro"), fileUri(path, "immutable=1")}) {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
            sqlite3_close_v2(db);
            continue;
        }
        harden(db);
        sqlite3_limit(db, SQLITE_LIMIT_LENGTH, kMaxLargeValueBytes);
        sqlite3_exec(db, "PRAGMA cache_size = -2048", nullptr, nullptr, nullptr);
        sqlite3_stmt* next = nullptr;
        sqlite3_stmt* row = nullptr;
        int rc = sqlite3_prepare_v2(db, "SELECT key FROM prefs WHERE key > ?1 ORDER BY key LIMIT 1", -1, &next,
                                    nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_prepare_v2(db, "SELECT type, value FROM prefs WHERE key = ?1", -1, &row, nullptr);
        std::string key;
        int skipped = 0;
        for (int n = 0; rc == SQLITE_OK && n < kMaxLargeRows; ++n) {
            sqlite3_bind_text64(next, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
            if (sqlite3_step(next) != SQLITE_ROW || sqlite3_column_type(next, 0) != SQLITE_TEXT) break;
            key.assign(reinterpret_cast<const char*>(sqlite3_column_text(next, 0)),
                       size_t(sqlite3_column_bytes(next, 0)));
            sqlite3_reset(next);
            sqlite3_bind_text64(row, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
            Value value;
            std::string reason = "too long to be a stored value";
            if (sqlite3_step(row) == SQLITE_ROW && decodeRow(row, 0, true, value, reason))
                rows.insert_or_assign(key, Entry{std::move(value)});
            else if (++skipped <= kMaxRowWarnings)
                log::warning("key-value store: skipped the row for key '" + shortKey(key) + "' in " + path.string() +
                             ": " + reason);
            sqlite3_reset(row);
        }
        sqlite3_finalize(next);
        sqlite3_finalize(row);
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close_v2(db);
        if (rc == SQLITE_OK) break;
    }
    return rows;
}

}  // namespace pal
