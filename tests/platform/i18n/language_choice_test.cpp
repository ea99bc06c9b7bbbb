/*
 * Checks table by table how a language is picked, without touching the real environment. One table
 * matches a single request against the shipped list, one turns environment variables into an
 * ordered list of requests, and one ranks option, stored choice and system list. The strings the
 * second step yields, encoding suffix included, are the kind the first accepts.
 */
#include "platform/i18n/language_choice.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace pal::i18n;

namespace {

// Expected results use these exact spellings, so adding a language such as zh_TW changes which
// rows below hold.
const std::vector<std::string> kShipped = {"en", "es", "pt_BR", "fr", "de", "it", "ru", "tr", "ja", "zh_CN"};

TEST(LanguageChoice, ARequestReadsAsTheShippedLanguageThatFitsIt) {
    // An empty result means nothing fits. Portuguese falls back across regions, pt_PT to pt_BR,
    // but zh_TW, zh-Hant and zh-HK do not become zh_CN.
    const std::pair<const char*, const char*> table[] = {
        {"de", "de"},          {"de_DE.UTF-8", "de"},  {"de_AT", "de"},      {"de-CH", "de"},
        {"fr_CA.utf8@euro", "fr"}, {"pt_BR", "pt_BR"}, {"pt-BR", "pt_BR"}, {"pt_PT", "pt_BR"},
        {"pt", "pt_BR"},       {"zh_CN.UTF-8", "zh_CN"}, {"zh", "zh_CN"},   {"zh-Hans-CN", "zh_CN"},
        {"zh-SG", "zh_CN"},    {"zh_TW", ""},          {"zh-Hant", ""},     {"zh-HK", ""},
        {"ja-JP", "ja"},       {"en_GB", "en"},        {"C", "en"},         {"C.UTF-8", "en"},
        {"POSIX", "en"},       {"nl_NL", ""},          {"", ""},            {"de_DE@", "de"},
        {"RU", "ru"},          {"tr_TR.ISO-8859-9", "tr"}, {"verylonglanguage", ""},
    };
    for (const auto& [request, expected] : table) EXPECT_EQ(matchLanguage(request, kShipped), expected) << request;
}

TEST(LanguageChoice, TheDesktopAsksAsGettextReadsTheEnvironment) {
    struct Case {
        std::map<std::string, std::string> env;
        std::vector<std::string> expected;
    };
    // LANGUAGE splits at colons and skips empty entries, with the locale last: "ja:fr::es" gives
    // ja, fr, es, then de_DE.UTF-8.
    const Case table[] = {
        {{}, {}},
        {{{"LANG", "de_DE.UTF-8"}}, {"de_DE.UTF-8"}},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}}, {"fr_FR.UTF-8"}},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR"}, {"LC_ALL", "it_IT"}}, {"it_IT"}},
        {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "ja:fr::es"}}, {"ja", "fr", "es", "de_DE.UTF-8"}},
        // Under a "C" locale gettext does not read LANGUAGE.
        {{{"LANG", "C"}, {"LANGUAGE", "ja"}}, {"C"}},
        {{{"LC_ALL", ""}, {"LANG", "ru_RU"}}, {"ru_RU"}},
    };
    for (const Case& c : table) {
        // Null stands for an unset variable, distinct from one set to "", which the last row shows
        // is passed over too.
        const auto env = [&](const char* name) -> const char* {
            const auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(systemLanguages(env), c.expected);
    }
}

TEST(LanguageChoice, TheOptionThenTheStoredChoiceThenTheSystemThenEnglish) {
    struct Case {
        LanguageSources sources;
        const char* expected;
    };
    // "C" counts as English, so {"C", "de"} stops at en before reaching de.
    const Case table[] = {
        {{"", "", {}}, "en"},
        {{"", "", {"nl_NL", "de_DE"}}, "de"},  // the first of the system's list that we ship
        {{"", "", {"nl_NL", "sv"}}, "en"},
        {{"", "", {"C", "de"}}, "en"},
        {{"", "ja", {"de_DE"}}, "ja"},
        {{"", "xx", {"de_DE"}}, "de"},          // a stored language no longer shipped follows the system
        {{"fr", "ja", {"de_DE"}}, "fr"},
        {{"nl", "ja", {"de_DE"}}, "en"},        // an option we do not ship shows English
        {{"pt-PT", "", {}}, "pt_BR"},
    };
    for (const Case& c : table) EXPECT_EQ(chooseLanguage(c.sources, kShipped), c.expected) << c.sources.option << "/" << c.sources.stored;
}

}  // namespace
