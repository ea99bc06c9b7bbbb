/*
 * Answers where a screen point lands in the UI, and where a UI element lands on the screen. For
 * the pointer, the draw list is walked from its end, so what is drawn last answers first, and the
 * point is carried from the screen to the canvas's world space and on into each element's own
 * space. The tap helpers go the other way, sending an element's world corners out through its root
 * canvas. Both directions fail when the canvas conversion gives no value.
 */
#include "platform/ui/hit_test.h"

#include <cmath>
#include <map>
#include <string>

#include "platform/app/screen.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_space.h"
#include "platform/ui/draw_order.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

namespace pal::ui {
namespace {
// The walk starts at `obj` itself, and a disabled component does not end it: an enabled one
// further up is still found.
template <class T>
T* nearestEnabled(Object* obj) {
    for (Object* o = obj; o; o = o->parent())
        if (T* c = o->getComponent<T>(); c && c->isActiveAndEnabled()) return c;
    return nullptr;
}
}  // namespace

Hit hitTest(glm::vec2 screen) { return hitTest(drawList(Engine::current()), screen); }

Hit hitTest(const std::vector<DrawItem>& items, glm::vec2 screen) {
    // Each canvas converts the point once per test. A failed conversion is kept too, so the other
    // graphics of that canvas are skipped without another try.
    std::map<const Canvas*, std::optional<glm::vec3>> onCanvas;
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!it->graphic->raycastTarget) continue;
        auto found = onCanvas.find(it->canvas);
        if (found == onCanvas.end()) found = onCanvas.emplace(it->canvas, screenToCanvasWorld(*it->canvas, screen)).first;
        const std::optional<glm::vec3>& world = found->second;
        // The clip is compared in the canvas's world space, while the element's rectangle is
        // tested in its own space, which takes in its rotation and scale.
        if (!world || (it->clipped && !it->clip.contains(glm::vec2(*world)))) continue;
        Object& obj = it->graphic->object();
        const glm::vec2 local(obj.worldToLocal() * glm::vec4(*world, 1.0f));
        if (!obj.getComponent<RectTransform>()->rect().contains(local)) continue;
        // The first graphic that catches the point ends the search even when it has no button
        // above it, so a plain panel blocks the buttons it covers.
        return {&obj, nearestEnabled<Button>(&obj), nearestEnabled<ScrollRect>(&obj)};
    }
    return {};
}

std::string untappable(const Object& element, Rect& onScreen) {
    // The focus asks this of every control each frame: the path is only made for a refusal.
    auto refuse = [&](const char* why) { return "'" + element.path() + "' " + why; };
    if (!element.activeInHierarchy()) return refuse("is not shown");
    const RectTransform* rt = element.getComponent<RectTransform>();
    const Canvas* canvas = rootCanvasOf(element);
    if (!rt || !canvas) return refuse("is not a UI element");
    const auto corners = rt->worldCorners();
    const auto low = canvasWorldToScreen(*canvas, corners[0]);
    const auto high = canvasWorldToScreen(*canvas, corners[2]);
    if (!low || !high) return refuse("cannot be seen: its canvas has no camera");
    // A control scaled to nothing (a panel still to grow in) cannot be seen or hit.
    if (std::abs(high->x - low->x) < 1.0f || std::abs(high->y - low->y) < 1.0f)
        return refuse("has no size on the screen (is it scaled to 0?)");
    // A negative scale can swap the two corners, so they are put in order to keep the size
    // positive.
    onScreen = Rect::fromMinMax(glm::min(*low, *high), glm::max(*low, *high));
    const glm::vec2 centre = onScreen.min + onScreen.size * 0.5f;
    // The far edges are outside: on a screen 1080 wide, a centre at x 1079.5 passes and one at
    // 1080 is refused. `onScreen` is already filled in by then.
    if (centre.x < 0 || centre.y < 0 || centre.x >= float(Screen::width()) || centre.y >= float(Screen::height()))
        return refuse("is off the screen");
    return {};
}

std::optional<glm::vec2> screenCenter(const Object& element) {
    const RectTransform* rt = element.getComponent<RectTransform>();
    const Canvas* canvas = rootCanvasOf(element);
    if (!rt || !canvas) {
        log::warning("'" + element.path() + "' is not a UI element under a canvas");
        return std::nullopt;
    }
    const auto corners = rt->worldCorners();
    // The midpoint of opposite corners is the middle of the rectangle wherever the pivot lies.
    const glm::vec3 centre = (corners[0] + corners[2]) * 0.5f;
    auto screen = canvasWorldToScreen(*canvas, centre);
    if (!screen) log::warning("'" + element.path() + "' is on a world-space canvas and there is no main camera");
    return screen;
}

std::optional<glm::vec2> screenCenter(std::string_view path) {
    Object* obj = Engine::current().find(path);
    if (!obj) {
        log::warning("no UI element at '" + std::string(path) + "'");
        return std::nullopt;
    }
    return screenCenter(*obj);
}

}  // namespace pal::ui
