// The shipped catalogues as the game reads them: each one compiled by the
// build is read by the game's own reader with its language's plural rule,
// and every translation keeps the placeholders of its message, so a "{n}"
// left out or misspelt by a translator fails here rather than on a screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "shared/languages.h"
#include "platform/app/files.h"
#include "platform/i18n/mo_catalogue.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = fs::path(PALOMERRA_SOURCE_ASSETS).parent_path();

struct Entry {
    std::string msgid, plural;
    std::vector<std::string> msgstr;
};

// The entries of a .po file, each string's continuation lines joined (escapes kept as written).
std::vector<Entry> entries(const std::string& text) {
    std::vector<Entry> out;
    std::string* field = nullptr;
    const std::regex start(R"re(^(msgid|msgid_plural|msgstr(\[\d\])?) "(.*)"$)re");
    size_t begin = 0;
    while (begin < text.size()) {
        size_t end = text.find('\n', begin);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(begin, end - begin);
        begin = end + 1;
        std::smatch m;
        if (std::regex_match(line, m, start)) {
            if (m[1] == "msgid") {
                out.emplace_back();
                field = &out.back().msgid;
            } else if (m[1] == "msgid_plural") {
                field = &out.back().plural;
            } else {
                out.back().msgstr.emplace_back();
                field = &out.back().msgstr.back();
            }
            *field = m[3];
        } else if (line.size() >= 2 && line.front() == '"' && field) {
            *field += line.substr(1, line.size() - 2);
        } else {
            field = nullptr;
        }
    }
    return out;
}

std::set<std::string> placeholders(const std::string& s) {
    std::set<std::string> names;
    const std::regex brace(R"(\{([a-z]+)\})");
    for (auto it = std::sregex_iterator(s.begin(), s.end(), brace); it != std::sregex_iterator(); ++it)
        names.insert((*it)[1]);
    return names;
}

TEST(Catalogues, EachIsReadByTheGameWithItsPluralRuleAndKeepsEveryPlaceholder) {
    const std::pair<const char*, unsigned> forms[] = {{"es", 2}, {"pt_BR", 2}, {"fr", 2}, {"de", 2}, {"it", 2},
                                                      {"ru", 3}, {"tr", 2},    {"ja", 1}, {"zh_CN", 1}};
    ASSERT_EQ(std::size(forms) + 1, game::shippedLanguages().size());
    for (const auto& [code, count] : forms) {
        std::string bytes, why;
        ASSERT_TRUE(pal::files::readAll(kSource / "assets/cooked/locale" / (std::string(code) + ".mo"), bytes, &why))
            << code << ": " << why;
        const auto catalogue = pal::i18n::MoCatalogue::parse(bytes, why);
        ASSERT_TRUE(catalogue) << code << ": " << why;
        EXPECT_EQ(catalogue->pluralRule().forms(), count) << code;

        std::string po;
        ASSERT_TRUE(pal::files::readAll(kSource / "po" / (std::string(code) + ".po"), po));
        for (const Entry& e : entries(po)) {
            if (e.msgid.empty()) continue;  // the header
            const std::set<std::string> wanted = placeholders(e.msgid + e.plural);
            for (const std::string& s : e.msgstr)
                EXPECT_EQ(placeholders(s), wanted) << code << ": \"" << e.msgid << "\" -> \"" << s << "\"";
        }
    }
}

}  // namespace
