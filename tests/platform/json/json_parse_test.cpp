#include <gtest/gtest.h>

#include <string>

#include "platform/json/json.h"

namespace {

// A text that is not JSON gives no value and the parser's own account of
// where and why, which the level table's warning passes on to the log.
TEST(JsonParse, ABrokenTextSaysWhereAndWhy) {
    struct Case {
        const char* text;
        const char* says;
    };
    const Case cases[] = {
        {"[1, 2", "syntax error while parsing array"},
        {"{\"ID\": }", "syntax error while parsing value"},
        {"", "unexpected end of input"},
        {"[1] 2", "expected end of input"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(pal::json::parse(c.text, &error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_NE(error.find("[json.exception.parse_error."), std::string::npos) << error;
    }
    std::string error = "untouched";
    const auto value = pal::json::parse("[1, {\"a\": true}]", &error);
    ASSERT_TRUE(value);
    EXPECT_EQ(value->size(), 2u);
    EXPECT_EQ(error, "untouched");
}

}  // namespace
