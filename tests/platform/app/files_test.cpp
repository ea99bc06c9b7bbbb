// Installed copies replace their destination whole, never in place.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/app/files.h"
#include "platform/core/log.h"

namespace fs = std::filesystem;

namespace {
std::string slurp(std::istream& in) { return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}; }

struct FilesTest : ::testing::Test {
    fs::path dir = fs::path(::testing::TempDir()) / ("palomerra-files-" + std::to_string(::getpid()));
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
};
}  // namespace

TEST_F(FilesTest, ACopyRenamesANewFileOverTheOldOneAndLeavesNoTemporary) {
    std::ofstream(dir / "LevelTable.json") << "old table, long enough to notice a truncation";
    std::ofstream(dir / "packaged.json") << "new";
    // A reader that opened the old copy keeps reading all of it: the new copy
    // is a new file renamed into place, not the old one truncated and rewritten.
    std::ifstream reader(dir / "LevelTable.json");
    ASSERT_TRUE(pal::files::copyAtomically(dir / "packaged.json", dir / "LevelTable.json"));
    EXPECT_EQ(slurp(reader), "old table, long enough to notice a truncation");
    std::ifstream fresh(dir / "LevelTable.json");
    EXPECT_EQ(slurp(fresh), "new");
    size_t entries = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(dir)) ++entries;
    EXPECT_EQ(entries, 2u);
}

TEST_F(FilesTest, AFailedCopyLeavesTheDestinationAsItWas) {
    std::ofstream(dir / "LevelTable.json") << "old";
    pal::log::Capture cap;
    EXPECT_FALSE(pal::files::copyAtomically(dir / "missing.json", dir / "LevelTable.json"));
    EXPECT_FALSE(pal::files::writeAtomically(dir / "no-such-folder" / "x.json", "abc", 3));
    std::ifstream in(dir / "LevelTable.json");
    EXPECT_EQ(slurp(in), "old");
    EXPECT_EQ(cap.count(pal::LogLevel::Warning), 2u);
}
