/*
 * Switches the current engine's language. setLanguage reads and parses the catalogue, stores the
 * outcome in the Translations service through use, and then has the texts made again. Any failure
 * to load ends in the source language with no catalogue.
 */
#include "platform/i18n/translations.h"

#include "platform/app/files.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/i18n/language_choice.h"
#include "platform/i18n/reword.h"

namespace pal::i18n {

// Replaces the old catalogue, so strings found in it must not be held across this call.
void Translations::use(std::string language, std::optional<MoCatalogue> catalogue) {
    language_ = std::move(language);
    catalogue_ = std::move(catalogue);
    ++generation_;
}

std::filesystem::path catalogueFile(const std::filesystem::path& folder, std::string_view language) {
    return folder / (std::string(language) + ".mo");
}

bool setLanguage(std::string_view language, const std::filesystem::path& folder) {
    Engine* engine = Engine::currentOrNull();
    if (!engine) return false;
    Translations& t = engine->ensureService<Translations>();
    std::optional<MoCatalogue> catalogue;
    bool shown = true;
    if (language != kSourceLanguage) {
        const std::filesystem::path file = catalogueFile(folder, language);
        std::string bytes, why;
        if (!files::readAll(file, bytes, &why, MoCatalogue::kMaxBytes)) {
            log::warning("language " + std::string(language) + ": the catalogue " + file.string() + " " + why +
                         "; the texts show in English");
            shown = false;
        } else if (catalogue = MoCatalogue::parse(bytes, why); !catalogue) {
            log::warning("language " + std::string(language) + ": the catalogue " + file.string() + " " + why +
                         "; the texts show in English");
            shown = false;
        }
    }
    // After a failure the source language is recorded, not the one asked for, so number() groups
    // digits to match the English texts.
    t.use(shown ? std::string(language) : std::string(kSourceLanguage), std::move(catalogue));
    // Must follow use, because the texts' functions read the service's catalogue through tr().
    rewordAll(*engine);
    return shown;
}

std::string currentLanguage() {
    const Engine* engine = Engine::currentOrNull();
    // Only looks for the service, so asking for the language never creates it.
    const Translations* t = engine ? engine->findService<Translations>() : nullptr;
    return t ? t->language() : std::string(kSourceLanguage);
}

}  // namespace pal::i18n
