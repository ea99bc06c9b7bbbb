// Packaged files that are not what they should be on the player's machine: a
// font that is a FIFO (opening it would wait for a writer forever) or not a
// font at all. The game starts within a bounded time, the other packaged face
// sets every text, and the log names the file at fault.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>

#include "platform/app/application.h"
#include "platform/store/store_test_support.h"
#include "program_run.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* kRegular = "DejaVuSans.ttf";
constexpr const char* kBold = "DejaVuSans-Bold.ttf";

struct FontCase {
    const char* name;
    std::function<void(const fs::path& fonts)> damage;
    const char* message;
    bool textsDrawn;
};
void PrintTo(const FontCase& c, std::ostream* os) { *os << c.name; }

void fifo(const fs::path& p) {
    fs::remove(p);
    ::mkfifo(p.c_str(), 0600);
}

const FontCase kCases[] = {
    {"RegularIsAFifo", [](const fs::path& f) { fifo(f / kRegular); }, "DejaVuSans.ttf cannot be used (is a FIFO)", true},
    {"BoldIsAFifo", [](const fs::path& f) { fifo(f / kBold); }, "DejaVuSans-Bold.ttf cannot be used (is a FIFO)", true},
    {"RegularIsNotAFont",
     [](const fs::path& f) {
         fs::remove(f / kRegular);
         std::ofstream(f / kRegular) << "not a font";
     },
     "DejaVuSans.ttf cannot be used (", true},
    {"BothAreFifos",
     [](const fs::path& f) {
         fifo(f / kRegular);
         fifo(f / kBold);
     },
     "neither font can be used", false},
};

class PackagedFont : public ::testing::TestWithParam<FontCase> {};
}  // namespace

TEST_P(PackagedFont, NeverHangsTheStartAndTheOtherFaceSetsTheTexts) {
    const FontCase& c = GetParam();
    store_test::TempFolder tmp;
    // The packaged assets, the fonts copied so that one can be damaged.
    const fs::path packaged = pal::app::assetsPath();
    const fs::path assets = tmp / "assets";
    fs::create_directories(assets / "fonts");
    for (const auto& entry : fs::directory_iterator(packaged))
        if (entry.path().filename() != "fonts") fs::create_symlink(entry.path(), assets / entry.path().filename());
    for (const char* font : {kRegular, kBold}) fs::copy_file(packaged / "fonts" / font, assets / "fonts" / font);
    c.damage(assets / "fonts");

    const auto run = robustness::runProgram({"--headless", "--frames", "3", "--data-dir", (tmp / "data").string(),
                                             "--assets-dir", assets.string(), "--dump", (tmp / "end.json").string()},
                                            {}, 30);
    ASSERT_FALSE(run.hung) << "the game waited on a font";
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    // glyphRect is in the dump only for texts that fonts set.
    EXPECT_EQ(store_test::readBytes(tmp / "end.json").find("glyphRect") != std::string::npos, c.textsDrawn);
}

INSTANTIATE_TEST_SUITE_P(Table, PackagedFont, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });
