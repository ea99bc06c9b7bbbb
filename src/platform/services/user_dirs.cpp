/*
 * Finds the pictures folder in two stages: picturesFolder settles the home and config folders and
 * reads the file, then fromUserDirsFile parses the text without touching the disk. A missing file
 * or a line it cannot use ends in the Pictures folder under home.
 */
#include "platform/services/user_dirs.h"

#include <cstdlib>
#include <string>

#include "platform/app/application.h"
#include "platform/app/files.h"

namespace pal::user_dirs {
namespace {
// Without a home, pictures go to the data folder rather than nowhere.
std::filesystem::path homeFolder() { return app::homeFolder().value_or(app::dataPath()); }

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}
}  // namespace

std::optional<std::filesystem::path> fromUserDirsFile(std::string_view text, std::string_view key,
                                                      const std::filesystem::path& home) {
    // Each later valid assignment overwrites this; an invalid one leaves the earlier result
    // standing.
    std::optional<std::filesystem::path> found;
    while (!text.empty()) {
        const size_t nl = text.find('\n');
        std::string_view line = trimmed(text.substr(0, nl));
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        // This is only a prefix test: a longer key such as XDG_PICTURES_DIR2 passes it, but then
        // leaves "2=..." and fails the '=' check below.
        if (line.empty() || line.front() == '#' || !line.starts_with(key)) continue;
        line = trimmed(line.substr(key.size()));
        if (line.size() < 3 || line.front() != '=') continue;
        line = trimmed(line.substr(1));
        if (line.size() < 2 || line.front() != '"' || line.back() != '"') continue;
        // Inside the quotes a backslash keeps the next character as it is.
        std::string value;
        for (size_t i = 1; i + 1 < line.size(); ++i) {
            // The bound keeps the closing quote out of the value: in "a\" the backslash is the
            // last inner character, so it is kept literally.
            if (line[i] == '\\' && i + 2 < line.size()) ++i;
            value += line[i];
        }
        // The file is shell syntax; like xdg-user-dir we take the last assignment.
        if (value == "$HOME" || value.starts_with("$HOME/"))
            found = value.size() <= 6 ? home : home / value.substr(6);
        else if (value.starts_with("/"))
            found = std::filesystem::path(value);
    }
    return found;
}

std::filesystem::path picturesFolder() {
    const std::filesystem::path home = homeFolder();
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // An empty XDG_CONFIG_HOME counts as unset.
    const std::filesystem::path configHome = config && *config ? std::filesystem::path(config) : home / ".config";
    std::string text;
    if (files::readAll(configHome / "user-dirs.dirs", text))
        if (auto dir = fromUserDirsFile(text, "XDG_PICTURES_DIR", home)) return *dir;
    return home / "Pictures";
}

}  // namespace pal::user_dirs
