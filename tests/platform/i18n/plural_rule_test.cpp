/*
 * Parses Plural-Forms texts and checks which form each count gets, or that an unusable text is
 * refused with a reason. The tables drive the parser first and the evaluation after it, so a rule
 * that parses is also run with real counts. The last tests cover results outside the declared
 * forms and a header that has no rule at all.
 */
#include "platform/i18n/plural_rule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using pal::i18n::PluralRule;

namespace {

struct Forms {
    const char* forms;
    std::vector<std::pair<uint64_t, unsigned>> cases;  // n -> form
};

TEST(PluralRule, TheRulesOfOurLanguagesGiveTheirForms) {
    // The counts sit where the rules change. In the three-form rule 111 ends in 1, but 111 % 100
    // is 11, so it gets form 2, while 101 gets 0. In the six-form rule 102 % 100 is 2, below both
    // ranges, so it ends at form 5.
    const Forms table[] = {
        {"nplurals=2; plural=(n != 1);", {{0, 1}, {1, 0}, {2, 1}, {21, 1}}},
        {"nplurals=2; plural=(n > 1);", {{0, 0}, {1, 0}, {2, 1}, {100, 1}}},
        {"nplurals=1; plural=0;", {{0, 0}, {1, 0}, {7, 0}}},
        {"nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",
         {{1, 0}, {21, 0}, {11, 2}, {2, 1}, {4, 1}, {22, 1}, {12, 2}, {14, 2}, {5, 2}, {0, 2}, {111, 2}, {101, 0}}},
        // Arabic's six forms, with nested choices and every comparison.
        {"nplurals=6; plural=n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n%100>=3 && n%100<=10 ? 3 : n%100>=11 ? 4 : 5;",
         {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {10, 3}, {11, 4}, {99, 4}, {100, 5}, {102, 5}}},
        // Parts in either order and blanks anywhere.
        {" plural = ! (n == 1) ;nplurals = 2 ", {{1, 0}, {3, 1}}},
    };
    for (const Forms& f : table) {
        std::string error;
        const auto rule = PluralRule::parse(f.forms, error);
        ASSERT_TRUE(rule) << f.forms << ": " << error;
        for (const auto& [n, form] : f.cases) EXPECT_EQ(rule->formFor(n), form) << f.forms << " n=" << n;
    }
}

TEST(PluralRule, ARuleThatCannotBeUsedIsRefusedWithAReason) {
    // The brackets balance and the chain of ! ends in n, so the grammar has nothing against these
    // two: it is the depth of nesting that gets them refused.
    const std::string deep = "nplurals=2; plural=" + std::string(5000, '(') + "n" + std::string(5000, ')') + ";";
    const std::string deepNot = "nplurals=2; plural=" + std::string(100000, '!') + "n;";
    // Counts of 0 and 7 lie just outside the 1 to 6 forms accepted above. The c_str() pointers
    // hold because both strings outlive the array.
    const char* bad[] = {"nplurals=2;",          "plural=n;",
                         "nplurals=0; plural=0;", "nplurals=7; plural=n;",
                         "nplurals=x; plural=n;", "nplurals=2; plural=(n;",
                         "nplurals=2; plural=n ? 1;", "nplurals=2; plural=n + m;",
                         "nplurals=2; plural=n == ;", "nplurals=2; plural=99999999999999;",
                         "nplurals=2; plural=n = 1;", deep.c_str(), deepNot.c_str()};
    for (const char* forms : bad) {
        std::string error;
        EXPECT_FALSE(PluralRule::parse(forms, error)) << std::string(forms).substr(0, 60);
        EXPECT_FALSE(error.empty());
    }
}

TEST(PluralRule, AFormOutOfRangeOrADivisionByZeroStaysInsideTheForms) {
    std::string error;
    const auto wide = PluralRule::parse("nplurals=2; plural=n;", error);
    ASSERT_TRUE(wide) << error;
    // The rule yields 5 where only forms 0 and 1 exist, and the last form is given.
    EXPECT_EQ(wide->formFor(5), 1u);
    // n - n is 0 for any count, so both the division and the remainder have a zero divisor. The
    // text still parses, and the result is form 0 instead of a trap.
    const auto byZero = PluralRule::parse("nplurals=3; plural=n / 0 + n % (n - n);", error);
    ASSERT_TRUE(byZero) << error;
    EXPECT_EQ(byZero->formFor(9), 0u);
}

TEST(PluralRule, AHeaderWithoutPluralFormsHasEnglishsRule) {
    std::string error;
    const auto rule = PluralRule::fromHeader("Content-Type: text/plain; charset=UTF-8\n", error);
    ASSERT_TRUE(rule);
    EXPECT_EQ(rule->formFor(1), 0u);
    // Zero takes the plural in English, as in "0 coins".
    EXPECT_EQ(rule->formFor(0), 1u);
}

}  // namespace
