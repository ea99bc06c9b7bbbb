#pragma once
// Shared set-up of the level database tests: a private data folder and assets
// folder per test, and small databases built from the repository's schema.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Scripts/Sound/SqliteScripts/dbData.h"
#include "platform/app/application.h"
#include "platform/app/files.h"

namespace leveldb_test {

namespace fs = std::filesystem;

inline fs::path sourceDir() { return fs::path(PALOMERRA_SOURCE_ASSETS).parent_path(); }
inline fs::path schemaPath() { return sourceDir() / "tools" / "leveldb" / "schema.sql"; }

inline std::string schemaText() {
    std::string s;
    EXPECT_TRUE(pal::files::readAll(schemaPath(), s)) << "cannot read " << schemaPath();
    return s;
}

// A LevelTable row for a fixture; an empty optional is NULL.
struct Row {
    int id;
    std::optional<std::string> cliff, rotationType, flips, control, points;
};

// A raw connection for building and inspecting fixtures, independent of the
// code under test.
class RawDb {
public:
    explicit RawDb(const fs::path& p) {
        EXPECT_EQ(sqlite3_open_v2(p.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), SQLITE_OK);
    }
    ~RawDb() { sqlite3_close_v2(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    void exec(const std::string& sql) {
        char* err = nullptr;
        EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "") << " in " << sql;
        sqlite3_free(err);
    }

    // Runs `sql` with text (or NULL) parameters; returns the first column of
    // every row as text ("<null>" for NULL).
    std::vector<std::string> rows(const std::string& sql, const std::vector<std::optional<std::string>>& params = {}) {
        sqlite3_stmt* st = nullptr;
        std::vector<std::string> out;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sqlite3_errmsg(db_) << " in " << sql;
            return out;
        }
        for (size_t i = 0; i < params.size(); ++i) {
            if (params[i]) sqlite3_bind_text(st, int(i) + 1, params[i]->c_str(), -1, SQLITE_TRANSIENT);
            else sqlite3_bind_null(st, int(i) + 1);
        }
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            if (sqlite3_column_count(st) == 0) continue;
            auto* t = sqlite3_column_text(st, 0);
            out.push_back(t ? reinterpret_cast<const char*>(t) : "<null>");
        }
        EXPECT_EQ(rc, SQLITE_DONE) << sqlite3_errmsg(db_) << " in " << sql;
        sqlite3_finalize(st);
        return out;
    }

    void insertLevel(const Row& r) {
        rows("INSERT INTO LevelTable (ID, cliff, rotationType, flips, control, points) VALUES (?, ?, ?, ?, ?, ?)",
             {std::to_string(r.id), r.cliff, r.rotationType, r.flips, r.control, r.points});
    }
    void insertGroup(int id, const std::optional<std::string>& arrangement) {
        rows("INSERT INTO WordsTable (ID, arrangement) VALUES (?, ?)", {std::to_string(id), arrangement});
    }

private:
    sqlite3* db_ = nullptr;
};

// Builds a database at `p` from the schema file (or `schema` when given).
inline void makeDb(const fs::path& p, const std::vector<Row>& levels,
                   const std::vector<std::pair<int, std::optional<std::string>>>& groups = {},
                   const std::string& schema = "") {
    fs::remove(p);
    RawDb db(p);
    db.exec(schema.empty() ? schemaText() : schema);
    for (const auto& r : levels) db.insertLevel(r);
    for (const auto& [id, text] : groups) db.insertGroup(id, text);
}

inline void setTime(const fs::path& p, fs::file_time_type t) { fs::last_write_time(p, t); }

// A private data folder and assets folder per test; the previous folders are
// put back afterwards.
class Folders : public ::testing::Test {
protected:
    void SetUp() override {
        previousData_ = pal::app::dataPath();
        previousAssets_ = pal::app::assetsPath();
        std::string tmpl = (fs::temp_directory_path() / "palomerra-leveldb-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        root = tmpl;
        data = root / "data";
        assets = root / "assets";
        fs::create_directories(assets);
        pal::app::setDataPath(data);
        pal::app::setAssetsPath(assets.string());
        base_ = fs::file_time_type::clock::now() - std::chrono::hours(24 * 30);
    }
    void TearDown() override {
        pal::app::setDataPath(previousData_);
        pal::app::setAssetsPath(previousAssets_);
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    fs::path packaged() const { return assets / "JumpLevels.sqlite"; }
    fs::path installed() const { return data / "JumpLevels.sqlite"; }

    // A time well before any file the test writes; tests set times from it.
    fs::file_time_type baseTime() const { return base_; }

    fs::path root, data, assets;

private:
    fs::path previousData_;
    std::string previousAssets_;
    fs::file_time_type base_;
};

}  // namespace leveldb_test

// Readable failures for records.
inline void PrintTo(const dbData& d, std::ostream* os) {
    *os << "{Cliff " << d.Cliff() << ", Control \"" << d.Control() << "\", Flips " << d.Flips() << ", Points " << d.Points()
        << "}";
}
