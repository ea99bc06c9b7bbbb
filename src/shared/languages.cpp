/*
 * Settles which language a run shows and steps the settings through the shipped ones. The run's
 * option and the system's list sit in a LanguageRequest held by the engine, the player's choice in
 * the preferences. startLanguage and chooseLanguage each update these sources first and then call
 * show(), which reads them all again, so without an engine the shown language stays as it was.
 */
#include "shared/languages.h"

#include <algorithm>

#include "shared/StoreKeys.h"
#include "platform/app/asset_files.h"
#include "platform/core/engine.h"
#include "platform/i18n/language_choice.h"
#include "platform/i18n/tr.h"
#include "platform/i18n/translations.h"
#include "platform/store/prefs.h"

namespace game {
namespace {

// What this run was asked for, kept so that a return to "follow the system" can find it again.
struct LanguageRequest {
    std::string option;
    std::vector<std::string> system;
};

std::vector<std::string> shippedCodes() {
    std::vector<std::string> codes;
    for (const ShippedLanguage& l : shippedLanguages()) codes.emplace_back(l.code);
    return codes;
}

void show() {
    pal::Engine* engine = pal::Engine::currentOrNull();
    if (!engine) return;
    const LanguageRequest& request = engine->ensureService<LanguageRequest>();
    const std::string code = pal::i18n::chooseLanguage(
        {request.option, pal::Prefs::GetString(keys::Language), request.system}, shippedCodes());
    pal::i18n::setLanguage(code, pal::app::assetFile("cooked/locale"));
}

}  // namespace

// The settings' round follows this order, and nextLanguageChoice takes the first entry unchecked,
// so the list must not be empty.
const std::vector<ShippedLanguage>& shippedLanguages() {
    static const std::vector<ShippedLanguage> all = {
        {"en", "English"},  {"es", "Español"}, {"pt_BR", "Português"}, {"fr", "Français"}, {"de", "Deutsch"},
        {"it", "Italiano"}, {"ru", "Русский"}, {"tr", "Türkçe"},       {"ja", "日本語"},    {"zh_CN", "简体中文"},
    };
    return all;
}

void startLanguage(std::string option, std::vector<std::string> system) {
    pal::Engine* engine = pal::Engine::currentOrNull();
    if (!engine) return;
    LanguageRequest& request = engine->ensureService<LanguageRequest>();
    request.option = std::move(option);
    request.system = std::move(system);
    show();
}

void chooseLanguage(const std::string& code) {
    pal::Prefs::SetString(keys::Language, code);
    // The option must go before show() runs, or it would still win over the choice just stored.
    if (pal::Engine* engine = pal::Engine::currentOrNull()) engine->ensureService<LanguageRequest>().option.clear();
    show();
}

std::string nextLanguageChoice(const std::string& stored) {
    const auto& all = shippedLanguages();
    if (stored.empty()) return all.front().code;
    const auto at = std::find_if(all.begin(), all.end(), [&](const ShippedLanguage& l) { return stored == l.code; });
    // The last language and a code that is not in the list both lead back to the system: "zh_CN"
    // gives "", while "" gives "en" and "en" gives "es".
    if (at == all.end() || at + 1 == all.end()) return "";
    return (at + 1)->code;
}

std::string languageCaption() {
    const std::string current = pal::i18n::currentLanguage();
    std::string name = current;
    for (const ShippedLanguage& l : shippedLanguages())
        if (current == l.code) name = l.name;
    const pal::Engine* engine = pal::Engine::currentOrNull();
    const LanguageRequest* request = engine ? engine->findService<LanguageRequest>() : nullptr;
    // A run whose option is set does not count as following the system, even with nothing stored.
    // With neither set and German shown, the name put into the Auto text is Deutsch.
    const bool followsSystem = pal::Prefs::GetString(keys::Language).empty() && !(request && !request->option.empty());
    return followsSystem ? pal::fill(pal::tr("Auto: {language}"), {{"language", name}}) : name;
}

}  // namespace game
