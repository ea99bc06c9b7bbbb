// What the player is told when a share or a link meets the desktop through
// the real input path: the menu's SHARE with the desktop share sheet and the
// desktop opener (a fake opener program that works, fails or is missing), and
// the menu's links and the promoted games when nothing opens them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "../platform/draw/draw_test_support.h"
#include "Scripts/OpenLink.h"
#include "Scripts/Test.h"
#include "front_end_fixture.h"
#include "shared/settings.h"
#include "platform/app/application.h"
#include "platform/render/render_backend.h"
#include "platform/services/desktop_share_sheet.h"
#include "platform/services/xdg_url_opener.h"

namespace {
namespace fs = std::filesystem;

// Works exits with 0. Fails notes the address it was given and then exits with 4. With Missing,
// the path handed to the opener names a program that is never written.
enum class Opener { Works, Fails, Missing };

class ShareReports : public FrontEnd {
protected:
    fs::path pictures;
    fs::path folder;
    fs::path openerLog;

    void SetUp() override {
        // The base fixture is set up first, because the paths and the backend below are built from
        // its data directory and engine.
        FrontEnd::SetUp();
        pictures = dataDir() / "Pictures";
        folder = pictures / pal::app::kProductName;
        openerLog = dataDir() / "opened.txt";
        pal::Rendering::install(engine(), std::make_shared<draw_test::FakeBackend>(27, 48));
    }

    // The desktop opener over a fake opener program that notes its argument.
    void installOpener(Opener kind) {
        const fs::path program = dataDir() / "fake-xdg-open";
        // The script appends its first argument as a line of the log, so the log shows every call,
        // failed ones included. The stream is a temporary, closed at the end of this statement, so
        // the script is complete before anything runs it.
        std::ofstream(program) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << openerLog.string() << "'\nexit "
                               << (kind == Opener::Fails ? 4 : 0) << "\n";
        // A file written through a stream has no execute permission, and without it Works would
        // behave as a failure to start.
        fs::permissions(program, fs::perms::owner_all);
        pal::services::install(std::make_unique<pal::XdgUrlOpener>(
            kind == Opener::Missing ? (dataDir() / "no-such-opener").string() : program.string()));
    }
    void installDesktopSheet() { pal::services::install(std::make_unique<pal::DesktopShareSheet>(folder)); }

    void startMenu() {
        startScene("Main Manu");
        run(2.5);  // the intro
    }
    // Frames, with the opener program given real time to finish, until the toast says something.
    std::string toastOnceSaid(double seconds = 10) {
        // The deadline is in real time because the opener is a separate process, which the game's
        // frames do not wait for.
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (text("Canvas/Toast/Text").empty() && std::chrono::steady_clock::now() < end) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // After a timeout this is the empty string, which ALinkThatOpensShowsNothing expects.
        return text("Canvas/Toast/Text");
    }
    // Gives an empty string while the log does not exist yet, so it can be polled before the
    // opener has run.
    std::string openerSaw() {
        std::ifstream in(openerLog);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

struct ShareCase {
    const char* name;
    Opener opener;
    // Puts something in the way of the pictures folder; true when the share can be saved.
    std::function<bool(const fs::path& pictures)> prepare;
};

class MenuShare : public ShareReports, public ::testing::WithParamInterface<ShareCase> {};

TEST_P(MenuShare, TheToastSaysWhereThePictureWentOrThatItCouldNotBeSaved) {
    const ShareCase& c = GetParam();
    // The obstacle has to be in place before the tap, since the share writes its files after it.
    const bool saves = c.prepare(pictures);
    installOpener(c.opener);
    installDesktopSheet();
    startMenu();
    tap("Canvas/ShareButton");
    // The toast depends on the saving alone: with a failing or missing opener the picture is still
    // reported as saved.
    EXPECT_EQ(toastOnceSaid(), saves ? "Saved to Pictures/Palomerra" : ::Test::kShareFailed);
    // Where a plain file stands in for a folder on the way, the path counts as not found, so this
    // gives false instead of throwing.
    EXPECT_EQ(fs::is_regular_file(folder / "screenshot.png"), saves);
    EXPECT_EQ(fs::is_regular_file(folder / "screenshot.txt"), saves);
    if (c.opener == Opener::Works && saves) {
        // The toast can appear before the opener has written its line, so the log is polled for up
        // to 2000 × 5 ms, 10 seconds.
        for (int i = 0; i < 2000 && openerSaw().empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // The opener is given the folder, not the picture, and exactly once.
        EXPECT_EQ(openerSaw(), folder.string() + "\n");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Desktop, MenuShare,
    ::testing::Values(
        ShareCase{"IntoTheFolder", Opener::Works, [](const fs::path&) { return true; }},
        ShareCase{"WithAFailingOpener", Opener::Fails, [](const fs::path&) { return true; }},
        ShareCase{"WithoutAnOpener", Opener::Missing, [](const fs::path&) { return true; }},
        ShareCase{"WhereAFileTakesTheFolder", Opener::Works,
                  [](const fs::path& p) {
                      // The parent has to exist, or the stream below would silently create nothing
                      // and the folder would stay free.
                      fs::create_directories(p);
                      std::ofstream(p / pal::app::kProductName) << "not a folder";
                      return false;
                  }},
        ShareCase{"WhereAFileTakesThePicturesFolder", Opener::Works,
                  [](const fs::path& p) {
                      // One level higher than the case above: Pictures itself is a file, so no
                      // folder can be made in it.
                      std::ofstream(p) << "not a folder";
                      return false;
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

struct LinkCase {
    const char* name;
    Opener opener;
};

class LinksThatDoNotOpen : public ShareReports, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(LinksThatDoNotOpen, ShowTheAddressOnTheToast) {
    installOpener(GetParam().opener);
    const std::string holders = "Canvas/CustomAdsPanel/Frame/Holders";
    // The promoted game on the panel's first holder, whose name is its index.
    auto firstPromoted = [&] {
        const int game = std::stoi(must(holders).child(0)->name());
        return game::settings::storeWebPage(game::settings::kPromotedGames[size_t(game)].packageId);
    };
    struct Button {
        const char* name;
        std::function<std::string()> tapIt;  // taps the button, giving the address it opens
    } buttons[] = {
        {"Rate",
         [&] {
             tap("Canvas/LowerBar/Rate");
             return game::settings::storeWebPage(pal::app::kPackageIdentifier);
         }},
        {"Like",
         [&] {
             tap("Canvas/LowerBar/Like");
             return std::string(game::settings::kSocialWebAddress);
         }},
        {"a promoted game",
         [&] {
             tap("Canvas/LowerBar/MoreGames");
             run(0.3);
             // Worked out before the tap, so it does not depend on what the tap does to the panel.
             const std::string address = firstPromoted();
             tap(holders + "/" + must(holders).child(0)->name());
             return address;
         }},
    };
    for (const Button& b : buttons) {
        SCOPED_TRACE(b.name);
        // The menu starts anew for each button, because toastOnceSaid returns the first text it
        // finds and would take an earlier button's message for this one's.
        startMenu();
        const std::string address = b.tapIt();
        EXPECT_EQ(toastOnceSaid(), open_link::cannotOpen(address));
    }
}

INSTANTIATE_TEST_SUITE_P(Desktop, LinksThatDoNotOpen,
                         ::testing::Values(LinkCase{"WhenTheOpenerFails", Opener::Fails},
                                           LinkCase{"WhenThereIsNoOpener", Opener::Missing}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShareReports, ALinkThatOpensShowsNothing) {
    installOpener(Opener::Works);
    startMenu();
    tap("Canvas/LowerBar/Rate");
    // With nothing on the toast this waits the whole second, which also gives the opener time to
    // write the line checked next.
    EXPECT_EQ(toastOnceSaid(1), "");
    EXPECT_EQ(openerSaw(), game::settings::storeWebPage(pal::app::kPackageIdentifier) + "\n");
}

}  // namespace
