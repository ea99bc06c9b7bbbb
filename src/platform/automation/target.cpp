/*
 * Turns a script's target into an object, or into a message saying why there is none. A label goes
 * through byLabel(), which searches the active and the persistent scene for buttons that can be
 * tapped now. A path goes straight to the engine's lookup, which checks neither visibility nor
 * tappability.
 */
#include "platform/automation/target.h"

#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/hit_test.h"
#include "platform/ui/text.h"

namespace pal::automation {
namespace {

// Depth first through the whole subtree, so a label nested several levels inside a button still
// counts. Hidden texts are skipped, and the match is exact: "Play" does not find "Play again".
bool showsLabel(const Object& obj, const std::string& label) {
    for (const auto& c : obj.components())
        if (auto* t = dynamic_cast<const Text*>(c.get()); t && t->isActiveAndEnabled() && t->text == label) return true;
    for (const auto& child : obj.children())
        if (showsLabel(*child, label)) return true;
    return false;
}

// Succeeds on exactly one match. With two, the error lists both paths, so the script can name one.
Located byLabel(Engine& engine, const std::string& label) {
    std::vector<Object*> found;
    auto look = [&](Object& obj) {
        const Button* b = obj.getComponent<Button>();
        Rect at;
        if (b && b->isActiveAndEnabled() && showsLabel(obj, label) && ui::untappable(obj, at).empty())
            found.push_back(&obj);
    };
    if (const Scene* scene = engine.activeScene()) scene->forEach(look);
    engine.persistentScene().forEach(look);
    if (found.size() == 1) return {found.front(), {}};
    if (found.empty()) return {nullptr, "no visible button is labelled \"" + label + "\""};
    std::string paths;
    for (Object* o : found) paths += (paths.empty() ? "" : ", ") + o->path();
    return {nullptr, "several visible buttons are labelled \"" + label + "\" (" + paths + "); tap one by its path"};
}

const Text* firstText(const Object& obj) {
    if (const Text* t = obj.getComponent<Text>()) return t;
    for (const auto& child : obj.children())
        if (const Text* t = firstText(*child)) return t;
    return nullptr;
}

}  // namespace

Located locate(Engine& engine, const Target& target) {
    if (target.kind == Target::Kind::Label) return byLabel(engine, target.text);
    if (Object* obj = engine.find(target.text)) return {obj, {}};
    return {nullptr, "there is no object at '" + target.text + "'"};
}

const std::string* shownText(const Object& element) {
    const Text* t = firstText(element);
    return t ? &t->text : nullptr;
}

}  // namespace pal::automation
