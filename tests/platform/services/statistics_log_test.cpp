// The desktop statistics adapter: one parseable JSON line per design event.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/services/statistics_log.h"

namespace {
// Each test writes events through a StatisticsLog into a folder of its own, and where the file can
// be written, reads it back with a JSON parser instead of comparing text. That way the tests fix
// what a reader gets and not how the line is spelled. The folder is removed before and after each
// test.
class StatisticsLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folder.
        dir_ = std::filesystem::path(::testing::TempDir()) / ("palomerra-stats-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::vector<nlohmann::json> lines() const {
        std::ifstream in(dir_ / "events.log");
        std::vector<nlohmann::json> out;
        // parse throws on a malformed line, so a broken record fails the test by itself.
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }

    std::filesystem::path dir_;
};
}  // namespace

TEST_F(StatisticsLogTest, AppendsOneLinePerEventAndEscapesTheName) {
    // A quote, a backslash, a newline, a tab and a control character. Written raw, the newline
    // would split the record in two and neither half would parse.
    const std::string awkward = "Pal\"omerra\\:1.0:\nLevel\t\x01:7";
    {
        pal::StatisticsLog log(dir_ / "events.log");
        log.initialize();
        log.designEvent("Palomerra:1.0:FailedAtLevel:3");
        log.designEvent(awkward);
    }
    // initialize() is not called here, so an event must be written without it.
    pal::StatisticsLog(dir_ / "events.log").designEvent("again");  // a later run appends

    auto got = lines();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0]["type"], "design");
    EXPECT_EQ(got[0]["name"], "Palomerra:1.0:FailedAtLevel:3");
    EXPECT_EQ(got[1]["name"], awkward);
    EXPECT_EQ(got[2]["name"], "again");
}

TEST_F(StatisticsLogTest, InvalidUtf8IsReplacedNotFatal) {
    // The bytes 0xff and 0xfe never occur in UTF-8, and the JSON library throws on such text by
    // default. Only the readable rest is checked, not what replaces them.
    pal::StatisticsLog(dir_ / "events.log").designEvent("bad \xff\xfe bytes");
    auto got = lines();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_NE(got[0]["name"].get<std::string>().find("bytes"), std::string::npos);
}

TEST_F(StatisticsLogTest, AnUnwritableLogWarnsOnceAndDropsEvents) {
    // A folder in the file's place makes opening it fail even for root, whom permission bits would
    // not stop.
    std::filesystem::create_directories(dir_ / "events.log");  // a folder where the file should be
    pal::log::Capture capture;
    pal::StatisticsLog log(dir_ / "events.log");
    log.designEvent("one");
    log.designEvent("two");
    EXPECT_EQ(capture.count(pal::LogLevel::Warning), 1u);
}
