// The desktop URL opener hands the address to the opener program as one
// argument, with no shell between them, and reports whether it opened.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/log.h"
#include "platform/core/engine.h"
#include "platform/services/service_polls.h"
#include "platform/services/xdg_url_opener.h"

namespace {

namespace fs = std::filesystem;

// Runs XdgUrlOpener against a small script that stands in for the real opener program and writes
// its argument count and arguments to a file, so tests can see exactly what was passed. Every test
// starts with an empty folder holding only that script, and FAKE_EXIT sets the script's exit code.
// The program runs as a separate process, so a test must call waitAll, or run engine frames until
// the report arrives, before it looks at the results.
struct XdgUrlOpenerTest : ::testing::Test {
    // The process id keeps test processes that run at the same time out of each other's folders.
    fs::path dir = fs::path(::testing::TempDir()) / ("palomerra-opener-" + std::to_string(::getpid()));
    fs::path program = dir / "fake-xdg-open";
    fs::path out = dir / "args.txt";

    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Writes its argument count, then each argument on a line of its own.
        std::ofstream(program) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << out.string() << "'\nexit \"${FAKE_EXIT:-0}\"\n";
        // The script is started directly as a program, so it needs the execute permission.
        fs::permissions(program, fs::perms::owner_all);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string written() {
        std::ifstream in(out);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(XdgUrlOpenerTest, TheAddressIsOneArgumentThatNoShellReads) {
    // A shell would split this at the space, the semicolon and the ampersand, run touch, and
    // replace $(id) with output. The file named here would then exist.
    const std::string address = "https://store.palomerra.example/a b;touch '" + (dir / "pwned").string() + "'&$(id)";
    pal::XdgUrlOpener opener(program.string());
    pal::log::Capture log;
    std::vector<bool> reports;
    opener.openURL(address, [&](bool opened) { reports.push_back(opened); });
    opener.waitAll();
    EXPECT_EQ(reports, std::vector<bool>{true});
    // The leading 1 is the argument count: the whole address arrived as one argument, with its
    // quotes and spaces unchanged.
    EXPECT_EQ(written(), "1\n" + address + "\n");
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    EXPECT_EQ(log.count(pal::LogLevel::Warning), 0u);
}

TEST_F(XdgUrlOpenerTest, AProgramThatCannotStartOrThatFailsIsAWarningAndReportedAsNotOpened) {
    pal::log::Capture log;
    std::vector<bool> reports;
    auto report = [&](bool opened) { reports.push_back(opened); };
    // This path is never created, so the program fails to start, unlike the next case, where it
    // starts and exits with 3.
    pal::XdgUrlOpener missing((dir / "no-such-opener").string());
    missing.openURL("https://store.palomerra.example/", report);
    missing.waitAll();
    EXPECT_TRUE(log.contains(pal::LogLevel::Warning, "https://store.palomerra.example/"));
    EXPECT_EQ(reports, std::vector<bool>{false});

    ::setenv("FAKE_EXIT", "3", 1);
    pal::XdgUrlOpener failing(program.string());
    failing.openURL("market://details?id=org.palomerra.tidepool", report);
    failing.waitAll();
    ::unsetenv("FAKE_EXIT");
    EXPECT_TRUE(log.contains(pal::LogLevel::Warning, "could not open market://details?id=org.palomerra.tidepool"));
    // Both openers add to the same list, so the second false shows that the failing program made
    // exactly one report of its own.
    EXPECT_EQ(reports, (std::vector<bool>{false, false}));
}

TEST_F(XdgUrlOpenerTest, AnOpenerThatFinishesIsReportedInALaterFrameOfTheEngine) {
    pal::Engine engine;
    ::setenv("FAKE_EXIT", "3", 1);
    pal::XdgUrlOpener failing(program.string());
    std::vector<bool> reports;
    // The child gets its environment when it is started, so FAKE_EXIT can be removed as soon as
    // this call returns.
    failing.openURL("https://store.palomerra.example/", [&](bool opened) { reports.push_back(opened); });
    ::unsetenv("FAKE_EXIT");
    // Uses frames instead of waitAll to show that the engine alone delivers the report. With a 1
    // ms sleep each time, it gives up after at least 5 seconds.
    for (int i = 0; i < 5000 && reports.empty(); ++i) {
        engine.frame(1.0f / 60);
        ::usleep(1000);
    }
    EXPECT_EQ(reports, std::vector<bool>{false});
    EXPECT_EQ(engine.ensureService<pal::ServicePolls>().pending(), 0u) << "nothing left to look at";
}

TEST_F(XdgUrlOpenerTest, AnAddressThatLooksLikeAnOptionIsRefused) {
    pal::log::Capture log;
    pal::XdgUrlOpener opener(program.string());
    // Starts as true so that only a call reporting false can satisfy the check.
    bool reported = true;
    opener.openURL("--manual", [&](bool opened) { reported = opened; });
    opener.waitAll();
    EXPECT_FALSE(reported);
    // The script writes this file whenever it runs, so its absence shows the program was not
    // started at all.
    EXPECT_FALSE(fs::exists(out));
    EXPECT_TRUE(log.contains(pal::LogLevel::Warning, "not an address"));
}

}  // namespace
