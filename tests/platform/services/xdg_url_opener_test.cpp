// The desktop URL opener hands the address to the opener program as one
// argument, with no shell between them, and reports what fails.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/log.h"
#include "platform/services/xdg_url_opener.h"

namespace {

namespace fs = std::filesystem;

// A small shell script stands in for the desktop's opener and writes the arguments it was given to
// a file, which the tests read back. The opener starts it as a separate process, so waitAll() has
// to come before looking at the file or the captured warnings. Each test gets a new folder named
// after the process id.
struct XdgUrlOpenerTest : ::testing::Test {
    fs::path dir = fs::path(::testing::TempDir()) / ("palomerra-opener-" + std::to_string(::getpid()));
    fs::path program = dir / "fake-xdg-open";
    fs::path out = dir / "args.txt";

    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Writes its argument count, then each argument on a line of its own.
        std::ofstream(program) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << out.string() << "'\nexit \"${FAKE_EXIT:-0}\"\n";
        // Without the execute bit the script could not be started. Its stream is already closed,
        // which matters because Linux refuses to run a file still open for writing.
        fs::permissions(program, fs::perms::owner_all);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Gives an empty string when the script never ran, as there is no file to read.
    std::string written() {
        std::ifstream in(out);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(XdgUrlOpenerTest, TheAddressIsOneArgumentThatNoShellReads) {
    // Space, semicolon, quotes, ampersand and $( ) all mean something to a shell. If one read this
    // address, it would split it and the touch would create the file checked for below.
    const std::string address = "https://store.palomerra.example/a b;touch '" + (dir / "pwned").string() + "'&$(id)";
    pal::XdgUrlOpener opener(program.string());
    pal::log::Capture log;
    opener.openURL(address);
    opener.waitAll();
    // The leading 1 is the argument count, so the address arrived whole and unchanged.
    EXPECT_EQ(written(), "1\n" + address + "\n");
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    EXPECT_EQ(log.count(pal::LogLevel::Warning), 0u);
}

TEST_F(XdgUrlOpenerTest, AProgramThatCannotStartOrThatFailsIsAWarning) {
    pal::log::Capture log;
    pal::XdgUrlOpener missing((dir / "no-such-opener").string());
    missing.openURL("https://store.palomerra.example/");
    missing.waitAll();
    EXPECT_TRUE(log.contains(pal::LogLevel::Warning, "https://store.palomerra.example/"));

    ::setenv("FAKE_EXIT", "3", 1);
    // The script inherits FAKE_EXIT and ends with status 3: it starts properly but reports
    // failure, unlike the missing program above.
    pal::XdgUrlOpener failing(program.string());
    failing.openURL("market://details?id=org.palomerra.tidepool");
    failing.waitAll();
    ::unsetenv("FAKE_EXIT");
    EXPECT_TRUE(log.contains(pal::LogLevel::Warning, "could not open market://details?id=org.palomerra.tidepool"));
}

TEST_F(XdgUrlOpenerTest, AnAddressThatLooksLikeAnOptionIsRefused) {
    pal::log::Capture log;
    pal::XdgUrlOpener opener(program.string());
    opener.openURL("--manual");
    opener.waitAll();
    // No argument file means the program was never started, so the refusal comes before the
    // launch.
    EXPECT_FALSE(fs::exists(out));
    EXPECT_TRUE(log.contains(pal::LogLevel::Warning, "not an address"));
}

}  // namespace
