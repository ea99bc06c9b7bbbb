#include "platform/automation/target.h"

#include <cmath>
#include <vector>

#include "platform/app/screen.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_space.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace pal::automation {
namespace {

bool showsLabel(const Object& obj, const std::string& label) {
    for (const auto& c : obj.components())
        if (auto* t = dynamic_cast<const Text*>(c.get()); t && t->isActiveAndEnabled() && t->text == label) return true;
    for (const auto& child : obj.children())
        if (showsLabel(*child, label)) return true;
    return false;
}

Located byLabel(Engine& engine, const std::string& label) {
    std::vector<Object*> found;
    auto look = [&](Object& obj) {
        const Button* b = obj.getComponent<Button>();
        glm::vec2 at;
        if (b && b->isActiveAndEnabled() && showsLabel(obj, label) && untappable(obj, at).empty())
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

std::string untappable(const Object& element, glm::vec2& screen) {
    const std::string name = "'" + element.path() + "'";
    if (!element.activeInHierarchy()) return name + " is not shown";
    const RectTransform* rt = element.getComponent<RectTransform>();
    const Canvas* canvas = ui::rootCanvasOf(element);
    if (!rt || !canvas) return name + " is not a UI element";
    const auto corners = rt->worldCorners();
    const auto low = ui::canvasWorldToScreen(*canvas, corners[0]);
    const auto high = ui::canvasWorldToScreen(*canvas, corners[2]);
    if (!low || !high) return name + " cannot be seen: its canvas has no camera";
    // A control scaled to nothing (a panel still to grow in) cannot be seen or hit.
    if (std::abs(high->x - low->x) < 1.0f || std::abs(high->y - low->y) < 1.0f)
        return name + " has no size on the screen (is it scaled to 0?)";
    screen = (*low + *high) * 0.5f;
    if (screen.x < 0 || screen.y < 0 || screen.x >= float(Screen::width()) || screen.y >= float(Screen::height()))
        return name + " is off the screen";
    return {};
}

const std::string* shownText(const Object& element) {
    const Text* t = firstText(element);
    return t ? &t->text : nullptr;
}

}  // namespace pal::automation
