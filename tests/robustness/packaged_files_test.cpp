// Packaged files that are not what they should be on the player's machine: a
// font that is a FIFO (opening it would wait for a writer forever) or not a
// font at all. The game starts within a bounded time, the other packaged face
// sets every text, and the log names the file at fault; with neither face the
// program names both files and stops (status 2). An assets folder without
// fonts (an installed package's) sets every text in the system's faces.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <utility>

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
    const char* message;  // null: no font is named at fault
    bool plays;           // false: the program stops, every text would be missing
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
     "DejaVuSans.ttf: is a FIFO; ", false},
    {"NeitherIsInTheAssets",
     [](const fs::path& f) {
         fs::remove(f / kRegular);
         fs::remove(f / kBold);
     },
     nullptr, true},
};

class PackagedFont : public ::testing::TestWithParam<FontCase> {};

size_t count(const std::string& text, const std::string& word) {
    size_t n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
    return n;
}

// The first frames of an arena (its texts are in both faces) dumped, with
// `assets`; the number of texts that fonts set (only those have a
// glyphRect) and what the game said.
std::pair<size_t, robustness::ProgramResult> setTexts(const store_test::TempFolder& tmp, const fs::path& assets) {
    const auto run = robustness::runProgram({"--headless", "--frames", "30", "--scene", "Gameplay1", "--data-dir",
                                             (tmp / "data").string(),
                                             "--assets-dir", assets.string(), "--dump", (tmp / "end.json").string()},
                                            {}, 30);
    return {count(store_test::readBytes(tmp / "end.json"), "\"glyphRect\""), run};
}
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
    for (const auto& font : fs::directory_iterator(packaged / "fonts"))
        fs::copy_file(font.path(), assets / "fonts" / font.path().filename());
    c.damage(assets / "fonts");

    static const size_t healthy = [] {
        store_test::TempFolder fresh;
        return setTexts(fresh, pal::app::assetsPath()).first;
    }();
    ASSERT_GT(healthy, 0u);

    const auto [texts, run] = setTexts(tmp, assets);
    ASSERT_FALSE(run.hung) << "the game waited on a font";
    EXPECT_EQ(run.status, c.plays ? 0 : 2) << run.output;
    if (c.message) {
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    } else {
        EXPECT_EQ(run.output.find("cannot be used"), std::string::npos) << run.output;
    }
    // Every text is set, in the other face.
    if (c.plays) {
        EXPECT_EQ(texts, healthy);
    } else {
        EXPECT_NE(run.output.find("palomerra: neither font can be used ("), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("DejaVuSans-Bold.ttf: is a FIFO)"), std::string::npos) << run.output;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, PackagedFont, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });
