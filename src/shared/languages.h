#pragma once
// The languages the game ships, and which one a run shows: the --lang option,
// else the player's choice in the settings (stored under keys::Language),
// else the system's (the environment, or the browser's list), else English.
#include <string>
#include <vector>

namespace game {

struct ShippedLanguage {
    const char* code;  // the catalogue's code: po/<code>.po
    const char* name;  // in the language itself, as the settings show it
};
// English (the texts as written) first, then the catalogues.
const std::vector<ShippedLanguage>& shippedLanguages();

// Remembers what this run was asked for and shows the language it makes.
// `system` is the system's list, most wanted first (empty: English unless
// chosen), for a run that follows it.
void startLanguage(std::string option, std::vector<std::string> system);
// The settings' choice, stored and shown at once; "" follows the system.
// A choice outlasts this run's option.
void chooseLanguage(const std::string& code);
// The choice after `stored` in the settings' round: follow the system, then
// each shipped language in turn.
std::string nextLanguageChoice(const std::string& stored);
// What the settings' language button says: the language shown, in itself,
// marked when it follows the system.
std::string languageCaption();

}  // namespace game
