/*
 * Turns the languages a player may have asked for into one code from the shipped list.
 * chooseLanguage hands the option, the stored choice and the system's list to matchLanguage in
 * that order; matchLanguage splits a request with parseTag and compares its parts with the shipped
 * codes. An empty result means that nothing fits and sends the search on, except after an option.
 * systemLanguages builds the system's list from environment variables.
 */
#include "platform/i18n/language_choice.h"

#include <algorithm>
#include <cctype>

namespace pal::i18n {
namespace {

struct Tag {
    std::string language;  // lower case
    std::string script;    // title case, e.g. "Hans"
    std::string region;    // upper case
};

// Position and length decide what a piece is: "zh-Hans-CN" gives language "zh", script "Hans" and
// region "CN". Pieces that fit nowhere are dropped, and case is evened out so that later
// comparisons can be exact.
Tag parseTag(std::string_view s) {
    // Codeset and modifier play no part: "de_DE.UTF-8@euro".
    s = s.substr(0, std::min(s.find('.'), s.find('@')));
    Tag tag;
    size_t part = 0;
    while (!s.empty()) {
        const size_t cut = s.find_first_of("_-");
        std::string piece(s.substr(0, cut));
        s = cut == std::string_view::npos ? std::string_view{} : s.substr(cut + 1);
        if (part++ == 0) {
            // The cast is needed because tolower is undefined for negative values, which a plain
            // char can hold.
            for (char& c : piece) c = char(std::tolower(static_cast<unsigned char>(c)));
            tag.language = piece;
        } else if (piece.size() == 4 && tag.script.empty() && tag.region.empty()) {
            for (char& c : piece) c = char(std::tolower(static_cast<unsigned char>(c)));
            piece[0] = char(std::toupper(static_cast<unsigned char>(piece[0])));
            tag.script = piece;
        } else if (tag.region.empty() && (piece.size() == 2 || piece.size() == 3)) {
            for (char& c : piece) c = char(std::toupper(static_cast<unsigned char>(c)));
            tag.region = piece;
        }
    }
    return tag;
}

bool traditionalChinese(const Tag& t) {
    if (t.script == "Hant") return true;
    // A script given outright outranks the region: "zh_TW" is traditional, "zh_Hans_TW" is not.
    return t.script.empty() && (t.region == "TW" || t.region == "HK" || t.region == "MO");
}

}  // namespace

std::string matchLanguage(std::string_view requested, const std::vector<std::string>& shipped) {
    if (requested == "C" || requested.starts_with("C.") || requested == "POSIX") return std::string(kSourceLanguage);
    const Tag want = parseTag(requested);
    if (want.language.empty() || want.language.size() > 3) return {};
    if (want.language == "zh" && traditionalChinese(want)) return {};
    const auto has = [&](const std::string& code) { return std::find(shipped.begin(), shipped.end(), code) != shipped.end(); };
    if (!want.region.empty() && has(want.language + "_" + want.region)) return want.language + "_" + want.region;
    if (has(want.language)) return want.language;
    // The first fit wins, so the order of `shipped` decides between several regions of one
    // language.
    for (const std::string& code : shipped)
        if (code.starts_with(want.language + "_")) return code;
    return {};
}

std::vector<std::string> systemLanguages(const std::function<const char*(const char*)>& env) {
    const auto value = [&](const char* name) -> std::string {
        const char* v = env(name);
        return v ? v : "";
    };
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (locale = value(name); !locale.empty()) break;
    std::vector<std::string> out;
    const bool plain = locale == "C" || locale.starts_with("C.") || locale == "POSIX";
    if (!plain) {
        std::string_view list = env("LANGUAGE") ? env("LANGUAGE") : "";
        while (!list.empty()) {
            const size_t colon = list.find(':');
            // Skips empty entries, as in "de::fr".
            if (colon != 0) out.emplace_back(list.substr(0, colon));
            list = colon == std::string_view::npos ? std::string_view{} : list.substr(colon + 1);
        }
    }
    // "C" goes in too: matchLanguage reads it as the source language, which then is the list's one
    // request.
    if (!locale.empty()) out.push_back(locale);
    return out;
}

std::string chooseLanguage(const LanguageSources& sources, const std::vector<std::string>& shipped) {
    if (!sources.option.empty()) {
        const std::string code = matchLanguage(sources.option, shipped);
        return code.empty() ? std::string(kSourceLanguage) : code;
    }
    if (!sources.stored.empty())
        if (std::string code = matchLanguage(sources.stored, shipped); !code.empty()) return code;
    for (const std::string& request : sources.system)
        if (std::string code = matchLanguage(request, shipped); !code.empty()) return code;
    return std::string(kSourceLanguage);
}

}  // namespace pal::i18n
