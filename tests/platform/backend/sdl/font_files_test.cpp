// Where the two faces come from: the assets folder's fonts/ when a face is
// there (the source tree), else the system's font folder (an installed
// package, which carries none). A face missing from both is named with the
// package that provides it, and the other face sets every text.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/app/application.h"
#include "platform/core/log.h"
#include "platform/backend/sdl/desktop.h"
#include "platform/backend/sdl/font_files.h"
#include "platform/backend/sdl/text_textures.h"

using namespace pal;
namespace fs = std::filesystem;

namespace {
constexpr const char* kRegular = "DejaVuSans.ttf";
constexpr const char* kBold = "DejaVuSans-Bold.ttf";
// Carried in the assets by every build: no system folder has them.
constexpr const char* kCjk[] = {"NotoSansCJK-ja-Regular.otf", "NotoSansCJK-ja-Bold.otf", "NotoSansCJK-zh_CN-Regular.otf",
                                "NotoSansCJK-zh_CN-Bold.otf"};

// An assets folder and a system font folder of the test's own, both empty.
struct FontFolders : ::testing::Test {
    // The process id keeps test processes running at the same time out of each other's folders.
    fs::path root = fs::path(::testing::TempDir()) / ("palomerra-font-files-" + std::to_string(::getpid()));
    fs::path assets = root / "assets";
    fs::path system = root / "system";
    // Member initialisers run before SetUp redirects the assets path, so this still points at the
    // real fonts that give() copies from. The two previous paths below are saved at the same
    // moment, for TearDown to put back.
    fs::path source = fs::path(app::assetsPath()) / "fonts";
    std::string previousAssets = app::assetsPath();
    std::string previousSystem = sdl::systemFontsPath();

    void SetUp() override {
        fs::create_directories(assets / "fonts");
        fs::create_directories(system);
        // Both paths are settings of the whole process, so they have to be restored in TearDown or
        // later tests would look for fonts in a deleted folder.
        app::setAssetsPath(assets.string());
        sdl::setSystemFontsPath(system.string());
    }
    void TearDown() override {
        app::setAssetsPath(previousAssets);
        sdl::setSystemFontsPath(previousSystem);
        fs::remove_all(root);
    }
    // copy_file throws when the source is missing or the target already exists, so a face can be
    // given to a folder only once.
    void give(const fs::path& folder, const char* face) { fs::copy_file(source / face, folder / face); }
};

TEST_F(FontFolders, AFaceInTheAssetsIsReadThereAndAMissingOneFromTheSystem) {
    give(assets / "fonts", kRegular);
    give(system, kBold);
    // The Japanese and Chinese faces are supplied as well because a missing one logs a warning,
    // and this test ends by expecting none.
    for (const char* cjk : kCjk) give(assets / "fonts", cjk);
    EXPECT_EQ(sdl::fontFile(kRegular).path, (assets / "fonts" / kRegular).string());
    EXPECT_FALSE(sdl::fontFile(kRegular).system);
    EXPECT_EQ(sdl::fontFile(kBold).path, (system / kBold).string());
    EXPECT_TRUE(sdl::fontFile(kBold).system);

    log::Capture capture;
    EXPECT_EQ(sdl::fontProblem(), "");
    sdl::TextSizes sizes;
    EXPECT_TRUE(sizes.get("Dive", true, 40, 800, sdl::TextAlign::Center));
    EXPECT_EQ(capture.count(LogLevel::Warning) + capture.count(LogLevel::Error), 0u);
}

TEST_F(FontFolders, ADamagedFaceInTheAssetsIsReportedNotPassedOver) {
    ::mkfifo((assets / "fonts" / kBold).c_str(), 0600);
    // A good copy in the system folder makes a fallback visible: the path must still be the one in
    // the assets. What stands there is a FIFO, present but no regular file. Reading it would wait
    // for a writer, so only the path is asked for.
    give(system, kBold);
    EXPECT_EQ(sdl::fontFile(kBold).path, (assets / "fonts" / kBold).string());
}

TEST_F(FontFolders, AFaceMissingEverywhereIsNamedWithItsPackageAndTheOtherSetsItsTexts) {
    give(system, kRegular);
    log::Capture capture;
    EXPECT_EQ(sdl::fontProblem(), "");
    sdl::TextSizes sizes;
    // Bold is in neither folder, so this request has to be met by the regular face. The equal
    // block sizes below show it, since both calls differ only in the bold flag.
    const auto bold = sizes.get("Dive", true, 40, 800, sdl::TextAlign::Center);
    const auto regular = sizes.get("Dive", false, 40, 800, sdl::TextAlign::Center);
    ASSERT_TRUE(bold);
    ASSERT_TRUE(regular);
    EXPECT_EQ(bold->block, regular->block) << "the regular face sets the bold texts";
    // For a face found nowhere, the warning gives the system folder's path, the last place looked
    // in.
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "the font " + (system / kBold).string() + " cannot be used ("));
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "the package fonts-dejavu-core provides it); " +
                                                        (system / kRegular).string() + " sets its texts"));
}

TEST_F(FontFolders, WithoutTheJapaneseAndChineseFacesTheirCharactersAreMissingGlyphsAndTheRestDraws) {
    give(assets / "fonts", kRegular);
    give(assets / "fonts", kBold);
    log::Capture capture;
    sdl::TextSizes sizes;
    // The six escaped bytes are two characters of three UTF-8 bytes each, hence two missing
    // glyphs. The ink check then shows that "OK" was still drawn.
    const auto set = sizes.get("OK \xE5\x9B\x9E\xE8\xBB\xA2", false, 40, 800, sdl::TextAlign::Center);  // OK 回転
    ASSERT_TRUE(set);
    EXPECT_EQ(set->missingGlyphs, 2);
    EXPECT_GT(set->ink.z, 0);
    // Unlike the DejaVu faces, these are reported with their assets path, because the system
    // folder is no source for them.
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "the font " + (assets / "fonts" / kCjk[0]).string() + " cannot be used ("));
    EXPECT_EQ(capture.count(LogLevel::Error), 0u);
}

TEST_F(FontFolders, WithNeitherFaceAnywhereTheProblemNamesBothAndThePackage) {
    // Nothing was given to either folder, so both lookups fail and the problem text has to list
    // the regular face first and the bold one after it.
    const std::string problem = sdl::fontProblem();
    EXPECT_NE(problem.find("neither font can be used (" + (system / kRegular).string() + ": "), std::string::npos)
        << problem;
    EXPECT_NE(problem.find((system / kBold).string() + ": "), std::string::npos) << problem;
    EXPECT_NE(problem.find("the package fonts-dejavu-core provides it"), std::string::npos) << problem;
    // Texts are not set, and nothing fails harder than that.
    log::Capture capture;
    sdl::TextSizes sizes;
    EXPECT_FALSE(sizes.get("Dive", false, 40, 800, sdl::TextAlign::Center));
    EXPECT_TRUE(capture.contains(LogLevel::Error, "neither font can be used"));
}

}  // namespace
