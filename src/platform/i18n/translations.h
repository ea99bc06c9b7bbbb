#pragma once
// The language the texts are shown in: an engine service holding the current
// catalogue. With none (a fresh engine, the source language, a catalogue that
// could not be read) every text shows as written.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/i18n/mo_catalogue.h"

namespace pal::i18n {

class Translations {
public:
    const std::string& language() const { return language_; }
    const MoCatalogue* catalogue() const { return catalogue_ ? &*catalogue_ : nullptr; }
    // Counts the changes of language, so a text made in another can tell.
    uint64_t generation() const { return generation_; }

    void use(std::string language, std::optional<MoCatalogue> catalogue);

private:
    std::string language_{"en"};
    std::optional<MoCatalogue> catalogue_;
    uint64_t generation_ = 0;
};

// The catalogue file of `language` in `folder`: "<folder>/<language>.mo".
std::filesystem::path catalogueFile(const std::filesystem::path& folder, std::string_view language);

// Makes `language` current in the current engine, its catalogue read from
// `folder`, and shows every text that follows the language in it at once.
// The source language needs no file. A catalogue that is missing, cut short
// or damaged is a warning, and the texts show as written; returns whether the
// language asked for is the one shown.
bool setLanguage(std::string_view language, const std::filesystem::path& folder);

// The current engine's language ("en" with no engine or none set).
std::string currentLanguage();

}  // namespace pal::i18n
