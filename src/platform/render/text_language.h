#pragma once
// The language the shown texts are in, as a catalogue's code ("ja",
// "zh_CN"; empty: not said). Back-ends read it to choose among faces that
// draw the same characters in different forms (the Japanese and the Chinese
// forms of one ideograph) and, in the browser, to fetch a face only when its
// language is chosen.
#include <string>

namespace pal {

const std::string& textLanguage();
void setTextLanguage(std::string code);

// Whether `code` ("zh_CN", "ja_JP.UTF-8") is of the language `language` ("zh", "ja").
bool isLanguage(const std::string& code, const std::string& language);

}  // namespace pal
