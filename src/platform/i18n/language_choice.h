#pragma once
// Which of the shipped languages a player gets. Codes are gettext's
// ("de", "pt_BR", "zh_CN"); a request may come as a locale ("de_AT.UTF-8",
// "sr_RS@latin"), a browser's tag ("pt-PT", "zh-Hans-CN") or "C".
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pal::i18n {

// The language that needs no catalogue: the texts as written.
inline constexpr std::string_view kSourceLanguage = "en";

// The shipped code `requested` reads as, or empty when none fits: the same
// language and region; else the language alone ("de_AT" -> "de"); else the
// one shipped region of that language ("pt_PT" -> "pt_BR"), where Chinese in
// traditional characters ("zh_TW", "zh-Hant") takes no simplified catalogue.
// "C" and "POSIX" read as the source language.
std::string matchLanguage(std::string_view requested, const std::vector<std::string>& shipped);

// The desktop's request, most wanted first, from the variables as gettext
// reads them: LANGUAGE's list (not under a "C" locale), then the first set of
// LC_ALL, LC_MESSAGES and LANG. `env` gives a variable's value or null.
std::vector<std::string> systemLanguages(const std::function<const char*(const char*)>& env);

struct LanguageSources {
    std::string option;                // --lang CODE (or a script's choice); empty: not given
    std::string stored;                // the player's choice in the settings; empty: follow the system
    std::vector<std::string> system;   // the environment's or the browser's list
};

// The option, else the stored choice, else the first of the system's list
// that fits, else the source language. An option names what this run must
// show, so one we do not ship gives the source language; a stored choice we
// no longer ship follows the system.
std::string chooseLanguage(const LanguageSources& sources, const std::vector<std::string>& shipped);

}  // namespace pal::i18n
