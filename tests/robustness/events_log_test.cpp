// The statistics log over a long time: it never holds much more than twice its
// limit, however many events are written, and the newest events are kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/services/statistics_log.h"
#include "platform/store/store_test_support.h"

namespace fs = std::filesystem;

TEST(EventsLog, RotatesAtItsLimitAndKeepsTheNewestEvents) {
    store_test::TempFolder tmp;
    const fs::path file = tmp / "events.log";
    pal::StatisticsLog log(file);
    const std::string name(200, 'e');
    const int events = int(3 * pal::StatisticsLog::kMaxBytes / name.size());
    for (int i = 0; i < events; ++i) log.designEvent(name + std::to_string(i));

    EXPECT_LE(fs::file_size(file), pal::StatisticsLog::kMaxBytes);
    const fs::path previous = tmp / "events.log.1";
    ASSERT_TRUE(fs::exists(previous));
    EXPECT_LE(fs::file_size(previous), pal::StatisticsLog::kMaxBytes);
    // The last event is the last line of the current log; nothing else is kept beside the two.
    const std::string text = store_test::readBytes(file);
    EXPECT_NE(text.find(name + std::to_string(events - 1) + "\""), std::string::npos);
    EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path()), fs::directory_iterator()), 2);
}
