/*
 * Keeps shown texts in step with the language. Each Text stores the function that makes its string
 * and the last string made; show sets both. rewordAll visits the active and the persistent scene
 * and runs the function again where the text still equals that string.
 */
#include "platform/i18n/reword.h"

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/i18n/tr.h"
#include "platform/ui/text.h"

namespace pal::i18n {
namespace {

void reword(Text& text) {
    if (!text.words) return;
    if (text.text != text.wordsMade) {
        text.words = nullptr;  // written since: what it shows is someone else's
        text.wordsMade.clear();
        return;
    }
    text.wordsMade = text.words();
    text.text = text.wordsMade;
}

void rewordScene(const Scene& scene) {
    scene.forEach([](Object& object) {
        for (const auto& component : object.components())
            if (auto* text = dynamic_cast<Text*>(component.get())) reword(*text);
    });
}

}  // namespace

void show(Text& text, std::function<std::string()> words) {
    // An empty function clears the text and leaves it out of later rewording.
    text.words = std::move(words);
    text.wordsMade = text.words ? text.words() : std::string();
    text.text = text.wordsMade;
}

void showMessage(Text& text, std::string msgid) {
    // Captures the id, not its translation, so each call looks it up afresh.
    show(text, [msgid = std::move(msgid)] { return tr(msgid); });
}

void rewordAll(Engine& engine) {
    if (const Scene* active = engine.activeScene()) rewordScene(*active);
    rewordScene(engine.persistentScene());
}

}  // namespace pal::i18n
