#pragma once
// Texts in the player's language. A literal the player reads is written in
// English inside tr("..."), trn("...", "...", n) or, where it is only handed
// on to be translated later, N_("..."); the build extracts those into the
// template po/palomerra.pot (xgettext), so a text missed here is a text no
// catalogue translates. Placeholders are named in braces, "Level {n}", so a
// translation may move them.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

// Marks a literal for the template and leaves it as it is.
#define N_(text) text

namespace pal {

// `msgid` in the current language (as written when the catalogue has none).
std::string tr(std::string_view msgid);
// The form of a counted message for `n` in the current language; English's
// rule (the singular for 1) when the catalogue has none.
std::string trn(std::string_view singular, std::string_view plural, uint64_t n);
// `msgid` in `context`, for a word that reads differently elsewhere (the dive
// type "Head" and the body part "Head").
std::string trc(std::string_view context, std::string_view msgid);

// `pattern` with each "{name}" replaced by its value; an unknown name stays.
std::string fill(std::string_view pattern, std::initializer_list<std::pair<std::string_view, std::string_view>> values);

}  // namespace pal

namespace pal::i18n {

// A whole number as the current language writes it: "12,500" in English,
// "12.500" in German, "12 500" (a no-break space) in French and Russian.
std::string number(long long value);
// The separator of `language` between groups of three digits: ",", "." or a
// no-break space.
std::string_view groupSeparator(std::string_view language);

}  // namespace pal::i18n
