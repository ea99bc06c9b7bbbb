#include <gtest/gtest.h>

#include "platform/core/log.h"

TEST(Log, CaptureSeesLinesByLevelAndNests) {
    pal::log::Capture outer;
    {
        pal::log::Capture inner;
        pal::log::warning("disk is full");
        EXPECT_TRUE(inner.contains(pal::LogLevel::Warning, "full"));
        EXPECT_FALSE(inner.contains(pal::LogLevel::Error, "full"));
    }
    pal::log::error("boom");
    EXPECT_EQ(outer.count(pal::LogLevel::Warning), 1u);
    EXPECT_EQ(outer.count(pal::LogLevel::Error), 1u);
}

// A path or a key from a file reaches the log as it is: a line break in it
// must not forge a second line, an escape sequence not drive the terminal,
// and bytes that are not UTF-8 not reach a log reader that expects it.
TEST(Log, LinesShowControlCharactersAndBytesThatAreNotUtf8Escaped) {
    const struct {
        std::string raw, logged;
    } cases[] = {
        {"plain caf\xc3\xa9 \xe2\x80\xa6 \xf0\x9f\x8c\x8a", "plain caf\xc3\xa9 \xe2\x80\xa6 \xf0\x9f\x8c\x8a"},
        {"a\nforged line", "a\\x0aforged line"},
        {"\x1b[2Jtab\tcr\r", "\\x1b[2Jtab\\x09cr\\x0d"},
        {"del\x7f c1\xc2\x9b", "del\\x7f c1\\xc2\\x9b"},
        {"bad \xff\xfe", "bad \\xff\\xfe"},
        {"overlong \xc0\xaf surrogate \xed\xa0\x80", "overlong \\xc0\\xaf surrogate \\xed\\xa0\\x80"},
        {"cut \xe2\x82", "cut \\xe2\\x82"},
        {"above \xf4\x90\x80\x80", "above \\xf4\\x90\\x80\\x80"},
        {std::string("nul\0x", 5), "nul\\x00x"},
    };
    for (const auto& c : cases) {
        pal::log::Capture capture;
        pal::log::warning(c.raw);
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_EQ(capture.lines()[0].text, c.logged);
    }
}
