#pragma once
// Small pieces the SQLite store file's parts share: error text, one-row
// queries, the hardened connection, and moving a file with its -wal and -shm.
#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pal::store {

// Bad rows beyond this many are counted, not each logged.
inline constexpr int kMaxRowWarnings = 10;

// Busy or out of memory: nothing is wrong with the file, so it is never moved.
bool isTransient(int rc);
std::string describe(sqlite3* db, int rc);
std::string shortKey(std::string_view key);

// Runs a statement that returns at most one row of text, e.g. a pragma.
int queryText(sqlite3* db, const char* sql, std::string& out);
int queryInt(sqlite3* db, const char* sql, sqlite3_int64& out);

// Only the prefs table is ever read or written: triggers and views that a file
// carries never run, whatever the file says, and functions in its schema are
// limited to the harmless ones.
void harden(sqlite3* db);

std::filesystem::path withSuffix(const std::filesystem::path& p, std::string_view suffix);
bool existsQuietly(const std::filesystem::path& p);
std::string fileUri(const std::filesystem::path& p, std::string_view query);

// Renames the file and its -wal / -shm companions to "<name>.<tag>-<UTC time>"
// (plus "-wal" / "-shm"), so the kept set can still be opened as one database.
// Returns the new name of the file, or nothing when it could not be done; then
// nothing may be created at the old name (a stale -wal would be replayed into it).
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file, std::string_view tag,
                                               std::string& err);
// The same for the -wal / -shm companions alone, the file staying where it is:
// they are some other file's. Returns their new name without the suffix.
std::optional<std::filesystem::path> moveJournalAside(const std::filesystem::path& file, std::string_view tag,
                                                      std::string& err);

// Flushes a file, or a folder's list of names, to the disk.
bool syncPath(const std::filesystem::path& p);

}  // namespace pal::store
