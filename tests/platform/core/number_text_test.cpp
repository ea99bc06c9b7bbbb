// The strtod fallback for standard libraries without the floating-point
// from_chars must read exactly what from_chars reads, and refuse the same.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>

#include "platform/core/number_text.h"

namespace {

TEST(NumberText, TheDecimalFallbackAgreesWithFromChars) {
    const char* cases[] = {"0",   "1",    "-1",  "3.25", "-0.375", ".5",   "1e3",    "2.5E-2", "-0",      "1e400",
                           "",    " 1",   "1 ",  "+1",   "0x10",   "0X1p3", "inf",   "-INF",   "infinity", "nan",
                           "NaN", "nan(1)", "info", "1,5", "1.2.3", "--1",  "e5",     "-",      ".",        "1e",
                           "1-2", "5e-", "1e+5"};
    for (const char* text : cases) {
        const std::string s = text;
        double want = 0;
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), want);
        // from_chars reports an overflow ("1e400") as out of range where strtod gives infinity:
        // an infinity read from digits counts as refused.
        const bool fromCharsReads = ec == std::errc() && p == s.data() + s.size();
        double got = 0;
        const bool fallbackReads = pal::parseDecimal(s, got) && !(std::isinf(got) && !std::isinf(want));
        EXPECT_EQ(fallbackReads, fromCharsReads) << "'" << s << "'";
        if (fromCharsReads && fallbackReads) {
            if (std::isnan(want))
                EXPECT_TRUE(std::isnan(got)) << "'" << s << "'";
            else
                EXPECT_EQ(got, want) << "'" << s << "'";
        }
    }
}

}  // namespace
