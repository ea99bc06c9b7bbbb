#pragma once
// Texts that follow the player's language: a text is given the words that
// make it (a message, or a message filled with values) rather than a finished
// string, and is made again whenever the language changes.
#include <functional>
#include <string>

namespace pal {
class Engine;
class Text;
}  // namespace pal

namespace pal::i18n {

// Shows `words()` in `text` now and again after every change of language,
// until something else writes the text.
void show(Text& text, std::function<std::string()> words);
// Shows the message `msgid` (as tr() gives it) the same way.
void showMessage(Text& text, std::string msgid);

// Makes every text of the engine's scenes that follows the language again.
void rewordAll(Engine& engine);

}  // namespace pal::i18n
