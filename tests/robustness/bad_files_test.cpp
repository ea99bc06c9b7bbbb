// Damaged files on the player's machine: the level table, the store and the
// level database, each truncated, emptied, overwritten with binary junk or
// holding values of the wrong types, under a whole game that starts in the
// main menu, plays a level scene and visits the gallery. Each gives a logged
// warning (or error) that names the file and a safe fallback, never a crash,
// and nothing the player earned is lost.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "Scripts/GameManager.h"
#include "Scripts/LevelVersion.h"
#include "Scripts/SqliteScripts/leveldb_fixture.h"
#include "Scripts/Sound/SqliteScripts/SqliteDatabase.h"
#include "Scripts/Sound/SqliteScripts/SqliteManager.h"
#include "shared/StoreKeys.h"
#include "game_run.h"
#include "platform/app/application.h"
#include "platform/core/log.h"
#include "platform/store/key_value_store.h"

namespace fs = std::filesystem;

namespace {

enum class File { LevelTable, Store, LevelDatabase };
// The last four put something else than a file the game can read in its place.
enum class Damage { Truncated, Empty, Binary, WrongTyped, Directory, Fifo, DevZero, Huge };

struct Case {
    const char* name;
    File file;
    Damage damage;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const char* fileName(File f) {
    switch (f) {
        case File::LevelTable: return "LevelTable.json";
        case File::Store: return "prefs.sqlite";
        case File::LevelDatabase: return SqliteManager::kDatabaseName;
    }
    return "";
}

std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
}

// Records whose every value has the wrong type: text for numbers, a number for text.
std::string wrongTypedTable() {
    std::string s = "[";
    for (int i = 0; i < 102; ++i)
        s += std::string(i ? "," : "") + R"({"ID":"first","cliff":"high","rotationType":7,"flips":"lots","control":[]})";
    return s + "]";
}

class BadFiles : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        root_ = fs::path(::testing::TempDir()) / ("palomerra-bad-files-" + std::to_string(::getpid()) + "-" + GetParam().name);
        fs::remove_all(root_);
        fs::create_directories(data());
        savedData_ = pal::app::dataPath();
        savedAssets_ = pal::app::assetsPath();
    }
    void TearDown() override {
        pal::app::setDataPath(savedData_);
        pal::app::setAssetsPath(savedAssets_);
        fs::remove_all(root_);
    }

    fs::path data() const { return root_ / "data"; }
    fs::path file() const { return data() / fileName(GetParam().file); }

    // A player who has played for a while: coins, a level, a bought diver, and
    // the installed copies of the level table and the level database.
    void seedProgress() {
        const float version = ParseAppVersion(pal::app::version());
        pal::KeyValueStore store(data() / "prefs.sqlite");
        store.setInt(keys::Coins, 250);
        store.setInt(keys::Level, 17);
        store.setInt(keys::Character(3), 1);
        store.setInt(keys::Tutorial, 1);
        store.setFloat(keys::IsJSONLoaded, version);
        store.setFloat(keys::FirstUpdate, version);
        const fs::path assets = pal::app::assetsPath();
        fs::copy_file(assets / "LevelTable.json", data() / "LevelTable.json");
        fs::copy_file(assets / SqliteManager::kDatabaseName, data() / SqliteManager::kDatabaseName);
    }

    void damage() {
        const Case& c = GetParam();
        const std::string bytes = readBytes(file());
        switch (c.damage) {
            case Damage::Truncated: writeBytes(file(), bytes.substr(0, bytes.size() / 2)); break;
            case Damage::Empty: writeBytes(file(), ""); break;
            case Damage::Binary: {
                std::mt19937 gen(7);
                std::string junk(4096, '\0');
                for (char& b : junk) b = char(gen());
                writeBytes(file(), junk);
                break;
            }
            case Damage::WrongTyped:
                if (c.file == File::LevelTable) writeBytes(file(), wrongTypedTable());
                if (c.file == File::Store) storeRowsOfTheWrongType();
                if (c.file == File::LevelDatabase)
                    leveldb_test::makeDb(file(), {{1, "high", "f", "two", "A", "ten"}, {18, "x", "b", "y", "C", "z"}});
                break;
            case Damage::Directory:
                fs::remove(file());
                fs::create_directory(file());
                break;
            case Damage::Fifo:
                fs::remove(file());
                ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0);
                break;
            case Damage::DevZero:
                fs::remove(file());
                fs::create_symlink("/dev/zero", file());
                break;
            // A good table padded past the size bound: refused for its size alone.
            case Damage::Huge: writeBytes(file(), bytes + std::string(5u << 20, ' ')); break;
        }
        if (c.damage >= Damage::Directory) return;  // nothing to compare a kept copy with
        // The installed level database is newer than the packaged one, so it stays.
        if (c.file == File::LevelDatabase) fs::last_write_time(file(), fs::file_time_type::clock::now());
        damaged_ = readBytes(file());
    }

    void storeRowsOfTheWrongType() {
        leveldb_test::RawDb db(file());
        db.exec("UPDATE prefs SET value = 'lots' WHERE key = 'Coins'");
    }

    fs::path root_, savedData_;
    std::string savedAssets_, damaged_;
};

}  // namespace

TEST_P(BadFiles, WarnFallBackSafelyAndKeepWhatThePlayerEarned) {
    const Case& c = GetParam();
    seedProgress();
    damage();

    pal::log::Capture log;
    {
        auto runtime = robustness::startGame(data());
        pal::Engine& engine = runtime->engine();
        engine.runFrames(60, robustness::kFrame);
        engine.loadScene("Gameplay1");
        engine.runFrames(120, robustness::kFrame);
        const GameManager* level = GameManager::current();
        ASSERT_NE(level, nullptr);
        // A damaged table, unreadable or with records of the wrong types, gives
        // way to the packaged one.
        EXPECT_TRUE(level->levelDataError().empty()) << level->levelDataError();
        engine.loadScene("Gallery");
        engine.runFrames(60, robustness::kFrame);
    }
    // ... which then takes the damaged copy's place; a folder in its place
    // is not the game's to remove, and stays.
    if (c.file == File::LevelTable && c.damage == Damage::Directory) {
        EXPECT_TRUE(fs::is_directory(file()));
    } else if (c.file == File::LevelTable) {
        EXPECT_TRUE(readBytes(file()) == readBytes(fs::path(pal::app::assetsPath()) / "LevelTable.json"));
    }
    // What the player or a developer is told: warnings and errors, and for the
    // level database (which nothing in play reads) the error its readers get.
    std::vector<std::string> complaints;
    for (const auto& line : log.lines())
        if (line.level != pal::LogLevel::Info) complaints.push_back(line.text);
    if (c.file == File::LevelDatabase) {
        SqliteManager db;
        try {
            db.GetLevelData(1);
            ADD_FAILURE() << "a damaged level database read as a level";
        } catch (const SqliteError& e) {
            complaints.push_back(e.what());
        }
        db.SetPoints(5, 1);
    }
    // The file by name, or for the level database the table and column at fault.
    auto names = [&](const std::string& text) {
        return text.find(fileName(c.file)) != std::string::npos ||
               (c.file == File::LevelDatabase && text.find("LevelTable.") != std::string::npos);
    };
    const bool named = std::any_of(complaints.begin(), complaints.end(), names);
    // An empty store is a new one (SQLite leaves one behind before its first write): nothing to warn about.
    const bool quiet = c.file == File::Store && c.damage == Damage::Empty;
    EXPECT_EQ(named, !quiet) << "a warning naming " << fileName(c.file);

    pal::KeyValueStore store(data() / "prefs.sqlite");
    if (c.file != File::Store) {
        EXPECT_EQ(store.getInt(keys::Coins), 250);
        EXPECT_EQ(store.getInt(keys::Level), 17);
        EXPECT_EQ(store.getInt(keys::Character(3)), 1);
    } else if (c.damage == Damage::WrongTyped) {
        // The unreadable row is skipped; every other value is still there.
        EXPECT_EQ(store.getInt(keys::Level), 17);
        EXPECT_EQ(store.getInt(keys::Character(3)), 1);
    } else if (c.damage != Damage::Empty) {
        // A store that cannot be read is kept aside as it was, for the player to recover.
        int kept = 0;
        for (const auto& e : fs::directory_iterator(data())) {
            const std::string name = e.path().filename().string();
            if (name.starts_with("prefs.sqlite.corrupt-") && !name.ends_with("-wal") && !name.ends_with("-shm")) {
                ++kept;
                EXPECT_TRUE(readBytes(e.path()) == damaged_) << "the kept store differs from the damaged one";
            }
        }
        EXPECT_EQ(kept, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadFiles,
    ::testing::Values(Case{"TruncatedLevelTable", File::LevelTable, Damage::Truncated},
                      Case{"EmptyLevelTable", File::LevelTable, Damage::Empty},
                      Case{"BinaryLevelTable", File::LevelTable, Damage::Binary},
                      Case{"WrongTypedLevelTable", File::LevelTable, Damage::WrongTyped},
                      Case{"DirectoryAsLevelTable", File::LevelTable, Damage::Directory},
                      Case{"FifoAsLevelTable", File::LevelTable, Damage::Fifo},
                      Case{"DevZeroAsLevelTable", File::LevelTable, Damage::DevZero},
                      Case{"HugeLevelTable", File::LevelTable, Damage::Huge},
                      Case{"TruncatedStore", File::Store, Damage::Truncated},
                      Case{"EmptyStore", File::Store, Damage::Empty},
                      Case{"BinaryStore", File::Store, Damage::Binary},
                      Case{"WrongTypedStore", File::Store, Damage::WrongTyped},
                      Case{"TruncatedLevelDatabase", File::LevelDatabase, Damage::Truncated},
                      Case{"EmptyLevelDatabase", File::LevelDatabase, Damage::Empty},
                      Case{"BinaryLevelDatabase", File::LevelDatabase, Damage::Binary},
                      Case{"WrongTypedLevelDatabase", File::LevelDatabase, Damage::WrongTyped}),
    [](const auto& info) { return std::string(info.param.name); });
