// What a player, a packaging script or an automation author hands the
// program on its command line: numbers that are not finite or out of range,
// scripts that are not files, dumps aimed at what is not ours. Each is refused
// with a message naming the option or the file, with exit status 2, at once
// (nothing waits on a FIFO, nothing runs forever), and nothing is written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/store/store_test_support.h"
#include "program_run.h"

namespace fs = std::filesystem;

namespace {

struct Case {
    const char* name;
    std::vector<std::string> args;  // "@" at the start of an argument: a path in the test's folder
    const char* message;            // part of the error message
    std::function<void(const fs::path& folder)> make = {};
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

void writeScript(const fs::path& p) { std::ofstream(p) << "frames 1\n"; }

const Case kCases[] = {
    {"SecondsNaN", {"--seconds", "nan"}, "--seconds: 'nan'"},
    {"SecondsInfinite", {"--seconds", "inf"}, "--seconds: 'inf'"},
    {"SecondsNegative", {"--seconds", "-1"}, "--seconds"},
    {"SecondsHuge", {"--seconds", "1e300"}, "--seconds"},
    {"FpsZero", {"--fps", "0"}, "--fps"},
    {"FpsNaN", {"--fps", "nan"}, "--fps"},
    {"FramesNegative", {"--frames", "-5"}, "--frames"},
    {"FramesFraction", {"--frames", "1.5"}, "--frames"},
    {"SeedNegative", {"--seed", "-1"}, "--seed"},
    {"SeedNaN", {"--seed", "nan"}, "--seed"},
    {"SafeAreaJunk", {"--safe-area", "1,2,3,4junk"}, "--safe-area"},
    {"SafeAreaThree", {"--safe-area", "1,2,3"}, "--safe-area"},
    {"SafeAreaFloat", {"--safe-area", "1,2,3.5,4"}, "--safe-area"},
    {"SafeAreaEmptyWidth", {"--safe-area", "1,2,0,4"}, "--safe-area"},
    {"WindowJunk", {"--window", "540x960x2"}, "--window"},
    {"ScriptIsADirectory", {"--script", "@folder"}, "is a directory",
     [](const fs::path& f) { fs::create_directory(f / "folder"); }},
    {"ScriptIsAFifo", {"--script", "@fifo"}, "is a FIFO", [](const fs::path& f) { ::mkfifo((f / "fifo").c_str(), 0600); }},
    {"ScriptIsDevZero", {"--script", "/dev/zero"}, "is a device"},
    {"ScriptIsHuge", {"--script", "@huge.script"}, "is larger than",
     [](const fs::path& f) {
         std::ofstream(f / "huge.script") << "frames 1\n";
         fs::resize_file(f / "huge.script", 5u << 20);
     }},
    {"ScriptWithTerminalEscapes", {"--script", "@bad.script"}, "found '\\x1b[2J\\x07'",
     [](const fs::path& f) { std::ofstream(f / "bad.script") << "frames \x1b[2J\a\n"; }},
    {"DumpNotJson", {"--dump", "@end.txt"}, ".json"},
    {"DumpOverASymlink", {"--dump", "@end.json"}, "not a regular file",
     [](const fs::path& f) {
         std::ofstream(f / "target.json") << "keep";
         fs::create_symlink(f / "target.json", f / "end.json");
     }},
    {"DumpOverAFifo", {"--dump", "@end.json"}, "not a regular file",
     [](const fs::path& f) { ::mkfifo((f / "end.json").c_str(), 0600); }},
    {"DumpOverTheScript", {"--script", "@play.json", "--dump", "@play.json"}, "is the script",
     [](const fs::path& f) { writeScript(f / "play.json"); }},
    // An empty value is not "not given": it would play in the player's own
    // folder, or pass without playing anything.
    {"DataDirEmpty", {"--data-dir", ""}, "--data-dir: an empty value is not allowed"},
    {"ScriptEmpty", {"--script", ""}, "--script: an empty value is not allowed"},
    {"DumpEmpty", {"--dump", ""}, "--dump: an empty value is not allowed"},
    {"SceneEmpty", {"--scene", ""}, "--scene: an empty value is not allowed"},
    {"AssetsDirEmpty", {"--assets-dir", ""}, "--assets-dir: an empty value is not allowed"},
};

class ProgramInput : public ::testing::TestWithParam<Case> {};

}  // namespace

TEST_P(ProgramInput, IsRefusedAtOnceWithAMessageThatNamesIt) {
    const Case& c = GetParam();
    store_test::TempFolder tmp;
    if (c.make) c.make(tmp.path());
    std::vector<std::string> args{"--headless", "--data-dir", (tmp / "data").string()};
    for (const auto& a : c.args) args.push_back(a.starts_with("@") ? (tmp / a.substr(1)).string() : a);
    const auto before = store_test::readBytes(tmp / "target.json");

    // A home of the test's own: a refusal that broke would otherwise play in
    // the real player's folder.
    const auto run = robustness::runProgram(
        args, {"HOME=" + (tmp / "home").string(), "XDG_DATA_HOME=" + (tmp / "xdg").string()}, 30);
    EXPECT_FALSE(run.hung) << "the program never ended";
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    for (const char ch : run.output)
        EXPECT_TRUE(ch == '\n' || static_cast<unsigned char>(ch) >= 0x20) << "a raw control character in the output";
    // Refused before the game starts: no store, and what a dump would have replaced is as it was.
    EXPECT_FALSE(fs::exists(tmp / "data" / "prefs.sqlite"));
    EXPECT_FALSE(fs::exists(tmp / "xdg"));
    EXPECT_EQ(store_test::readBytes(tmp / "target.json"), before);
    EXPECT_TRUE(std::string(c.name) != "DumpOverASymlink" || fs::is_symlink(tmp / "end.json"));
}

INSTANTIATE_TEST_SUITE_P(Table, ProgramInput, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProgramInput, GoodOptionsStillRunAndTheHelpListsThemAll) {
    store_test::TempFolder tmp;
    const auto run = robustness::runProgram({"--headless", "--data-dir", (tmp / "data").string(), "--frames", "3",
                                             "--fps", "30", "--seed", "7", "--safe-area", "0,40,540,880", "--dump",
                                             (tmp / "end.json").string()});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(fs::exists(tmp / "end.json"));

    // The layout a manual-page generator reads: a usage line, then the options.
    const auto help = robustness::runProgram({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.output.starts_with("Usage: palomerra")) << help.output;
    for (const char* option : {"--headless", "--script", "--dump", "--seed", "--fps", "--seconds", "--frames",
                               "--scene", "--data-dir", "--assets-dir", "--window", "--safe-area", "--no-ads",
                               "--quit-after-first-frame", "--version", "--help"})
        EXPECT_NE(help.output.find(option), std::string::npos) << option;
}

namespace {
struct OutputCase {
    const char* name;
    const char* command;  // the script's line, naming the file "out"
    const char* file;     // what the script names
    std::function<bool(const fs::path& at)> make;  // false: this machine cannot make it
};
void PrintTo(const OutputCase& c, std::ostream* os) { *os << c.name; }

bool linkToTarget(const fs::path& at) {
    std::ofstream(at.parent_path() / "target.json") << "keep";
    fs::create_symlink(at.parent_path() / "target.json", at);
    return true;
}
const OutputCase kOutputCases[] = {
    {"DumpOverASymlink", "dump", "end.json", linkToTarget},
    {"ScreenshotOverASymlink", "screenshot", "shot.png", linkToTarget},
    {"ScreenshotOverAFifo", "screenshot", "shot.png", [](const fs::path& at) { return ::mkfifo(at.c_str(), 0600) == 0; }},
    {"ScreenshotOverADevice", "screenshot", "shot.png",
     [](const fs::path& at) { return ::mknod(at.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0; }},
};

class ScriptOutput : public ::testing::TestWithParam<OutputCase> {};
}  // namespace

// A script's own dump and screenshots keep to the --dump rule: never over a
// symlink, a FIFO or a device; the line fails and what is there stays.
TEST_P(ScriptOutput, IsRefusedOverWhatIsNotARegularFile) {
    const OutputCase& c = GetParam();
    store_test::TempFolder tmp;
    const fs::path at = tmp / c.file;
    if (!c.make(at)) GTEST_SKIP() << "cannot make " << c.name << " here";
    const auto before = fs::symlink_status(at).type();
    std::ofstream(tmp / "play.script") << "frames 1\n" << c.command << " \"" << at.string() << "\"\n";
    const auto run = robustness::runProgram(
        {"--headless", "--data-dir", (tmp / "data").string(), "--script", (tmp / "play.script").string()}, {}, 30);
    EXPECT_FALSE(run.hung);
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("not a regular file"), std::string::npos) << run.output;
    EXPECT_EQ(fs::symlink_status(at).type(), before);
    if (fs::exists(tmp / "target.json")) {
        EXPECT_EQ(store_test::readBytes(tmp / "target.json"), "keep");
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ScriptOutput, ::testing::ValuesIn(kOutputCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --seconds (and --frames) bound a script as they bound a plain run: a
// script still going then has not passed.
TEST(ProgramInput, ATimeLimitStopsAScriptAndFailsIt) {
    store_test::TempFolder tmp;
    std::ofstream(tmp / "long.script") << "frames 1\nwait 3000\nexpect scene \"Main Manu\"\n";
    const struct {
        std::vector<std::string> limit;
        const char* frames;
    } cases[] = {{{"--seconds", "2", "--fps", "30"}, "60"}, {{"--frames", "5"}, "5"}};
    for (const auto& c : cases) {
        std::vector<std::string> args{"--headless", "--data-dir", (tmp / "data").string(), "--script",
                                      (tmp / "long.script").string()};
        args.insert(args.end(), c.limit.begin(), c.limit.end());
        const auto run = robustness::runProgram(args, {}, 30);
        EXPECT_FALSE(run.hung);
        EXPECT_EQ(run.status, 1) << run.output;
        const std::string said = std::string("long.script:2: wait 3000: the run ended at its limit of ") + c.frames + " frames";
        EXPECT_NE(run.output.find(said), std::string::npos) << run.output;
    }
}
