/*
 * Builds an SQLite database from a schema file and a JSON array of level records.
 * buildLevelDatabase reads both inputs and prepares all rows in memory, then fills a temporary
 * database through Db and renames it over the target. Helpers report trouble by throwing, and
 * buildLevelDatabase turns the exception into an error text in its result, so callers check `ok`
 * instead of catching.
 */
#include "leveldb_builder.h"

#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace jumplevels {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct BuildFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string readFile(const fs::path& p, const char* what) {
    std::ifstream in(p, std::ios::binary);
    if (!in) throw BuildFailure(std::string("cannot read the ") + what + " " + p.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A member as the game reads it: a string's own text, a number's decimal form.
std::string memberText(const json& record, const char* name, size_t position) {
    // Text "07" stays "07" and the number 7 becomes "7". A missing member, null, a boolean, an
    // array or an object ends the build.
    auto it = record.find(name);
    if (it == record.end())
        throw BuildFailure("level record " + std::to_string(position) + " has no \"" + name + "\"");
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number()) return it->dump();
    throw BuildFailure("level record " + std::to_string(position) + ": \"" + name + "\" is neither text nor a number");
}

// The order must match the column list of the LevelTable insert, and the ID must stay first: the
// groupings and the insert's error messages take it from index 0.
struct Level {
    std::array<std::string, 5> values;  // ID, cliff, rotationType, flips, control
};

std::vector<Level> readLevels(const BuildOptions& o) {
    json doc;
    try {
        // A file that cannot be read throws BuildFailure, which passes this handler by; only JSON
        // errors are reworded here.
        doc = json::parse(readFile(o.levels, "level table"));
    } catch (const json::exception& e) {
        throw BuildFailure("cannot parse " + o.levels.string() + ": " + e.what());
    }
    if (!doc.is_array() || doc.empty())
        throw BuildFailure(o.levels.string() + " is not a JSON array of level records");
    // Position 0 is never played; the records start at position 1.
    const int count = int(doc.size()) - 1;
    // An array of 102 entries counts as 101 levels. Zero is a real expectation; only a negative
    // number turns the check off.
    if (o.expectLevels >= 0 && count != o.expectLevels)
        throw BuildFailure(o.levels.string() + " holds " + std::to_string(count) + " level records at positions 1.., expected " +
                           std::to_string(o.expectLevels));
    std::vector<Level> levels;
    for (size_t i = 1; i < doc.size(); ++i) {
        const json& r = doc[i];
        if (!r.is_object()) throw BuildFailure("level record " + std::to_string(i) + " is not an object");
        levels.push_back({{memberText(r, "ID", i), memberText(r, "cliff", i), memberText(r, "rotationType", i),
                           memberText(r, "flips", i), memberText(r, "control", i)}});
    }
    return levels;
}

// Owns one connection. An exception while rows are written unwinds through the destructor, which
// closes it; the normal path calls close() so that a closing error is reported.
class Db {
public:
    explicit Db(const fs::path& p) {
        if (sqlite3_open_v2(p.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
            check(SQLITE_ERROR, "open " + p.string());
    }
    // Does nothing after a successful close(), which leaves db_ null.
    ~Db() { sqlite3_close_v2(db_); }
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    void check(int rc, const std::string& doing) {
        // SQLITE_DONE is what a finished insert step returns, so it passes as success too.
        if (rc != SQLITE_OK && rc != SQLITE_DONE)
            throw BuildFailure("cannot " + doing + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc)));
    }
    // Only for the repository's own schema and fixed statements, never for values.
    void exec(const std::string& sql, const std::string& doing) { check(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr), doing); }

    // Inserts rows with one prepared statement, every value bound as text.
    template <size_t N>
    void insertAll(const char* sql, const std::vector<std::array<std::string, N>>& rows, const std::string& what) {
        sqlite3_stmt* stmt = nullptr;
        check(sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr), "prepare the " + what + " insert");
        try {
            for (size_t r = 0; r < rows.size(); ++r) {
                // SQLite numbers parameters from 1, hence c + 1.
                for (size_t c = 0; c < N; ++c)
                    check(sqlite3_bind_text(stmt, int(c) + 1, rows[r][c].data(), int(rows[r][c].size()), SQLITE_TRANSIENT),
                          "bind a " + what + " value");
                check(sqlite3_step(stmt), "insert " + what + " row " + std::to_string(r + 1) + " (ID " + rows[r][0] + ")");
                // A stepped statement must be reset before it accepts the next row's values.
                sqlite3_reset(stmt);
                sqlite3_clear_bindings(stmt);
            }
        } catch (...) {
            // The statement is released before the exception leaves, so the connection can close
            // completely.
            sqlite3_finalize(stmt);
            throw;
        }
        check(sqlite3_finalize(stmt), "finish the " + what + " insert");
    }

    void close() {
        // Unlike the destructor's call, this one refuses to close while statements are
        // unfinalised, which turns a forgotten one into an error.
        int rc = sqlite3_close(db_);
        if (rc != SQLITE_OK) check(rc, "close the database");
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
};

}  // namespace

BuildResult buildLevelDatabase(const BuildOptions& o) {
    BuildResult result;
    // For "assets/a.sqlite" and process 42 this is "assets/.a.sqlite.tmp42". Staying in the same
    // folder keeps the rename within one file system.
    const fs::path tmp = o.out.parent_path() / ("." + o.out.filename().string() + ".tmp" + std::to_string(::getpid()));
    std::error_code ec;
    try {
        const std::string schema = readFile(o.schema, "schema");
        const std::vector<Level> levels = readLevels(o);

        std::vector<std::array<std::string, 5>> levelRows;
        for (const Level& l : levels) levelRows.push_back(l.values);
        std::vector<std::array<std::string, 2>> groupRows;
        // 45 levels make three rows with IDs 1, 2 and 3, listing 20, 20 and 5 level ids joined by
        // commas.
        for (size_t first = 0; first < levels.size(); first += kLevelsPerGroup) {
            std::string ids;
            for (size_t i = first; i < levels.size() && i < first + kLevelsPerGroup; ++i)
                ids += (ids.empty() ? "" : ",") + levels[i].values[0];
            groupRows.push_back({std::to_string(groupRows.size() + 1), ids});
        }

        if (!o.out.parent_path().empty()) fs::create_directories(o.out.parent_path(), ec);
        // A leftover with the same name would be opened as it is, and the schema would run on top
        // of its old contents.
        fs::remove(tmp, ec);
        {
            Db db(tmp);
            db.exec(schema, "run the schema " + o.schema.string());
            // One transaction covers both tables, which also spares a disk sync for every row.
            db.exec("BEGIN", "begin");
            db.insertAll("INSERT INTO LevelTable (ID, cliff, rotationType, flips, control) VALUES (?, ?, ?, ?, ?)",
                         levelRows, "level");
            db.insertAll("INSERT INTO WordsTable (ID, arrangement) VALUES (?, ?)", groupRows, "grouping");
            db.exec("COMMIT", "commit");
            db.close();
        }
        // The connection is closed by the end of the block above, so a finished file is moved.
        // This is the only step that touches `out` itself.
        fs::rename(tmp, o.out, ec);
        if (ec) throw BuildFailure("cannot rename " + tmp.string() + " to " + o.out.string() + ": " + ec.message());
        result.ok = true;
        result.levels = int(levelRows.size());
        result.groups = int(groupRows.size());
    } catch (const std::exception& e) {
        // Db is already destroyed here, so the temporary file and its rollback journal are no
        // longer in use.
        fs::remove(tmp, ec);
        fs::remove(tmp.string() + "-journal", ec);
        result.error = e.what();
    }
    return result;
}

}  // namespace jumplevels
