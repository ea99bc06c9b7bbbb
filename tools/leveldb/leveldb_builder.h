#pragma once
// Builds the packaged level database from the schema file and the level table.
#include <filesystem>
#include <string>

namespace jumplevels {

// Levels per WordsTable grouping row: row 1 lists the first 20 level ids, ...
inline constexpr int kLevelsPerGroup = 20;

struct BuildOptions {
    std::filesystem::path schema;  // tools/leveldb/schema.sql
    std::filesystem::path levels;  // assets/LevelTable.json
    std::filesystem::path out;     // assets/JumpLevels.sqlite
    int expectLevels = -1;         // the number of level records required; -1: any
};

struct BuildResult {
    bool ok = false;
    std::string error;  // why it failed; empty on success
    int levels = 0;     // LevelTable rows written
    int groups = 0;     // WordsTable rows written
};

// Writes a new database to a temporary file beside `out` and renames it over
// `out`; on failure `out` is left as it was.
BuildResult buildLevelDatabase(const BuildOptions& options);

}  // namespace jumplevels
