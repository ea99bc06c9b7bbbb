/*
 * Gives each test a private folder with its own data and assets subfolders, and points the
 * application's paths there while the test runs. SetUp saves the old paths and version before
 * replacing the paths, and TearDown puts all three back before deleting the folder, so a test may
 * call setVersion freely. Tests place files with write on a data or assets path, then load a scene
 * whose component works on them.
 */
#pragma once
// A private data folder, assets folder and store for level-table tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/app/application.h"
#include "platform/core/engine.h"
#include "platform/store/key_value_store.h"

class LevelTableFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel runs apart. A parameterized test's name contains a slash,
        // so the folder can be nested.
        root_ = std::filesystem::path(::testing::TempDir()) /
                ("palomerra-levels-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "data");
        std::filesystem::create_directories(root_ / "assets");
        savedData_ = pal::app::dataPath();
        savedAssets_ = pal::app::assetsPath();
        savedVersion_ = pal::app::version();
        pal::app::setDataPath(root_ / "data");
        pal::app::setAssetsPath((root_ / "assets").string());
    }
    void TearDown() override {
        pal::app::setDataPath(savedData_);
        pal::app::setAssetsPath(savedAssets_);
        pal::app::setVersion(savedVersion_);
        std::filesystem::remove_all(root_);
    }

    std::filesystem::path data(const std::string& name) const { return root_ / "data" / name; }
    std::filesystem::path assets(const std::string& name) const { return root_ / "assets" / name; }
    // The temporary stream closes at the end of the statement, so the text can be read back at
    // once.
    static void write(const std::filesystem::path& p, const std::string& text) { std::ofstream(p) << text; }
    static std::string read(const std::filesystem::path& p) {
        std::ifstream in(p);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // A table whose record at position n has ID n and flips n % 4.
    static std::string table(int records = 102) {
        std::string s = "[";
        for (int i = 0; i < records; ++i)
            s += (i ? "," : "") + std::string("{\"ID\":") + std::to_string(i) + ",\"flips\":" + std::to_string(i % 4) +
                 ",\"rotationType\":\"f\",\"control\":\"C\",\"cliff\":0}";
        return s + "]";
    }

    // Declared before the engine, so it is destroyed after it.
    pal::KeyValueStore store{""};
    pal::Engine engine;
    std::filesystem::path root_, savedData_;
    std::string savedAssets_, savedVersion_;
};
