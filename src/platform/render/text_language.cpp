/*
 * Holds one language code for the whole process and matches codes against a language by prefix.
 */
#include "platform/render/text_language.h"

namespace pal {
namespace {
std::string g_language;
}  // namespace

const std::string& textLanguage() { return g_language; }
void setTextLanguage(std::string code) { g_language = std::move(code); }

bool isLanguage(const std::string& code, const std::string& language) {
    // The prefix must end the code or meet a separator: "en" matches "en_US" and "en.UTF-8" but
    // not "eng".
    return code.rfind(language, 0) == 0 && (code.size() == language.size() || code[language.size()] == '_' ||
                                            code[language.size()] == '-' || code[language.size()] == '.');
}

}  // namespace pal
