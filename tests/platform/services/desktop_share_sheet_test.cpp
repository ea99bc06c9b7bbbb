// Sharing on the desktop: the pictures folder, the copies and their notes,
// and the folder opened without a shell.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/app/files.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/draw/draw_test_support.h"
#include "platform/services/desktop_share_sheet.h"
#include "platform/services/recording_url_opener.h"
#include "platform/services/services.h"
#include "platform/services/user_dirs.h"

using namespace pal;
namespace fs = std::filesystem;

// Covers how a shared picture ends up in a folder on disk: first the parser that finds the
// pictures folder in the text of a user-dirs file, then DesktopShareSheet, which copies the
// picture, writes a note beside it and opens the folder. The fixture's tests share through one
// helper, which insists on a single report made before share returns, and then read the copies
// back from a temporary data folder. Opening goes to a recording opener that fills the fixture's
// list, so a test can compare exactly what was opened.
TEST(UserDirs, ThePicturesLineIsReadAsXdgUserDirReadsIt) {
    const fs::path home = "/home/ana";
    const std::pair<const char*, const char*> cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/ana/Pictures"},
        {"# made by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         "/home/ana/Bilder"},
        {"XDG_PICTURES_DIR=\"/srv/photos\"", "/srv/photos"},
        {"  XDG_PICTURES_DIR = \"$HOME/My \\\"Pics\\\"\"\r\n", "/home/ana/My \"Pics\""},
        {"XDG_PICTURES_DIR=\"$HOME/\"\n", "/home/ana"},
        {"XDG_PICTURES_DIR=\"$HOME/A\"\nXDG_PICTURES_DIR=\"$HOME/B\"\n", "/home/ana/B"},  // the last one counts
        {"XDG_PICTURES_DIR=\"relative/dir\"\n", ""},
        {"XDG_PICTURES_DIR=$HOME/Pictures\n", ""},
        {"XDG_PICTURES_DIRS=\"$HOME/x\"\n", ""},
        {"#XDG_PICTURES_DIR=\"$HOME/x\"\n", ""},
        {"", ""},
    };
    for (const auto& [text, expected] : cases) {
        const auto found = user_dirs::fromUserDirsFile(text, "XDG_PICTURES_DIR", home);
        // An empty expected string means no folder was found, so a relative path, a missing quote
        // and a longer key such as XDG_PICTURES_DIRS are all rejected the same way.
        EXPECT_EQ(found ? found->string() : "", expected) << text;
    }
}

namespace {
struct DesktopShareTest : ::testing::Test {
    draw_test::TempDataFolder data;
    Engine engine;
    std::vector<std::string> opened;
    // Both paths are built from data.path(), and members are initialised in the order they are
    // declared, so data has to stay above them.
    fs::path folder = data.path() / "Pictures" / "Palomerra";
    fs::path picture = data.path() / "screenshot.png";

    void SetUp() override {
        services::install(std::make_unique<RecordingUrlOpener>(opened));
        std::ofstream(picture) << "picture one";
    }
    // Shares and gives the report, which comes before share returns.
    ShareResult shareWith(DesktopShareSheet& sheet, const ShareContent& content) {
        ShareResult got;
        int reports = 0;
        // The callback writes to locals of this helper by reference, so it must not run after
        // share returns. The count below catches a report that is late, missing or repeated.
        sheet.share(content, [&](const ShareResult& r) {
            got = r;
            ++reports;
        });
        EXPECT_EQ(reports, 1);
        return got;
    }
    static std::string read(const fs::path& p) {
        std::string s;
        EXPECT_TRUE(files::readAll(p, s)) << p;
        return s;
    }
};
}  // namespace

TEST_F(DesktopShareTest, ThePictureAndItsTextGoIntoTheFolderWhichIsOpened) {
    DesktopShareSheet sheet(folder);
    const ShareResult r = shareWith(sheet, {picture, "Palomerra", "Jump!\nhttps://example\n"});
    EXPECT_EQ(r.outcome, ShareResult::Outcome::Saved);
    // The reported place is the last two parts of the folder's path, not the full path.
    EXPECT_EQ(r.place, "Pictures/Palomerra");
    EXPECT_EQ(read(folder / "screenshot.png"), "picture one");
    // The note is the title, an empty line and then the text exactly as given; the final newline
    // here comes from the text itself.
    EXPECT_EQ(read(folder / "screenshot.txt"), "Palomerra\n\nJump!\nhttps://example\n");
    EXPECT_EQ(opened, std::vector<std::string>{folder.string()});
}

TEST_F(DesktopShareTest, ALaterShareOfTheSameNameKeepsTheEarlierOne) {
    DesktopShareSheet sheet(folder);
    shareWith(sheet, {picture, "s", "t"});
    // Opening the stream truncates the file, so the source keeps its name but has new contents for
    // the second share.
    std::ofstream(picture) << "picture two";
    shareWith(sheet, {picture, "s", "t2"});
    EXPECT_EQ(read(folder / "screenshot.png"), "picture one");
    // The number goes before the extension, and the note takes the same number, so a picture and
    // its text stay a pair.
    EXPECT_EQ(read(folder / "screenshot (2).png"), "picture two");
    EXPECT_EQ(read(folder / "screenshot (2).txt"), "s\n\nt2");
}

TEST_F(DesktopShareTest, WhatCannotBeSavedIsReportedWithItsReasonAndOpensNothing) {
    // The order matters: the second case puts a plain file where the folder would go, which works
    // only if the failed first share has not already created that folder.
    struct Case {
        const char* name;
        std::function<void()> prepare;
        fs::path file;
        const char* reason;
    } cases[] = {
        {"a missing picture", [] {}, data.path() / "gone.png", "nothing to share"},
        {"a file where the folder goes", [&] { std::ofstream(folder) << "x"; }, picture, "cannot share into"},
    };
    // Only the parent is made, so that the second case can create its blocking file there.
    fs::create_directories(folder.parent_path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        DesktopShareSheet sheet(folder);
        // A fresh capture for each case means the warning found below belongs to that case and not
        // to the one before.
        log::Capture cap;
        const ShareResult r = shareWith(sheet, {c.file, "s", "t"});
        EXPECT_EQ(r.outcome, ShareResult::Outcome::Failed);
        EXPECT_NE(r.reason.find(c.reason), std::string::npos) << r.reason;
        EXPECT_TRUE(cap.contains(LogLevel::Warning, c.reason));
        EXPECT_TRUE(opened.empty());
    }
}

TEST_F(DesktopShareTest, WithoutAFolderItUsesThePicturesFolderOfTheUserDirsFile) {
    const fs::path config = data.path() / "config";
    fs::create_directories(config);
    std::ofstream(config / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n";
    const char* oldHome = std::getenv("HOME");
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    // The values are copied now because setenv may invalidate what getenv returned. Afterwards the
    // old pointers serve only to tell whether each variable was set.
    const std::string savedHome = oldHome ? oldHome : "", savedConfig = oldConfig ? oldConfig : "";
    setenv("HOME", data.path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    EXPECT_EQ(DesktopShareSheet().folder(), data.path() / "Fotos" / "Palomerra");
    // With the file gone the sheet falls back to Pictures under HOME.
    fs::remove(config / "user-dirs.dirs");
    EXPECT_EQ(DesktopShareSheet().folder(), data.path() / "Pictures" / "Palomerra");
    // A variable that was unset is removed again rather than left as an empty string. The checks
    // above are EXPECTs, so a mismatch still reaches these lines.
    oldHome ? setenv("HOME", savedHome.c_str(), 1) : unsetenv("HOME");
    oldConfig ? setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1) : unsetenv("XDG_CONFIG_HOME");
}
