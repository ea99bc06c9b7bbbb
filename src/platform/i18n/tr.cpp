/*
 * Looks messages up in the current engine's catalogue and formats values for display. The lookups
 * ask for the catalogue on each call, so a change of language shows at the next one, and they
 * return copies that do not depend on the catalogue's lifetime.
 */
#include "platform/i18n/tr.h"

#include "platform/core/engine.h"
#include "platform/i18n/translations.h"

namespace pal {
namespace {

// Null without an engine, a Translations service or a catalogue; callers then use the source text.
const i18n::MoCatalogue* current() {
    const Engine* engine = Engine::currentOrNull();
    const i18n::Translations* t = engine ? engine->findService<i18n::Translations>() : nullptr;
    return t ? t->catalogue() : nullptr;
}

}  // namespace

std::string tr(std::string_view msgid) {
    if (const i18n::MoCatalogue* c = current())
        if (const std::string* s = c->find(msgid)) return *s;
    return std::string(msgid);
}

std::string trn(std::string_view singular, std::string_view plural, uint64_t n) {
    if (const i18n::MoCatalogue* c = current())
        if (const std::string* s = c->findPlural(singular, n)) return *s;
    return std::string(n == 1 ? singular : plural);
}

std::string trc(std::string_view context, std::string_view msgid) {
    if (const i18n::MoCatalogue* c = current()) {
        std::string key(context);
        // gettext joins context and msgid with this byte in the catalogue's key. The fallback
        // below returns the msgid alone.
        key += '\x04';
        key += msgid;
        if (const std::string* s = c->find(key)) return *s;
    }
    return std::string(msgid);
}

// Inserted values are not scanned again, so braces inside a value stay as they are.
std::string fill(std::string_view pattern, std::initializer_list<std::pair<std::string_view, std::string_view>> values) {
    std::string out;
    out.reserve(pattern.size() + 16);
    size_t i = 0;
    while (i < pattern.size()) {
        if (pattern[i] == '{') {
            const size_t close = pattern.find('}', i);
            if (close != std::string_view::npos) {
                const std::string_view name = pattern.substr(i + 1, close - i - 1);
                bool replaced = false;
                for (const auto& [key, value] : values)
                    if (key == name) {
                        out += value;
                        replaced = true;
                        break;
                    }
                if (replaced) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // An unmatched '{' is copied alone and the scan resumes right after it, so "{x{n}" still
        // has its {n} filled.
        out += pattern[i++];
    }
    return out;
}

}  // namespace pal

namespace pal::i18n {

std::string_view groupSeparator(std::string_view language) {
    // A region is ignored: "pt_BR" is looked up as "pt".
    const std::string_view base = language.substr(0, language.find('_'));
    if (base == "de" || base == "es" || base == "it" || base == "pt" || base == "tr") return ".";
    if (base == "fr" || base == "ru") return "\u00A0";
    return ",";
}

std::string number(long long value) {
    // Adding 1 before negating keeps the smallest long long from overflowing; the 1ULL restores it
    // in unsigned arithmetic.
    const std::string digits = std::to_string(value < 0 ? -(value + 1) + 1ULL : uint64_t(value));
    const std::string_view sep = groupSeparator(currentLanguage());
    std::string out = value < 0 ? "-" : "";
    for (size_t k = 0; k < digits.size(); ++k) {
        // A separator goes where a multiple of three digits remains: 12500 gets one at k = 2, and
        // k > 0 keeps 123456 from starting with one.
        if (k > 0 && (digits.size() - k) % 3 == 0) out += sep;
        out += digits[k];
    }
    return out;
}

}  // namespace pal::i18n
